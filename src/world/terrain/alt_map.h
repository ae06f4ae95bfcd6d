#pragma once

#include <optional>

#include "imaging/bitmap/planar_bitmap.h"

class PMesh;

// The heights of a raised surface, as a one-byte picture laid over a rectangle of the world. Its columns run along +x
// and, unlike the landscape's, its rows along +z. A pixel of 0 is a hole.
class PAltMap final : public PPlanarBitmap {
public:
    static ResourceClass<PAltMap> Class;

    PAltMap() : PPlanarBitmap{Class} {}

    // Only x and z of the point count.
    std::optional<float> HeightAt(const Vec3& point) const;

    Vec3 origin;     // the corner of least x and z; y is the height that a pixel counts from
    Vec3 dimension;  // in world units
    Vec3 precision;  // x and z: pixels in a world unit; y: world units in a pixel's step
};

Ref<PAltMap> FindAltMap(const String& name);
Ref<PAltMap> CreateAltMap();

enum class MeshSurface { kBottom, kTop };

// Surveys a mesh, where its world matrix puts it, from above. `density` gives the pixels in a world unit along x and z.
// Where the mesh begins `maxGap` or more above its own lowest point, the map has a hole.
Ref<PAltMap> MakeAltitudeMap(const PMesh& mesh, const Vec3& density, float maxGap, MeshSurface surface);
