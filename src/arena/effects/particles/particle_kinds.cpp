// A class of particle for each look.

#include <array>

#include "arena/effects/particles/emitter.h"
#include "arena/effects/particles/particle.h"
#include "arena/mesh_parts.h"
#include "core/clock.h"
#include "imaging/bitmap/rlc_bitmap.h"
#include "imaging/colour/remapping_palette.h"
#include "scene/scene_root.h"
#include "scene/segment_node.h"
#include "scene/sprite.h"
#include "world/terrain/landscape.h"
#include "world/world.h"

namespace {

template <class Look>
class FlatParticle : public Particle {
public:
    P3DObject& Node() override { return sprite_; }

protected:
    explicit FlatParticle(const ParticleBirth& birth) : Particle{birth} {
        sprite_.table = LookAs<Look>().table.ref;
        sprite_.Position() = birth.position;
        AttachController();
        StepScale();
    }

    void StepScale() { sprite_.scale = scale_.Step(LookAs<Look>().scale); }

    OSprite sprite_{CurrentSceneRoot};

private:
    ParamAnimator<float> scale_;
};

class SpriteParticle final : public FlatParticle<SpriteLook> {
public:
    explicit SpriteParticle(const ParticleBirth& birth) : FlatParticle{birth} {
        sprite_.bitmap = FindRlcBitmap(Name());
    }

private:
    bool Animate() override {
        StepScale();
        return true;
    }
};

class AnimatedSpriteParticle final : public FlatParticle<AnimationLook> {
public:
    explicit AnimatedSpriteParticle(const ParticleBirth& birth) : FlatParticle{birth} {
        sprite_.Play(FindBitmapSequence(Name()), PlayMode::kOnce);
    }

private:
    bool Animate() override {
        StepScale();
        sprite_.timeScale = timeScale_.Step(LookAs<AnimationLook>().timeScale);
        return !sprite_.HasEnded();
    }

    ParamAnimator<float> timeScale_;
};

class MeshParticle : public Particle {
public:
    explicit MeshParticle(const ParticleBirth& birth) : Particle{birth}, mesh_{FindMesh(Name(), false)} {
        if (!mesh_) return;

        mesh_->rotationMode = RotationMode::kLocalMatrix;
        mesh_->local = birth.emitter.world;
        angles_ = MatrixToAngles(mesh_->local);
        mesh_->Position() = birth.position;
        StepScale();
        if (LookAs<MeshLook>().takesGroundColour) TakeGroundColour();
        AttachController();
    }

    bool HasMesh() const { return mesh_ != nullptr; }
    P3DObject& Node() override { return *mesh_; }

protected:
    bool Animate() override {
        const Vec3& velocity = Motion().Velocity();
        if (LookAs<MeshLook>().spin.min[0] == MeshLook::kAlongVelocity && velocity != Vec3Zero) {
            angles_ = Vec3ToAngles(velocity.Normalized());
        } else {
            Spin();
        }
        mesh_->SetAngles(angles_);
        StepScale();
        return true;
    }

private:
    void Spin() {
        const auto& spin = LookAs<MeshLook>().spin;
        for (int axis = 0; axis < 3; ++axis) {
            const std::uint16_t rate = spin_[axis].Step(spin.min[axis], spin.max[axis], spin.curve);
            angles_[axis] += ToBinAngle(rate * FrameStep);
            if (Motion().State() == MotionState::kOnGround) spin_[axis].SetValue(rate / 2);
        }
    }

    void StepScale() { mesh_->local.ScaleRows(Vec3::All(scale_.Step(LookAs<MeshLook>().scale))); }

    void TakeGroundColour() {
        const PLandscape* landscape = CurrentWorld() ? CurrentWorld()->Landscape() : nullptr;
        PShader* shader = mesh_->Shader(0);
        if (!landscape || !shader || !CurrentRemap()) return;
        shader->SetColour(CurrentRemap()->ColourAt(landscape->ColorAt(mesh_->Position().x, mesh_->Position().z)));
    }

    Ref<PMesh> mesh_;
    AngleTriple angles_;
    ParamAnimator<float> scale_;
    std::array<ParamAnimator<std::uint16_t>, 3> spin_;
};

class TexturedMeshParticle final : public MeshParticle {
public:
    explicit TexturedMeshParticle(const ParticleBirth& birth) : MeshParticle{birth} {
        if (!HasMesh()) return;

        sequence_ = FindBitmapSequence(Name());
        ShowExposure();
        Node().SetFlags(RenderFlags::kTextured | RenderFlags::kAdditive, kShadingFlags);
    }

private:
    bool Animate() override {
        ShowExposure();
        return playhead_.frame != SequencePlayhead::kEnded && MeshParticle::Animate();
    }

    void ShowExposure() {
        const Exposure* exposure = sequence_ ? playhead_.Advance(*sequence_, PlayMode::kOnce) : nullptr;
        if (PShader* shader = Node().Shader(0); shader && exposure) shader->SetTexture(exposure->bitmap.Get());
    }

    Ref<PBtmSeq> sequence_;
    SequencePlayhead playhead_;
};

class TrailParticle final : public Particle {
public:
    // Continues the emitter's trail.
    explicit TrailParticle(const ParticleBirth& birth) : Particle{birth}, segment_{FindPartner(birth), 0} {
        Start(birth.position);
    }

    P3DObject& Node() override { return segment_; }

private:
    TrailParticle(const ParticleBirth& birth, PSegmentNode& partner) : Particle{birth}, segment_{&partner, 0} {
        Start(birth.position);
    }

    // In a doubled trail that is a new particle, half way to the last.
    static PSegmentNode* FindPartner(const ParticleBirth& birth) {
        auto* const last = dynamic_cast<TrailParticle*>(birth.emitter.LastParticle());
        if (!last) return nullptr;
        if (!std::get<TrailLook>(birth.type->look).doubled) return &last->segment_;

        ParticleBirth halfWay = birth;
        halfWay.position = (last->segment_.Position() + birth.position) / 2;
        return &(new TrailParticle{halfWay, last->segment_})->segment_;
    }

    void Start(const Vec3& position) {
        segment_.Position() = position;
        AttachController();
        Animate();
    }

    bool Animate() override {
        const TrailLook& look = LookAs<TrailLook>();
        segment_.halfWidth = width_.Step(look.width);
        const Vec3 colour = colour_.Step(look.colour);
        segment_.Shader(0)->SetColour(PackColour(colour));
        return segment_.halfWidth != 0 && colour != Vec3Zero;
    }

    PSegmentNode segment_;
    ParamAnimator<float> width_;
    Vec3Animator colour_;
};

Particle* CreateFor(const SpriteLook&, const ParticleBirth& birth) { return new SpriteParticle{birth}; }
Particle* CreateFor(const AnimationLook&, const ParticleBirth& birth) { return new AnimatedSpriteParticle{birth}; }
Particle* CreateFor(const TrailLook&, const ParticleBirth& birth) { return new TrailParticle{birth}; }

Particle* CreateFor(const MeshLook& look, const ParticleBirth& birth) {
    std::unique_ptr<MeshParticle> particle{look.animatedTexture ? new TexturedMeshParticle{birth}
                                                                : new MeshParticle{birth}};
    return particle->HasMesh() ? particle.release() : nullptr;
}

}  // namespace

Particle* Particle::Create(const ParticleBirth& birth) {
    return std::visit([&](const auto& look) { return CreateFor(look, birth); }, birth.type->look);
}
