#pragma once

#include <functional>
#include <vector>

#include "core/maths/bin_angle.h"
#include "core/maths/vec3.h"

class PWorld;
class PWorldCell;
struct Matrix;

// Samples a triangle of the x-z plane on a lattice of unit steps, row by row from its lowest z. A row reaches half a
// step beyond the right edge. Corners are in cells from the viewer; their y is not used.
void ScanTriangle(Vec3 a, Vec3 b, Vec3 c, const std::function<void(float x, float z)>& visit);

// Keeps the cells in a triangle ahead of the camera shown, and the others hidden. It allocates nothing in a frame, and
// touches only the members of cells that enter or leave the triangle.
class VisibleCells {
public:
    // `halfAngle` lies between the line of sight and either side. Distance 0 means that there is no limit.
    void SetRange(float distance, BinAngle halfAngle);
    bool IsLimited() const { return distance_ != 0; }

    // `camera` is the camera's world matrix. Without one nothing is in view.
    void Update(PWorld& world, const Matrix* camera);

private:
    void ScanViewTriangle(PWorld& world, const Matrix& camera);

    float distance_ = 0;   // in cells
    float halfWidth_ = 0;  // in cells, at that distance
    std::size_t capacity_ = 0;
    std::vector<PWorldCell*> shown_;
    std::vector<PWorldCell*> scanned_;
};
