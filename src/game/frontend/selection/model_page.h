#pragma once

#include <array>

#include "game/frontend/screens/top_mesh.h"
#include "game/frontend/selection/item_page.h"

// A page whose pictures stand in a column. Beside it the selected item's vehicle turns above bars for its ratings.
class ModelPage : public ItemPage {
public:
    static constexpr int kBarCount = 5;
    static constexpr int kTopRating = 8;

    struct Exhibit {
        VehicleType vehicle;
        std::array<int, kBarCount> ratings;  // from 1 to kTopRating
    };

protected:
    // There is an exhibit for every item. The bars are labelled with the language texts of `barKeys`.
    ModelPage(const String& title, std::vector<PageItem> items, std::vector<Exhibit> exhibits,
              const std::array<std::string_view, kBarCount>& barKeys, int startIndex);

private:
    void ShowSelection() final;

    std::vector<Exhibit> exhibits_;
    std::vector<Ref<SKTopMesh>> models_;
    SKTopMesh* shownModel_ = nullptr;
    AngleTriple angles_;
    std::array<Ref<PBitmap>, kTopRating> barBitmaps_;
    std::array<std::unique_ptr<POverlaySprite>, kBarCount> bars_;
    std::array<std::unique_ptr<PTextSprite>, kBarCount> barLabels_;
};
