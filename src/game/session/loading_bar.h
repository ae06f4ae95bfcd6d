#pragma once

#include "core/resources/resource_class.h"

// The bar at the foot of the screen that fills as the current stage's resources are looked up. It is the
// CurrentLoadingBar for as long as it lives.
class LoadingBar final : public LoadProgress {
public:
    LoadingBar();
    LoadingBar(const LoadingBar&) = delete;
    LoadingBar& operator=(const LoadingBar&) = delete;
    ~LoadingBar();

    bool Step() override;

    // Until this is called Escape aborts the loading, after which no look-up finds anything.
    void ForbidAbort() { abortable_ = false; }
    bool IsAborted() const { return aborted_; }
    int Count() const { return count_; }

private:
    void Draw() const;

    float step_;
    int count_ = 0;
    int pixels_ = -1;
    bool abortable_ = true;
    bool aborted_ = false;
};
