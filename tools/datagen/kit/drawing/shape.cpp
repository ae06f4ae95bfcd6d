#include "datagen/kit/drawing/shape.h"

#include <algorithm>
#include <limits>

namespace datagen {
namespace {

constexpr float kFar = std::numeric_limits<float>::max();

Point Lowest(Point a, Point b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
Point Highest(Point a, Point b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }

Shape Around(const std::vector<Point>& points, std::function<float(Point)> distance) {
    Shape shape{std::move(distance), {kFar, kFar}, {-kFar, -kFar}};
    for (const Point point : points) {
        shape.low = Lowest(shape.low, point);
        shape.high = Highest(shape.high, point);
    }
    return shape;
}

float BoxDistance(Point p, Point low, Point high) {
    const Point beyond = Highest(low - p, p - high);
    return Length(Highest(beyond, {})) + std::min(std::max(beyond.x, beyond.y), 0.0f);
}

float ContourDistance(const std::vector<std::vector<Point>>& contours, Point p) {
    float nearest = kFar;
    int winding = 0;
    for (const std::vector<Point>& contour : contours) {
        Point from = contour.back();
        for (const Point to : contour) {
            const Point offset = p - from - (to - from) * AlongSegment(p, from, to);
            nearest = std::min(nearest, Dot(offset, offset));
            const bool rises = to.y > p.y;
            if ((from.y > p.y) != rises && (Cross(to - from, p - from) > 0) == rises) winding += rises ? 1 : -1;
            from = to;
        }
    }
    return winding != 0 ? -std::sqrt(nearest) : std::sqrt(nearest);
}

}  // namespace

Shape Shape::Grown(float margin) const {
    const Point reach{margin, margin};
    return {[inner = distance, margin](Point p) { return inner(p) - margin; }, low - reach, high + reach};
}

Shape Shape::Outline(float width) const {
    return Shape{[inner = distance](Point p) { return std::abs(inner(p)); }, low, high}.Grown(width / 2);
}

Shape Shape::Moved(Point offset) const {
    return {[inner = distance, offset](Point p) { return inner(p - offset); }, low + offset, high + offset};
}

Shape Shape::Turned(float degrees, Point pivot) const {
    std::vector<Point> corners{low, {high.x, low.y}, high, {low.x, high.y}};
    for (Point& corner : corners) corner = pivot + Rotated(corner - pivot, degrees);
    return Around(corners, [inner = distance, axis = Polar(degrees), pivot](Point p) {
        return inner(pivot + Point{Dot(axis, p - pivot), Cross(axis, p - pivot)});
    });
}

Shape Shape::Scaled(float factor, Point pivot) const {
    return {[inner = distance, factor, pivot](Point p) { return inner(pivot + (p - pivot) * (1 / factor)) * factor; },
            pivot + (low - pivot) * factor, pivot + (high - pivot) * factor};
}

Shape Shape::Symmetric(float axisX) const {
    const auto mirror = [axisX](Point p) { return Point{2 * axisX - p.x, p.y}; };
    return *this |
           Around({mirror(low), mirror(high)}, [inner = distance, mirror](Point p) { return inner(mirror(p)); });
}

Shape operator|(const Shape& a, const Shape& b) {
    // Nothing of a figure is nearer than its box, so most points need ask only one of the two.
    const auto distance = [a, b](Point p) {
        const float toBoxA = BoxDistance(p, a.low, a.high), toBoxB = BoxDistance(p, b.low, b.high);
        const float first = (toBoxA < toBoxB ? a : b).distance(p);
        return first <= std::max(toBoxA, toBoxB) ? first : std::min(first, (toBoxA < toBoxB ? b : a).distance(p));
    };
    return {distance, Lowest(a.low, b.low), Highest(a.high, b.high)};
}

Shape operator&(const Shape& a, const Shape& b) {
    return {[first = a.distance, second = b.distance](Point p) { return std::max(first(p), second(p)); },
            Highest(a.low, b.low), Lowest(a.high, b.high)};
}

Shape operator-(const Shape& a, const Shape& b) {
    return {[kept = a.distance, cut = b.distance](Point p) { return std::max(kept(p), -cut(p)); }, a.low, a.high};
}

Shape Circle(Point centre, float radius) { return Line(centre, centre, 2 * radius); }

Shape Ellipse(Point centre, float radiusX, float radiusY) {
    const auto distance = [=](Point p) {
        const Point unit{(p.x - centre.x) / radiusX, (p.y - centre.y) / radiusY};
        const float reach = Length(unit), slope = Length({unit.x / radiusX, unit.y / radiusY});
        return slope > 0 ? reach * (reach - 1) / slope : -std::min(radiusX, radiusY);
    };
    return {distance, centre - Point{radiusX, radiusY}, centre + Point{radiusX, radiusY}};
}

Shape Rectangle(Point low, Point high, float cornerRadius) {
    const Point inset{cornerRadius, cornerRadius};
    return {[=](Point p) { return BoxDistance(p, low + inset, high - inset) - cornerRadius; }, low, high};
}

Shape Line(Point from, Point to, float width) { return Polyline({from, to}, width); }

Shape Polyline(const std::vector<Point>& points, float width) {
    const auto distance = [points](Point p) {
        float nearest = Length(p - points.front());
        for (std::size_t i = 1; i < points.size(); ++i) {
            nearest = std::min(nearest, DistanceToSegment(p, points[i - 1], points[i]));
        }
        return nearest;
    };
    return Around(points, distance).Grown(width / 2);
}

Shape Polygon(std::vector<Point> corners) { return Contours({std::move(corners)}); }

Shape Contours(std::vector<std::vector<Point>> contours) {
    std::vector<Point> all;
    for (const std::vector<Point>& contour : contours) all.insert(all.end(), contour.begin(), contour.end());
    return Around(all, [contours = std::move(contours)](Point p) { return ContourDistance(contours, p); });
}

Shape Arc(Point centre, float innerRadius, float outerRadius, float fromDegrees, float toDegrees) {
    Shape ring = innerRadius > 0 ? Circle(centre, outerRadius) - Circle(centre, innerRadius)  //
                                 : Circle(centre, outerRadius);
    if (toDegrees - fromDegrees >= 360) return ring;
    std::vector<Point> wedge{centre};
    constexpr int kWedgeSides = 6;
    for (int i = 0; i <= kWedgeSides; ++i) {
        wedge.push_back(centre + Polar(fromDegrees + (toDegrees - fromDegrees) * i / kWedgeSides, 2 * outerRadius));
    }
    return ring & Polygon(wedge);
}

std::vector<Point> Curve(const std::vector<Point>& through, bool closed) {
    constexpr int kStepsPerSpan = 6;
    const int count = static_cast<int>(through.size());
    const auto at = [&](int i) { return through[closed ? (i + count) % count : std::clamp(i, 0, count - 1)]; };
    std::vector<Point> points;
    for (int span = 0; span < (closed ? count : count - 1); ++span) {
        const Point a = at(span - 1), b = at(span), c = at(span + 1), d = at(span + 2);
        for (int step = 0; step < kStepsPerSpan; ++step) {
            const float t = static_cast<float>(step) / kStepsPerSpan;  // a Catmull-Rom spline
            points.push_back(b + (c - a + (a * 2 - b * 5 + c * 4 - d + ((b - c) * 3 + d - a) * t) * t) * (t / 2));
        }
    }
    if (!closed) points.push_back(through.back());
    return points;
}

std::vector<Point> RegularCorners(int count, float radius, float firstDegrees, Point centre) {
    std::vector<Point> corners;
    corners.reserve(count);
    for (int i = 0; i < count; ++i) corners.push_back(centre + Polar(firstDegrees + 360.0f * i / count, radius));
    return corners;
}

}  // namespace datagen
