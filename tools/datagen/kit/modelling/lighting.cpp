#include "datagen/kit/modelling/lighting.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "datagen/frame/recipe.h"

namespace datagen {
namespace {

using FlatTriangle = std::array<Point, 3>;
using Weights = std::array<float, 3>;

// The shares of the three corners in a point. One is negative when the point lies outside.
Weights WeightsAt(const FlatTriangle& corners, Point p) {
    const auto& [a, b, c] = corners;
    const float whole = Cross(b - a, c - a);
    return {Cross(b - p, c - p) / whole, Cross(c - p, a - p) / whole, Cross(a - p, b - p) / whole};
}

Corner Between(const Facet& facet, const Weights& weights) {
    Corner blend;
    for (int i = 0; i < 3; ++i) {
        blend.position += facet.corners[i].position * weights[i];
        blend.normal += facet.corners[i].normal * std::max(weights[i], 0.0f);
        blend.pinnedPosition += facet.corners[i].pinnedPosition * weights[i];
        blend.pinnedNormal += facet.corners[i].pinnedNormal * std::max(weights[i], 0.0f);
    }
    blend.normal.Normalize();
    return blend;
}

// A face laid flat on its longest edge, and the box of texels that it is given.
struct Chart {
    FlatTriangle flat;
    Point size;
    int left = 0, top = 0, width = 0, height = 0;
};

// The renderer's rounding can stray a texel beyond a face.
constexpr int kGutter = 1;

// Undersides are seldom seen, while a model's lamps and lettering are on its two ends.
float DetailOf(const Facet& facet) {
    const Vec3 normal = facet.Normal();
    return normal.y < -0.6f ? 0.45f : std::abs(normal.z) > 0.9f ? 1.7f : 1;
}

Chart LayFlat(const Facet& facet) {
    const float detail = DetailOf(facet);
    const auto edge = [&](int from, int step) {
        return (facet.corners[(from + step) % 3].position - facet.corners[from].position) * detail;
    };
    const auto shorter = [&](int a, int b) { return edge(a, 1).LengthSquared() < edge(b, 1).LengthSquared(); };
    const int first = std::max({0, 1, 2}, shorter);
    const float base = edge(first, 1).Length();
    Chart chart{.size = {base, 2 * facet.Area() * detail * detail / base}};
    chart.flat[(first + 1) % 3] = {base, 0};
    chart.flat[(first + 2) % 3] = {Dot(edge(first, 1), edge(first, 2)) / base, chart.size.y};
    return chart;
}

// Sets the charts on shelves, the tallest first. False if they do not fit.
bool Shelve(std::vector<Chart>& charts, int size, float texelsPerUnit) {
    std::vector<Chart*> order;
    order.reserve(charts.size());
    for (Chart& chart : charts) order.push_back(&chart);
    std::ranges::stable_sort(order, std::greater{}, [](const Chart* chart) { return chart->size.y; });

    int left = 0, top = 0, shelfHeight = 0;
    for (Chart* chart : order) {
        chart->width = static_cast<int>(std::ceil(chart->size.x * texelsPerUnit)) + 2 * kGutter;
        chart->height = static_cast<int>(std::ceil(chart->size.y * texelsPerUnit)) + 2 * kGutter;
        if (left + chart->width > size) left = 0, top += shelfHeight;
        if (left == 0) shelfHeight = chart->height;
        if (chart->width > size || top + shelfHeight > size) return false;
        chart->left = left;
        chart->top = top;
        left += chart->width;
    }
    return true;
}

float PackCharts(std::vector<Chart>& charts, int size) {
    float area = 0;
    for (const Chart& chart : charts) area += chart.size.x * chart.size.y;
    const float densest = size / std::sqrt(area);
    for (float density = densest; density > densest / 50; density *= 0.95f) {
        if (Shelve(charts, size, density)) return density;
    }
    Abandon("a model has too many faces for a texture of " + std::to_string(size));
}

void PaintChart(Canvas& texture, const Chart& chart, const FlatTriangle& texels, const Facet& facet,
                const Lighting& lighting) {
    for (int y = chart.top; y < chart.top + chart.height; ++y) {
        for (int x = chart.left; x < chart.left + chart.width; ++x) {
            Rgba sum = kBlack;
            for (const float offset : {0.25f, 0.75f}) {
                const Corner at = Between(facet, WeightsAt(texels, {x + offset, y + offset}));
                sum = sum + lighting.Shade(facet, at);
            }
            texture.At(x, y) = sum * 0.5f;
        }
    }
}

void DrawFacet(Canvas& canvas, Grid<float>& depths, const Facet& facet, const Framing& framing, const Lighting& light) {
    FlatTriangle seen;
    Weights nearness;
    for (int i = 0; i < 3; ++i) {
        const Vec3& p = facet.corners[i].position;
        nearness[i] = framing.distance / (framing.distance + p.z);
        seen[i] = framing.centre + Point{p.x, -p.y} * (framing.scale * nearness[i]);
    }
    if (Cross(seen[1] - seen[0], seen[2] - seen[0]) <= 0) return;

    const auto [left, right] = std::minmax({seen[0].x, seen[1].x, seen[2].x});
    const auto [top, bottom] = std::minmax({seen[0].y, seen[1].y, seen[2].y});
    for (int y = std::max(static_cast<int>(top), 0); y < std::min(bottom, canvas.Size().y); ++y) {
        for (int x = std::max(static_cast<int>(left), 0); x < std::min(right, canvas.Size().x); ++x) {
            Weights weights = WeightsAt(seen, {x + 0.5f, y + 0.5f});
            if (std::ranges::min(weights) < 0) continue;
            const float total = std::inner_product(weights.begin(), weights.end(), nearness.begin(), 0.0f);
            for (int i = 0; i < 3; ++i) weights[i] *= nearness[i] / total;
            const Corner at = Between(facet, weights);
            if (at.position.z >= depths.At(x, y)) continue;
            depths.At(x, y) = at.position.z;
            canvas.At(x, y) = light.Shade(facet, at);
        }
    }
}

}  // namespace

Rgba Lighting::Shade(const Material& material, const Vec3& position, const Vec3& normal) const {
    return Light(material.colourAt(position, normal), material, normal);
}

Rgba Lighting::Shade(const Facet& facet, const Corner& at) const {
    if (!facet.pinned) return Shade(*facet.material, at.position, at.normal);
    return Light(facet.material->colourAt(at.pinnedPosition, at.pinnedNormal.Normalized()), *facet.material, at.normal);
}

Rgba Lighting::Light(Rgba colour, const Material& material, const Vec3& normal) const {
    if (material.glow >= 1) return colour;
    const float diffuse = Mix(ground, sky, (normal.y + 1) / 2) + sun * std::max(Dot(normal, toSun), 0.0f);
    const float mirrored = std::max(Dot(normal, (toSun + toEye).Normalized()), 0.0f);
    const float highlight = 0.6f * material.gloss * std::pow(mirrored, Mix(6.0f, 30.0f, material.gloss));
    return Mix(colour * diffuse + Grey(highlight), colour, material.glow);
}

Canvas BakeTexture(Model& model, int size, const Lighting& lighting) {
    std::vector<Chart> charts;
    for (const Facet& facet : model.facets) charts.push_back(LayFlat(facet));
    const float texelsPerUnit = PackCharts(charts, size);

    Canvas texture{size, size, kBlack};
    for (std::size_t face = 0; face < charts.size(); ++face) {
        const Chart& chart = charts[face];
        FlatTriangle texels;
        for (int i = 0; i < 3; ++i) {
            texels[i] = Point(chart.left + kGutter, chart.top + kGutter) + chart.flat[i] * texelsPerUnit;
            model.facets[face].corners[i].uv = texels[i] * (1.0f / size);
        }
        PaintChart(texture, chart, texels, model.facets[face], lighting);
    }
    return texture;
}

void DrawModel(Canvas& canvas, const Model& model, const Framing& framing, const Lighting& lighting) {
    Grid<float> depths{canvas.Width(), canvas.Height(), std::numeric_limits<float>::max()};
    for (const Facet& facet : model.facets) DrawFacet(canvas, depths, facet, framing, lighting);
}

}  // namespace datagen
