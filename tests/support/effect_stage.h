// A world with a picture, for effects. The camera hovers at `kEye` and looks along +z, with a focal length of 80
// pixels.
#pragma once

#include <vector>

#include "arena/effects/particles/emitter.h"
#include "arena/effects/particles/particle.h"
#include "arena/effects/particles/wind.h"
#include "imaging/bitmap/bitmap_sequence.h"
#include "imaging/blit/sprite_blit.h"
#include "imaging/overlay/overlay.h"
#include "match/match_state.h"
#include "match/view_state.h"
#include "platform/display/memory_screen.h"
#include "raster/viewport.h"
#include "scene/render_view.h"
#include "support/shapes.h"
#include "support/ship_arena.h"
#include "support/test_images.h"

class EffectStage : public ShipArena {
public:
    static constexpr Vec3 kEye{0, 1000, -1000};

    EffectStage() {
        world.camera.focalFactor = 1;
        world.camera.Position() = kEye;
        GameCamera = &world.camera;
        GameViewMode = ViewMode::kGame;
        SpriteTarget = &screen;
        SetColorTableFlags(ColorTables::kAdder | ColorTables::kAlphaMix | ColorTables::kLinearRampUp);
        BuildColorTables({}, {}, 0, 0);
    }
    ~EffectStage() {
        ParticleList.DeleteAll();
        ReleaseAllObjects();
        OEmeter::DestroyAll();
        ReleaseColorTables();
    }

    // Plays and draws frames in the game's order.
    void Play(int frames = 1, float step = 1) {
        for (int frame = 0; frame < frames; ++frame) {
            FrameStep = step;
            TickCount = AddTicks(TickCount, ToInt(step * kTicksPerFrame));
            if (!Paused) {
                world->Update();
                WindList.TickAll();
                ParticleList.TickAll();
            }
            screen.Clear();
            SetupProjection(view_);
            LockRenderTarget(view_);
            PSortListDrawer{overlays_, screen}.Draw();
            FlushDeferredDeletions();
        }
    }

    // These two can be found by name from now on. The sequence shows a white block for each of its frames.
    void AddSequence(const String& name, int frames) {
        Ref<PBtmSeq> sequence = PBtmSeq::Class.Create();
        for (int frame = 0; frame <= frames; ++frame) {
            sequence->exposures.Add({MakeCodedBlock(4, 4, kLastPaletteIndex), 2, 2, kTicksPerFrame});
        }
        Keep(std::move(sequence), name);
    }
    void AddMesh(const String& name) {
        Ref<PMesh> mesh = MeshOf({Box()});
        mesh->Disable();
        Keep(std::move(mesh), name);
    }

    static std::vector<Particle*> Particles() {
        std::vector<Particle*> particles;
        for (PListMember* member = ParticleList.First(); member; member = member->Next()) {
            particles.push_back(static_cast<Particle*>(member));
        }
        return particles;
    }

    int NodeCount() const {
        int count = 0;
        for (const PFrame* node = world.scene.FirstChild(); node; node = node->NextSibling()) ++count;
        return count;
    }

    int LitPixels() { return static_cast<int>(screen.Pixels().size() - std::ranges::count(screen.Pixels(), 0)); }

    void PutLandscapeAt(float depth) { std::ranges::fill(screen.Depths(), ToWrapped(depth * kDepthUnit / 80)); }

    MemoryScreen screen{160, 120};
    Ref<PRemappingPalette> palette = MakeColourCube();

private:
    void Keep(Ref<PResource> resource, const String& name) {
        resource->SetName(name);
        resources_.push_back(std::move(resource));
    }

    PSortList overlays_;
    RenderView view_{&world.scene, &world.camera, &screen};
    std::vector<Ref<PResource>> resources_;
};
