// A ship's making and identity. Its frame is in ship_update.cpp, and its placement, damage and death in ship_life.cpp.

#include "vehicles/ship/ship.h"

#include "core/console/streams.h"
#include "match/match_state.h"
#include "match/net_state.h"
#include "match/opponent.h"
#include "match/ship_camera.h"
#include "match/ship_track.h"
#include "scene/render_object.h"
#include "vehicles/controls/ship_controls.h"
#include "vehicles/ship/looks/ship_sounds.h"
#include "vehicles/ship/switches.h"
#include "vehicles/ship/vehicle_data.h"
#include "vehicles/tuning/tuning_values.h"

OShip::OShip() {
    LastShip = this;
    TuningSelection.vehicleType = IndexOf(Type());
}

OShip::~OShip() {
    UnseatShip(*this);
    if (recorderHook_) recorderHook_->OnShipDeleted(*this);
    if (CurrentAIShip == this) CurrentAIShip = nullptr;
    LastShip = nullptr;
    attachments_.DeleteAll();
}

void OShip::BuildForCharacter(int character, bool boss) {
    const bool painted = IsCharacterNumber(character);
    pilot_ = painted ? character - 1 : kPlainPilot;
    TuningSelection.vehicleType = IndexOf(Type());

    const VehicleModel& model = ModelOf(Type());
    ConsoleOut << model.greeting;
    if (!Tuning().CanDrive()) ConsoleErr << "This vehicle cannot move: its tuning values are missing.\n";

    looks_.Build(model, painted ? Format("%02d", character) : String{}, boss);
    weapons_.Build(model, boss);
    if (boss) effects_.StartExhaustTrails(looks_);
    ApplyTuning();

    SetAimNode(BodyPart());
    Track();
    EnableCollision(CollisionKind::kSolid);
}

void OShip::ApplyTuning() {
    if (!BodyPart()) return;
    const VehicleTuning& tuning = Tuning();
    looks_.ApplyTuning(tuning);
    weapons_.ApplyTuning();
    for (int i = 0; i < kBoosterCount; ++i) body_.SetPointMass(i, tuning.boosters[i].mass);
    body_.SetHandling(tuning.handling);
}

bool OShip::IsRemote() const { return IsNetworkGame() && !IsLocal(); }

bool OShip::IsComputerControlled() const {
    if (DemoPlaying) return false;
    return (!IsNetworkGame() && !IsLocal()) || IamAiSwitch;
}

const CombatRatings& OShip::Ratings() const { return IsComputerControlled() ? PilotRatings[pilot_] : Tuning().ratings; }

const AimAssist& OShip::Assist() const {
    return IsComputerControlled() ? CurrentDifficultyTuning().computer : CurrentDifficultyTuning().human;
}

const Vec3& OShip::Position() const { return BodyPart() ? BodyPart()->Position() : Vec3Zero; }

const Vec3& OShip::BodyPosition() const { return BodyPart()->WorldPosition(); }

const Vec3& OShip::BoosterPosition(int booster) const { return looks_.Booster(booster).WorldPosition(); }

void OShip::SetControls(std::unique_ptr<ShipControls> controls) {
    ownedControls_ = std::move(controls);
    controls_ = ownedControls_.get();
}

void OShip::BorrowControls(ShipControls* controls) {
    ownedControls_.reset();
    controls_ = controls;
}

void OShip::SetCamera(std::unique_ptr<ShipCamera> camera) {
    camera_ = std::move(camera);
    if (!camera_) return;
    camera_->SetShip(BodyPart(), Type());
    camera_->SwitchView(ViewSwitch::kChase, *this);
    camera_->SetMode(CameraMode::kLookAhead);
}

void OShip::Show() { looks_.SetInView(true); }

void OShip::Hide() { looks_.SetInView(false); }

void OShip::HideParts() { SetPartsHidden(true); }

void OShip::ShowParts() { SetPartsHidden(false); }

void OShip::SetPartsHidden(bool hidden) {
    partsHidden_ = hidden;
    looks_.SetHiddenFromPilot(hidden);
    weapons_.SetHiddenFromPilot(hidden);
}
