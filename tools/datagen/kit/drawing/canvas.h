#pragma once

#include <concepts>
#include <functional>

#include "datagen/kit/drawing/grid.h"
#include "datagen/kit/drawing/shape.h"

namespace datagen {

// What a figure is filled with: one colour, or any function from a point to a colour.
class Paint {
public:
    Paint(Rgba colour) : colourAt_([colour](Point) { return colour; }) {}
    template <std::invocable<Point> Function>
    Paint(Function colourAt) : colourAt_(std::move(colourAt)) {}

    Rgba operator()(Point p) const { return colourAt_(p); }

private:
    std::function<Rgba(Point)> colourAt_;
};

Paint Linear(Point from, Point to, const Gradient& colours);
Paint Radial(Point centre, float radius, const Gradient& colours);

// `base`, lit from the upper left as if the figure rose over `width` pixels from its edge. A width of half the
// figure's size rounds it like a cushion; a negative strength sinks it.
Paint Bevel(const Shape& shape, float width, const Paint& base, float strength = 1);

enum class Blend {
    kOver,
    kAdd,       // light
    kMultiply,  // shade
    kAtop,      // over, but only where something has been painted
    kErase,
};

// A true-colour picture with smooth edges, painted back to front. Sprites that the game adds to the screen are
// painted on black or on nothing; cut-outs on nothing.
class Canvas : public Grid<Rgba> {
public:
    Canvas() = default;
    Canvas(int width, int height, Rgba background = kClear) : Grid(width, height, background) {}

    Point Size() const { return {static_cast<float>(Width()), static_cast<float>(Height())}; }
    Point Centre() const { return Size() * 0.5f; }

    void Fill(const Paint& paint, Blend blend = Blend::kOver);
    void Fill(const Shape& shape, const Paint& paint, Blend blend = Blend::kOver);

    // The figure and a fringe that fades out over `reach` pixels: a glow, or in black a soft shadow.
    void Glow(const Shape& shape, float reach, const Paint& paint, Blend blend = Blend::kAdd);

    void Draw(const Canvas& picture, int left, int top, Blend blend = Blend::kOver);
    void Plot(int x, int y, Rgba colour, Blend blend = Blend::kOver);

    Canvas Cropped(int left, int top, int width, int height) const;
    Canvas Reduced(int factor) const;  // each pixel the mean of factor x factor: paint large for fine detail
    Canvas Blurred(int radius) const;
};

}  // namespace datagen
