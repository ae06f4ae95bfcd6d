// What passes between a resource and a view that shows it.
#pragma once

#include "core/maths/bin_angle.h"
#include "core/maths/vec3.h"

struct ViewSpec {
    Vec3 position{};
    AngleTriple angles{};
    bool subView = false;  // the resource's other way of showing itself: a landscape's sky, a bitmap scaled to fit
};

struct ScreenPoint {
    int x = 0;
    int y = 0;
};

// A part of a resource, such as a tile or a colour. What the numbers mean is up to the class; -1 is "none".
struct ViewItem {
    int kind = -1;
    int column = -1;
    int row = -1;
    int index = -1;
};

// From one corner to the opposite one. Flat things use x and y.
struct ViewBox {
    int x0 = 0, y0 = 0, z0 = 0;
    int x1 = 0, y1 = 0, z1 = 0;
};

// What a view can do with a resource.
struct ViewOptions {
    bool renders = false;
    bool picks = false;
    bool hasPoints = false;
    bool hasItemBounds = false;
    bool scales = false;
    bool hasDepth = false;
    bool turns = false;
    Vec3 lowest{};  // the space that the viewer may move in
    Vec3 highest{};
};
