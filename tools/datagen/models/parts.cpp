#include "datagen/models/parts.h"

namespace datagen {
namespace {

constexpr const char* kNeutralBlendTable = "brillant";

}  // namespace

Model Drum(const std::vector<Point>& profile, int sides, Ends ends) {
    return Lathe(profile, sides, ends).Smoothed(std::max(50.0f, 375.0f / sides));
}

Model Barrel(const std::vector<Point>& profile, int sides, Ends ends) { return Drum(profile, sides, ends).TurnedX(90); }

Model Plate(const std::vector<Point>& outline, float fromY, float toY) {
    return Extrusion(outline, -toY, -fromY).TurnedX(90);
}

Model Fin(const std::vector<Point>& outline, float thickness) {
    return Extrusion(outline, -thickness / 2, thickness / 2).TurnedY(-90);
}

Model Exhaust(float radius, float length, const Gradient& fire, int sides) {
    const Coat coat = Coat{ink::kGunmetal}
                          .Band(-1, 7, ink::kChrome)
                          .With(View::kRear, Circle({}, radius * 0.8f), ink::kSoot)
                          .Lamp(View::kRear, {}, radius * 0.76f, fire);
    return Barrel({{0, 0}, {radius, 0}, {radius, length}}, sides, Ends::kOpen) * coat;
}

MeshPart Coated(std::string_view name, const Model& model, int textureSize) {
    MeshPart part = Baked(name, model, textureSize);
    part.blendTable = kNeutralBlendTable;
    return part;
}

void SaveCoatedMesh(std::string_view name, const Model& model, int textureSize) {
    SaveMesh(name, {Coated(name, model, textureSize)});
}

void SaveGlowingMesh(std::string_view name, const Model& model, std::string_view texture) {
    SaveMesh(name, {{model, kBlack, std::string{texture}, kNeutralBlendTable}});
}

Model Plume(float halfWidth, float fromY, float toY) {
    constexpr float kInset = 0.98f;  // textures wrap, and the bright root must not show at the tip
    const auto place = [=](const Vec3& p) {
        return Point{0.5f, 0.5f} + Point{p.x / halfWidth / 2, (p.y - fromY) / (toY - fromY) - 0.5f} * kInset;
    };
    const Model sheet =
        Sheet({{-halfWidth, fromY, 0}, {halfWidth, fromY, 0}, {halfWidth, toY, 0}, {-halfWidth, toY, 0}});
    return sheet.Mapped(place).TwoSided().Radial(3);
}

}  // namespace datagen
