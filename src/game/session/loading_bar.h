#pragma once

#include "core/resources/resource_class.h"

// The bar at the foot of the screen that fills as the current stage's resources are looked up. It is the
// CurrentLoadingBar for as long as it lives.
class LoadingBar final : public LoadProgress {
public:
    explicit LoadingBar(bool abortable);
    LoadingBar(const LoadingBar&) = delete;
    LoadingBar& operator=(const LoadingBar&) = delete;
    ~LoadingBar();

    bool Step() override;

    // Escape aborts the loading until this is called: from then on no look-up finds anything.
    void ForbidAbort() { abortable_ = false; }
    bool IsAborted() const { return aborted_; }
    int Count() const { return count_; }

private:
    void Draw() const;

    float step_;
    int count_ = 0;
    int pixels_ = -1;
    bool abortable_;
    bool aborted_ = false;
};
