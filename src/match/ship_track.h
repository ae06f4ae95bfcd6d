// A recorder's hold on one ship. While it is hooked the ship takes no damage.
#pragma once

class OShip;

class ShipTrack {
public:
    // Records or plays back one frame. The ship calls it in every update while it is alive.
    virtual void Tick(OShip& ship) = 0;

    // While it does, the ship is not moved by its body and cannot explode.
    virtual bool MovesShip() const = 0;

    // The ship is being destroyed: drop every pointer to it.
    virtual void OnShipDeleted(const OShip& ship) = 0;

protected:
    ~ShipTrack() = default;
};
