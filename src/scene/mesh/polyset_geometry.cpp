#include "scene/mesh/polyset_geometry.h"

#include <algorithm>

EdgeStats PolysetGeometry::MeasureEdges() const {
    EdgeStats stats;
    if (faces.empty()) return stats;

    for (const PolysetFace& face : faces) {
        for (int corner = 0; corner < 3; ++corner) {
            const Vec3 edge = Corner(face, (corner + 1) % 3) - Corner(face, corner);
            const float length = edge.Length();
            const float horizontalLength = Vec2{edge.x, edge.z}.Length();
            stats.longest = std::max(stats.longest, length);
            stats.longestHorizontal = std::max(stats.longestHorizontal, horizontalLength);
            stats.mean += length;
            stats.meanHorizontal += horizontalLength;
        }
    }
    const auto edgeCount = static_cast<float>(3 * faces.size());
    stats.mean /= edgeCount;
    stats.meanHorizontal /= edgeCount;
    return stats;
}
