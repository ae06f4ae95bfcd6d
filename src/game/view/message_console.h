#pragma once

#include <array>
#include <memory>

#include "imaging/overlay/text_sprite.h"
#include "match/hud.h"
#include "world/objects/world_object.h"

// The short messages of a game. Each slides in from the left at the foot of five lines, pushing the older ones up,
// stays a few seconds and slides out again. It moves with the world, so it stands still in a pause.
class MessageConsole final : public PWorldObject, public MessageDisplay {
public:
    MessageConsole();
    ~MessageConsole() override;

    // A text that is on the screen already is not shown again.
    void Show(std::string_view text, int slot) override;
    void SetSuspended(bool suspended) override;
    void Clear() override;

    void Update() override;
    const Vec3& Position() const override { return Vec3Zero; }

private:
    using PWorldObject::Show;  // the world's, which has nothing to do with messages

    struct Line {
        std::unique_ptr<PTextSprite> text;
        float x;         // a fraction of the screen
        float holdLeft;  // frames; below 0 the line slides out
    };

    static void Slide(Line& line);
    void PlaceLines();

    std::array<Line, 5> lines_;
    bool suspended_ = false;
};
