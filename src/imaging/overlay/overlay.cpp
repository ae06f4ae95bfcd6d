#include "imaging/overlay/overlay.h"

namespace {

constexpr int kLayerBits = 8;

std::uint32_t KeyOf(std::uint32_t layer) { return layer << (32 - kLayerBits); }

}  // namespace

POverlay::POverlay() {
    if (CurrentSortList) Link(CurrentSortList->layers_, KeyOf(layer_));
}

void POverlay::SetLayer(std::uint8_t layer) {
    layer_ = layer;
    Rekey(KeyOf(layer));
}

PSortList::PSortList() : layers_(kLayerBits) {
    if (!CurrentSortList) CurrentSortList = this;
}

PSortList::~PSortList() {
    if (CurrentSortList == this) CurrentSortList = nullptr;
}

void PSortListDrawer::Draw() const {
    for (PBucketLink* link = list_.layers_.First(); link; link = list_.layers_.Next(*link)) {
        POverlay& overlay = static_cast<POverlay&>(*link);
        if (overlay.shown) overlay.Draw(target_);
    }
}
