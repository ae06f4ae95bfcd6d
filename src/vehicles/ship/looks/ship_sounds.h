#pragma once

#include <memory>

class PSound;

// The two loops that the local player hears of his own ship.
class ShipSounds {
public:
    ShipSounds();
    ~ShipSounds();

    // The faster, the higher and louder.
    void PlayEngine(float speed);

    // Louder with every booster in the acid, and silent with none.
    void PlayAcid(int boostersInAcid);

private:
    std::unique_ptr<PSound> engine_;
    std::unique_ptr<PSound> acid_;
    bool acidLooping_ = false;
};
