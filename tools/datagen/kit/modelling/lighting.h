#pragma once

#include <vector>

#include "datagen/kit/drawing/canvas.h"
#include "datagen/kit/modelling/model.h"

// The game draws most meshes with its own lighting off, so their light is painted in.
namespace datagen {

// A model turns while its painted light stays, so by default the light is mostly from above.
struct Lighting {
    Vec3 toSun = Vec3{0.3f, 1, -0.25f}.Normalized();
    Vec3 toEye = Vec3{0, 0.5f, -1}.Normalized();  // where highlights are seen from: behind, like the chase camera
    float sun = 0.7f;
    float sky = 0.5f;      // on faces that look up
    float ground = 0.28f;  // on faces that look down

    Rgba Shade(const Material& material, const Vec3& position, const Vec3& normal) const;
    Rgba Shade(const Facet& facet, const Corner& at) const;  // heeds pinned paint

private:
    Rgba Light(Rgba colour, const Material& material, const Vec3& normal) const;
};

// Gives every face a place of its own in a square texture, sets its coordinates and paints it there, lit.
Canvas BakeTexture(Model& model, int size, const Lighting& lighting);

// Where a model is seen from, for DrawModel. The eye looks along +z.
struct Framing {
    Point centre;           // where the model's origin appears
    float scale = 1;        // pixels to the unit, at the origin's depth
    float distance = 1e6f;  // of the eye from the origin; less gives more perspective
};

// Paints a model, lit and with its hidden parts left out, for slides and icons. Edges are not smoothed: draw it
// large and reduce the canvas.
void DrawModel(Canvas& canvas, const Model& model, const Framing& framing, const Lighting& lighting = {});

}  // namespace datagen
