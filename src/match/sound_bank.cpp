#include "match/sound_bank.h"

#include <array>
#include <memory>

#include "core/console/command.h"
#include "match/view_state.h"
#include "platform/cd_audio.h"
#include "scene/camera.h"
#include "sound/sound.h"
#include "sound/sound_device.h"

namespace {

struct SoundRecipe {
    SoundId id;
    const char* sample;
    std::uint32_t priority;
    float minimumDistance;
    std::uint32_t flags = 0;
};

constexpr std::uint32_t kShipLoop = kSoundDetached | kSoundPitched | kSoundStealable | kSoundVelocityFromMotion;

// The first sample loaded sets the output rate.
constexpr SoundRecipe kRecipes[] = {
    {SoundId::kEngine, "turea1", 15, 300, kShipLoop},
    {SoundId::kExplosion, "explo", 12, 1000, kSoundFixed},
    {SoundId::kMissileLaunch, "argrat", 2, 300},
    {SoundId::kLaserFlight, "arpltrl", 2, 200, SoundInstanceLimit(3)},
    {SoundId::kGatlingShot, "argati", 2, 300},
    {SoundId::kSpinnerLaunch, "raboti1", 2, 300},
    {SoundId::kShieldHit, "shldss", 3, 300, kSoundFixed},
    {SoundId::kGroundScrape, "ccdini", 3, 400, kSoundFixed | kSoundStealable},
    {SoundId::kSuperShieldHit, "shldno", 3, 300, kSoundFixed},
    {SoundId::kMissileImpact, "argrir", 4, 500, kSoundFixed},
    {SoundId::kLaserImpact, "arplir", 4, 500, kSoundFixed},
    {SoundId::kGatlingImpact, "argrir", 4, 500, kSoundFixed},
    {SoundId::kSpinnerImpact, "raboir", 4, 500, kSoundFixed},
    {SoundId::kMissileOnTower, "argaim", 5, 600, kSoundFixed},
    {SoundId::kLaserOnTower, "argaim", 5, 600, kSoundFixed},
    {SoundId::kGatlingOnTower, "argaim", 5, 600, kSoundFixed},
    {SoundId::kSpinnerOnTower, "argaim", 5, 600, kSoundFixed},
    {SoundId::kNukeFlight, "armrat", 6, 500},
    {SoundId::kElectricBoltFlight, "arebtrl", 6, 500},
    {SoundId::kBombThrow, "arbbti", 6, 500},
    {SoundId::kBeamStart, "raslin", 6, 500},
    {SoundId::kBeamHum, "rasltrl", 5, 300},
    {SoundId::kNukeBlast, "armrsh", 7, 1000, kSoundFixed},
    {SoundId::kElectricBurst, "arebsh", 7, 1000, kSoundFixed},
    {SoundId::kElectricChargeStart, "arebch", 5, 400},
    {SoundId::kElectricChargeHum, "arebchl", 5, 400, kSoundVelocityFromMotion},
    {SoundId::kBombBounce, "arbbrb", 4, 200, kSoundFixed},
    {SoundId::kBombBlast, "arbbex", 7, 1000, kSoundFixed},
    {SoundId::kShieldBonus, "bonsw", 12, 200, kSoundFixed},
    {SoundId::kFuelBonus, "bonsw", 12, 200, kSoundFixed},
    {SoundId::kPrimaryAmmoBonus, "bonsw", 12, 200, kSoundFixed},
    {SoundId::kSecondaryAmmoBonus, "bonsw", 12, 200, kSoundFixed},
    {SoundId::kSuperShieldBonus, "bonsw", 12, 200, kSoundFixed},
    {SoundId::kRadarJamBonus, "bonsw", 12, 200, kSoundFixed},
    {SoundId::kTripleDamageBonus, "bonsw", 12, 200, kSoundFixed},
    {SoundId::kTeleport, "telambl", 10, 0, kSoundDetached},
    {SoundId::kTowerShot, "toutir", 10, 800},
    {SoundId::kTowerImpact, "touimp", 5, 300, kSoundFixed},
    {SoundId::kFuelStation, "bsrarel", 12, 500, kSoundFixed},
    {SoundId::kGasFlame, "bsflaml", 4, 400, kSoundFixed},
    {SoundId::kShieldStation, "bsshrel", 10, 300, kSoundFixed},
    {SoundId::kAmmoStation, "touraml", 12, 500, kSoundFixed},
    {SoundId::kGeyser, "bsgeyl", 10, 600, kSoundFixed},
    {SoundId::kDoorKey, "tourofi", 10, 500, kSoundFixed | kSoundStealable},
    {SoundId::kAcid, "bssdaal", 15, 300, kShipLoop},
    {SoundId::kStoreFull, "bonful", 8, 0, kSoundDetached},
    {SoundId::kMenuMove, "m_move", 8, 0, kSoundDetached},
    {SoundId::kMenuSelect, "m_select", 8, 0, kSoundDetached},
    {SoundId::kOne, "one", 12, 0, kSoundDetached},
    {SoundId::kTwo, "two", 12, 0, kSoundDetached},
    {SoundId::kThree, "three", 12, 0, kSoundDetached},
    {SoundId::kGo, "go", 12, 0, kSoundDetached},
    {SoundId::kTimeOut, "timeout", 12, 0, kSoundDetached},
    {SoundId::kYouWin, "youwin", 12, 0, kSoundDetached},
    {SoundId::kYouLose, "youlose", 12, 0, kSoundDetached},
};

constexpr int kFewVoices = 8;
constexpr int kManyVoices = 12;
constexpr int kHighestDetailWithFewVoices = 1;

struct SoundBank {
    std::unique_ptr<PSound>& operator[](SoundId id) { return nodes[static_cast<int>(id)]; }

    PSoundDevice device;
    std::array<std::unique_ptr<PSound>, std::size(kRecipes)> nodes;
    float savedMusicVolume = 0;
};

std::unique_ptr<SoundBank> Bank;

void SetVoices(const StringArray& arguments) {
    if (!CurrentSoundDevice) return;
    if (arguments.Count() == 1) CurrentSoundDevice->SetVoiceCount(arguments[0].ToInt(), 1);
    if (arguments.Count() == 2) CurrentSoundDevice->SetVoiceCount(arguments[0].ToInt(), arguments[1].ToInt());
}

const PCommand kVoices{"snd_voices", "[3d 2d] set sound voices number", SetVoices};

}  // namespace

void LoadSoundBank(int detailLevel) {
    FreeSoundBank();
    Bank = std::make_unique<SoundBank>();
    SoundBank& bank = *Bank;
    for (const SoundRecipe& recipe : kRecipes) {
        bank[recipe.id] =
            std::make_unique<PSound>(recipe.sample, recipe.priority | recipe.flags, recipe.minimumDistance);
    }
    bank[SoundId::kStoreFull]->SetVolume(-600);
    bank[SoundId::kMenuMove]->SetVolume(-300);
    bank[SoundId::kMenuSelect]->SetVolume(-300);

    bank.device.SetVoiceCount(0, detailLevel <= kHighestDetailWithFewVoices ? kFewVoices : kManyVoices);
    bank.device.SetListener(GameCamera);

    bank.savedMusicVolume = CdAudio.GetVolume();
    CdAudio.SetVolume(kMusicVolume);
}

void FreeSoundBank() {
    if (!Bank) return;
    CdAudio.Stop();
    CdAudio.SetVolume(Bank->savedMusicVolume);
    Bank.reset();
}

PSound* BankSound(SoundId id) { return Bank ? (*Bank)[id].get() : nullptr; }

void PlaySound(SoundId id, const Vec3& position, const Vec3& velocity) {
    if (PSound* sound = BankSound(id)) sound->PlayAt(position, velocity);
}
