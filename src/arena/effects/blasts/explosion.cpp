#include "arena/effects/blasts/explosion.h"

#include "core/clock.h"
#include "imaging/colour/color_tables.h"
#include "match/net_state.h"
#include "scene/scene_root.h"
#include "scene/sprite.h"

namespace {

constexpr std::int32_t kSmokeDelay = 2560;

struct FireballSize {
    float scale;
    float depthExtent;
    float timeScale;
};

// By size class.
constexpr FireballSize kFireballSizes[] = {{2, 300, 1}, {3, 400, 1.3f}, {4, 500, 1.6f}, {5, 600, 2}};

}  // namespace

OExplosion& OExplosion::Spawn(const Vec3& position, const ExplosionSetup& setup) {
    OExplosion& explosion = *new OExplosion{position, setup};
    if (!setup.debrisName.IsEmpty()) SpawnFlameDebris(position, setup.size, setup.debrisName, setup.debrisCount);
    return explosion;
}

OExplosion::OExplosion(const Vec3& position, const ExplosionSetup& setup)
    : PFrame{CurrentSceneRoot},
      OObject{position},
      size_{setup.size},
      pendingSmoke_{setup.smoke},
      startTick_{TickCount} {
    local.t = position;
    Track();
    Activate();
    if (!setup.sequence.IsEmpty()) LightFireball(setup.sequence);
}

OExplosion::~OExplosion() = default;

void OExplosion::LightFireball(const String& sequenceName) {
    // A sprite without exposures would never end, and nor would the explosion.
    Ref<PBtmSeq> sequence = FindBitmapSequence(sequenceName);
    if (!sequence || sequence->exposures.IsEmpty()) return;

    const FireballSize& size = kFireballSizes[static_cast<int>(size_)];
    fireball_ = std::make_unique<OSprite>(this);
    fireball_->Play(std::move(sequence), PlayMode::kOnce);
    fireball_->table = Ref<PColorLut>::Share(AlphaMix);
    fireball_->rotationMode = RotationMode::kFollowParent;
    fireball_->scale = size.scale;
    fireball_->depthExtent = size.depthExtent;
    fireball_->timeScale = size.timeScale;
}

P3DObject* OExplosion::Model() const { return fireball_.get(); }

void OExplosion::Show() {
    if (fireball_) fireball_->ShowInView(kSecondView);
}

void OExplosion::Hide() {
    if (fireball_ && !IsServer()) fireball_->HideInView(kSecondView);
}

void OExplosion::Deactivate() {
    if (IsServer()) return;
    OObject::Deactivate();
    ReleaseDeferred();
}

void OExplosion::Update() {
    if (pendingSmoke_ != Smoke::kNone && TicksSince(startTick_) > kSmokeDelay) {
        SpawnSmoke(Position(), size_, std::exchange(pendingSmoke_, Smoke::kNone));
    }
    const bool over = fireball_ ? fireball_->HasEnded() : pendingSmoke_ == Smoke::kNone;
    if (over) ReleaseDeferred();
}
