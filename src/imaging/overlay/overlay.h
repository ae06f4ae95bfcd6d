#pragma once

#include <cstdint>

#include "core/containers/bucket_table.h"

class PScreen;

// Something drawn flat over the scene. It enters the CurrentSortList when it is made and leaves it when it is
// destroyed; made while there is none, it is never drawn.
class POverlay : private PBucketLink {
public:
    POverlay();
    virtual ~POverlay() = default;

    virtual void Draw(PScreen& target) = 0;

    // Layer 0 lies on top and layer 255 underneath. Within a layer, the overlay that came last lies underneath.
    std::uint8_t Layer() const { return layer_; }
    void SetLayer(std::uint8_t layer);

    bool shown = true;
    float x = 0;  // fractions of the screen, from its top-left corner
    float y = 0;
    float scale = 1;

private:
    friend class PSortListDrawer;

    std::uint8_t layer_ = 1;
};

// The overlays, by layer. A list that is made while there is no current one becomes current.
class PSortList {
public:
    PSortList();
    ~PSortList();

private:
    friend class POverlay;
    friend class PSortListDrawer;

    PBucketTable layers_;
};

inline PSortList* CurrentSortList = nullptr;

// Draws the shown overlays of a list into a screen. Both must outlive it.
class PSortListDrawer {
public:
    PSortListDrawer(PSortList& list, PScreen& target) : list_(list), target_(target) {}

    void Draw() const;

private:
    PSortList& list_;
    PScreen& target_;
};
