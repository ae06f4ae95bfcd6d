#pragma once

#include <memory>
#include <string_view>

#include "core/ref.h"
#include "game/session/game_sequence.h"

class HumanControls;
class Menu;
class PRemappingPalette;

inline constexpr std::string_view kPresentationPalette = "pres";

// How often the end sequence has been started in this run. The bosses cannot be chosen while it is 0.
inline int EndSequenceCount = 0;

// What the menu and the selection pages read; null while a game is played.
inline HumanControls* FrontEndControls = nullptr;

// The sequence that runs whenever no game does. It owns the scene in which the screens are shown, the menu and the
// controls that work it; the screens themselves are processes.
class FrontEnd final : public GameSequence {
public:
    FrontEnd();
    ~FrontEnd() override;

    void Tick() override;

    // Each of the three takes the place of whatever screens there are.
    void StartBumpers();
    void ShowMenu();
    void StartEndSequence();

private:
    Ref<PRemappingPalette> presentationPalette_;
    SequenceScene scene_;
    std::unique_ptr<HumanControls> controls_;
    std::unique_ptr<Menu> menu_;
};
