#pragma once

#include <functional>
#include <vector>

#include "datagen/kit/drawing/point.h"

namespace datagen {

// A figure in the plane, known by the distance of any point from its edge: negative inside. That one function gives
// smooth edges, outlines, glows and bevels alike. Figures combine with | (either), & (both) and - (without).
struct Shape {
    std::function<float(Point)> distance;
    Point low, high;  // a box that holds it

    Shape Grown(float margin) const;   // rounds its corners; a negative margin shrinks it
    Shape Outline(float width) const;  // a line centred on its edge
    Shape Moved(Point offset) const;
    Shape Turned(float degrees, Point pivot) const;
    Shape Scaled(float factor, Point pivot = {}) const;
    Shape Symmetric(float axisX) const;  // together with its mirror image in an upright line
};

Shape operator|(const Shape& a, const Shape& b);
Shape operator&(const Shape& a, const Shape& b);
Shape operator-(const Shape& a, const Shape& b);

Shape Circle(Point centre, float radius);
Shape Ellipse(Point centre, float radiusX, float radiusY);
Shape Rectangle(Point low, Point high, float cornerRadius = 0);
Shape Line(Point from, Point to, float width);  // with round ends
Shape Polyline(const std::vector<Point>& points, float width);
Shape Polygon(std::vector<Point> corners);

// Several closed contours at once; one that runs the other way round is a hole.
Shape Contours(std::vector<std::vector<Point>> contours);

// A piece of a ring with square ends, clockwise from one angle to a greater one. An inner radius of 0 gives a slice.
Shape Arc(Point centre, float innerRadius, float outerRadius, float fromDegrees, float toDegrees);

// Points along a smooth curve through the given ones, for Polyline or (closed) Polygon.
std::vector<Point> Curve(const std::vector<Point>& through, bool closed = false);

// The corners of a regular polygon, the first at the given angle.
std::vector<Point> RegularCorners(int count, float radius, float firstDegrees = 0, Point centre = {});

}  // namespace datagen
