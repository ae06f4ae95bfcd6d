#include "datagen/kit/drawing/canvas.h"

namespace datagen {
namespace {

Rgba Blended(Rgba below, Rgba colour, Blend blend) {
    const float cover = colour.a + below.a * (1 - colour.a);
    const auto covering = [cover](Rgba light) {
        return Rgba{light.r / cover, light.g / cover, light.b / cover, cover};
    };
    switch (blend) {
        case Blend::kOver: return covering(colour * colour.a + below * (below.a * (1 - colour.a)));
        case Blend::kAdd: return covering(colour * colour.a + below * below.a);
        case Blend::kMultiply: return below * Mix(kWhite, colour, colour.a);
        case Blend::kAtop: return below + (colour - below) * colour.a;
        case Blend::kErase: return Faded(below, 1 - colour.a);
    }
    return below;
}

// Averages colours by what they cover, so that clear pixels do not darken their neighbours.
class Mean {
public:
    void Add(Rgba colour, float weight = 1) {
        light_ = light_ + colour * (colour.a * weight);
        cover_ += colour.a * weight;
        weights_ += weight;
    }
    Rgba Colour() const { return cover_ > 0 ? Faded(light_ * (1 / cover_), cover_ / weights_) : kClear; }

private:
    Rgba light_;
    float cover_ = 0, weights_ = 0;
};

template <class Cover>
void PaintAround(Canvas& canvas, const Shape& shape, float reach, const Paint& paint, Blend blend, Cover coverAt) {
    const auto within = [](float value, float size) { return static_cast<int>(std::clamp(value, 0.0f, size)); };
    const Point size = canvas.Size();
    for (int y = within(shape.low.y - reach, size.y); y < within(shape.high.y + reach + 1, size.y); ++y) {
        for (int x = within(shape.low.x - reach, size.x); x < within(shape.high.x + reach + 1, size.x); ++x) {
            const Point p{x + 0.5f, y + 0.5f};
            const float cover = coverAt(shape.distance(p));
            if (cover > 0) canvas.Plot(x, y, Faded(paint(p), cover), blend);
        }
    }
}

Canvas BlurredAlong(const Canvas& source, int radius, int stepX, int stepY) {
    Canvas blurred{source.Width(), source.Height()};
    blurred.Generate([&](int x, int y) {
        Mean mean;
        for (int i = -radius; i <= radius; ++i) {
            mean.Add(source.Nearest(x + i * stepX, y + i * stepY), radius + 1.0f - std::abs(i));
        }
        return mean.Colour();
    });
    return blurred;
}

}  // namespace

Paint Linear(Point from, Point to, const Gradient& colours) {
    return [=](Point p) { return colours(AlongSegment(p, from, to)); };
}

Paint Radial(Point centre, float radius, const Gradient& colours) {
    return [=](Point p) { return colours(Length(p - centre) / radius); };
}

Paint Bevel(const Shape& shape, float width, const Paint& base, float strength) {
    return [=](Point p) {
        constexpr Point kToLight{-0.5f, -0.866f};
        const float facing = shape.distance(p + kToLight * 0.5f) - shape.distance(p - kToLight * 0.5f);
        const float light = facing * strength * Saturate(1 + (shape.distance(p) + 0.5f) / width);
        const Rgba colour = base(p);
        return light > 0 ? colour + (kWhite - colour) * Saturate(0.7f * light) : colour * Saturate(1 + 0.7f * light);
    };
}

void Canvas::Fill(const Paint& paint, Blend blend) { Fill(Rectangle({}, Size()), paint, blend); }

void Canvas::Fill(const Shape& shape, const Paint& paint, Blend blend) {
    PaintAround(*this, shape, 1, paint, blend, [](float distance) { return Saturate(0.5f - distance); });
}

void Canvas::Glow(const Shape& shape, float reach, const Paint& paint, Blend blend) {
    PaintAround(*this, shape, reach, paint, blend, [reach](float distance) {
        const float nearness = Saturate(1 - distance / reach);
        return nearness * nearness;
    });
}

void Canvas::Draw(const Canvas& picture, int left, int top, Blend blend) {
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) Plot(left + x, top + y, picture.At(x, y), blend);
    }
}

void Canvas::Plot(int x, int y, Rgba colour, Blend blend) {
    colour.a = std::min(colour.a, 1.0f);
    if (Contains(x, y) && colour.a > 0) At(x, y) = Blended(At(x, y), colour, blend);
}

Canvas Canvas::Cropped(int left, int top, int width, int height) const {
    Canvas part{width, height};
    part.Draw(*this, -left, -top);
    return part;
}

Canvas Canvas::Reduced(int factor) const {
    Canvas reduced{Width() / factor, Height() / factor};
    reduced.Generate([&](int x, int y) {
        Mean mean;
        for (int i = 0; i < factor * factor; ++i) mean.Add(At(x * factor + i % factor, y * factor + i / factor));
        return mean.Colour();
    });
    return reduced;
}

Canvas Canvas::Blurred(int radius) const { return BlurredAlong(BlurredAlong(*this, radius, 1, 0), radius, 0, 1); }

}  // namespace datagen
