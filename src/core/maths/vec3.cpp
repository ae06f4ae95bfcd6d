#include "core/maths/vec3.h"

#include "core/text/text_stream.h"

TextStream& operator<<(TextStream& out, const Vec3& v) {
    return out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
