#include "game/frontend/selection/model_page.h"

#include "core/clock.h"
#include "game/frontend/screens/screen_parts.h"
#include "game/view/game_view.h"
#include "imaging/bitmap/rlc_bitmap.h"

namespace {

constexpr SKTopMesh::Pose kModelPose{{0.7f, 0.4f}, 700, {kFullTurn / 24, 0, 0}};
constexpr float kTurnPerFrame = kFullTurn / 64.0f;

// In pixels.
constexpr float kBarCentre = 254;
constexpr float kBarLabelEnd = 222;
constexpr float kFirstBarRow = 144;
constexpr float kBarSpacing = 10;
constexpr float kBarLayer = 2;

}  // namespace

ModelPage::ModelPage(const String& title, std::vector<PageItem> items, std::vector<Exhibit> exhibits,
                     const std::array<std::string_view, kBarCount>& barKeys, int startIndex)
    : ItemPage(title, std::move(items), startIndex, Direction::kDown),
      exhibits_(std::move(exhibits)),
      angles_(kModelPose.angles) {
    for (const Exhibit& exhibit : exhibits_) models_.push_back(MakeVehicleModel(exhibit.vehicle, kModelPose));
    for (int i = 0; i < kTopRating; ++i) barBitmaps_[i] = FindRlcBitmap(Format("sec_%02d", i));
    for (int bar = 0; bar < kBarCount; ++bar) {
        const float y = kFirstBarRow + static_cast<float>(bar) * kBarSpacing;
        const Vec3 labelPlace{kBarLabelEnd / kScreenWidth, y / kScreenHeight, kBarLayer};
        bars_[bar] = MakePicture(nullptr, {kBarCentre, y, kBarLayer});
        barLabels_[bar] =
            MakeText(LanguageText(barKeys[bar]), labelPlace, nullptr, TextAlignment::kRight, TextSize::kSmall);
    }
    ShowSelection();
}

void ModelPage::ShowSelection() {
    angles_.y = static_cast<BinAngle>(angles_.y + ToBinAngle(FrameStep * kTurnPerFrame));
    if (shownModel_) shownModel_->HideInView(kMainView);
    shownModel_ = models_[Selected()].Get();
    if (shownModel_) {
        shownModel_->ShowInView(kMainView);
        shownModel_->pose.angles = angles_;
    }
    for (int bar = 0; bar < kBarCount; ++bar) bars_[bar]->bitmap = barBitmaps_[exhibits_[Selected()].ratings[bar] - 1];
}
