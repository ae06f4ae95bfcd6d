#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/text/text_stream.h"
#include "raster/viewport.h"
#include "scene/camera.h"
#include "scene/frame.h"
#include "scene/frame_dump.h"
#include "scene/render_object.h"
#include "scene/scene_root.h"

namespace {

void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_LT(Distance(actual, expected), 0.01f) << actual.x << ", " << actual.y << ", " << actual.z;
}

// Notes its name whenever it is updated or drawn.
struct Probe : P3DObject {
    Probe(std::string_view name, PFrame* parent, std::string& log, float depth = 0)
        : P3DObject(name, parent), log(log) {
        viewDepth = depth;
    }
    void Update(PFrame*) override {
        InsertInDepthBuckets();
        Draw();
    }
    void Draw() override {
        log += frameName.View();
        if (action) std::exchange(action, nullptr)();
    }

    std::string& log;
    std::function<void()> action;
};

TEST(Frames, TheWalkIsDepthFirstSkipsDisabledBranchesAndCopesWithChangesOnTheWay) {
    std::string log;
    PFrame root, elsewhere;
    Probe a{"a", &root, log}, b{"b", &root, log}, c{"c", &root, log}, d{"d", &root, log};
    Probe inA{"1", &a, log}, inB{"2", &b, log}, late{"3", nullptr, log}, last{"e", nullptr, log};
    b.Disable();
    inA.action = [&] { late.Attach(&inA); };
    c.action = [&] { c.Attach(&elsewhere); };
    d.action = [&] { last.Attach(&root); };

    PFrame::UpdateSubtree(root.FirstChild());
    EXPECT_EQ(log, "a13cde");
    EXPECT_EQ(late.Depth(), 3);
}

TEST(Frames, OrphansKeepNoLinksToTheirFormerFamily) {
    auto parent = std::make_unique<PFrame>();
    auto first = std::make_unique<PFrame>(parent.get());
    PFrame second{parent.get()}, other;
    parent.reset();
    EXPECT_EQ(first->NextSibling(), nullptr);

    first.reset();
    second.Attach(&other);
    second.Attach(&other);
    EXPECT_EQ(other.FirstChild(), &second);
    EXPECT_EQ(second.NextSibling(), nullptr);
}

TEST(Frames, EachRotationModeComposesInItsOwnWay) {
    PFrame parent;
    parent.world = Matrix::FromAngles({0, kQuarterTurn, 0}, {100, 0, 0});  // its +z is the world's +x
    const struct {
        RotationMode mode;
        Vec3 position;
        Vec3 forward;
    } cases[] = {
        {RotationMode::kFollowParent, {100, 0, 0}, {1, 0, 0}}, {RotationMode::kPositionOnly, {110, 0, 0}, {1, 0, 0}},
        {RotationMode::kLocalMatrix, {110, 5, 0}, {1, 0, 0}},  {RotationMode::kHeading, {110, 5, 0}, {0, 0, -1}},
        {RotationMode::kAngles, {110, 5, 0}, {0, -1, 0}},
    };
    for (const auto& [mode, position, forward] : cases) {
        PFrame child{"child", &parent};
        child.SetAngles({kQuarterTurn, kQuarterTurn, 0});
        child.rotationMode = mode;
        child.Position() = {0, 0, 10};
        child.pivot = {0, 5, 0};
        child.Update(&parent);
        ExpectNear(child.world.t, position);
        ExpectNear(child.world.r2, forward);
        EXPECT_EQ(child.Position(), (Vec3{0, 0, 10}));
    }
}

TEST(Frames, AWorldPlacementSurvivesTheUpdateUnderATurnedParent) {
    PFrame parent;
    parent.world = Matrix::FromAngles({0, 0x2000, 0}, {100, 20, -5});
    for (const RotationMode mode : {RotationMode::kLocalMatrix, RotationMode::kAngles}) {
        PFrame child{&parent};
        child.rotationMode = mode;
        child.SetWorldPosition({1, 2, 3});
        child.SetWorldRotation({0, kQuarterTurn, 0});
        child.Update(&parent);
        ExpectNear(child.WorldPosition(), {1, 2, 3});
        ExpectNear(child.world.r2, Vec3UnitX);
    }
}

TEST(Frames, ATreeIsDumpedAsNestedBraces) {
    PFrame top{"top", nullptr}, child{"child", &top};
    top.SetAngleY(kQuarterTurn);
    child.Position() = {1, 2.5f, 3};
    StringStream text;
    DumpFrameTree(top, text);
    EXPECT_EQ(
        text.Text(),
        "{\n\tframe top rotate  (0, 90, 0) position (0, 0, 0) pivot (0, 0, 0)\n\t wrot  (0, 0, 0) wpos (0, 0, 0)\n"
        "\t{\n\t\tframe child rotate  (0, 0, 0) position (1, 2.5, 3) pivot (0, 0, 0)\n"
        "\t\t wrot  (0, 0, 0) wpos (0, 0, 0)\n\t}\n}\n");
}

TEST(VelocityMixer, BlendsByWeightLeavesOutZerosAndFreesWhatHasFadedOut) {
    using enum VelocityChannel::Fading;
    PFrame frame;
    frame.mixer.AddChannel({.velocity = {{2, 4, 0}, {0, 10.9f, 0}}});
    frame.mixer.AddChannel({.velocity = {{2, 0, 0}, {}}, .fading = kIn, .fade = 0.5f, .fadeRate = 3});
    frame.mixer.AddChannel({.fading = kOut, .fadeRate = 0.5f});
    frame.Update(nullptr);
    EXPECT_EQ(frame.Position(), (Vec3{1.5f, 4, 0}));
    EXPECT_EQ(frame.Angles().y, 10);

    for (int update = 2; update <= 9; ++update) frame.Update(nullptr);
    EXPECT_EQ(frame.mixer.Output().linear.x, 2);
    EXPECT_EQ(frame.mixer.ActiveCount(), 3);
    frame.Update(nullptr);
    EXPECT_EQ(frame.mixer.ActiveCount(), 2);
}

TEST(SceneRoot, DrawsFarToNearAndForgetsWhatIsHiddenOrDeleted) {
    std::string log;
    PSceneRoot root;
    PCamera camera{5, 5, 0};
    Probe a{"a", &root, log, -100}, b{"b", &root, log, 32}, c{"c", &root, log, 31.9f}, d{"d", &root, log, 1e30f};
    Probe hidden{"h", &root, log};
    hidden.HideInView(kMainView);
    auto doomed = std::make_unique<Probe>("x", &root, log, 9000.0f);
    Probe killer{"k", &root, log, 9000};

    root.UpdateScene(camera);
    b.InsertInDepthBuckets();
    killer.action = [&] { doomed.reset(); };
    log.clear();
    root.DrawObjects();
    EXPECT_EQ(log, "kdbca");
}

TEST(SceneRoot, LeavesNothingDanglingWhenItGoesFirst) {
    std::string log;
    auto root = std::make_unique<PSceneRoot>();
    PCamera camera{1, 100, 0};
    Probe object{"a", CurrentSceneRoot, log};
    root->UpdateScene(camera);
    EXPECT_EQ(CurrentLightGroup.Get(), &root->LightGroup());

    root.reset();
    EXPECT_EQ(CurrentSceneRoot, nullptr);
    EXPECT_EQ(CurrentLightGroup.Get(), nullptr);
    object.InsertInDepthBuckets();
}

TEST(RenderObjects, TheViewTestIsLooseButGivesUpFarOffScreen) {
    ViewportState = {};  // a focal factor of 1, a level camera and a far distance of 10000
    FocalFactor = 1;
    HorizonShift = 0;
    struct Ball : P3DObject {
        Ball(const Vec3& centre, float radius) : P3DObject({}, nullptr) {
            SetBoundingSphere(centre, radius);
            UpdateViewBounds();
        }
    };
    const struct {
        Vec3 centre;
        float radius;
        bool visible;
    } cases[] = {
        {{0, 0, 100}, 1, true},     {{500, 0, 0}, 1, true},       {{0, 0, -5}, 4, false},
        {{0, 0, 10001}, 50, false}, {{150, 0, 100}, 60, true},    {{-150, 0, 100}, 60, true},
        {{150, 0, 100}, 40, false}, {{0, 150, 100}, 60, true},    {{0, -150, 100}, 40, false},
        {{210, 0, 100}, 99, false}, {{110, 110, 100}, 60, false},
    };
    for (const auto& [centre, radius, visible] : cases) {
        Ball ball{centre, radius};
        EXPECT_EQ(ball.IsVisible(), visible) << centre.x << ", " << centre.y << ", " << centre.z;
        EXPECT_EQ(ball.IsHidden(), !visible);
    }
}

TEST(RenderObjects, TheCollisionVolumeFollowsTheObjectThroughTheWorld) {
    PFrame root;
    P3DObject object{"rod", &root};
    object.SetBoundingSegment({0, 0, 0}, {0, 0, 10}, 2);
    object.Position() = {100, 0, 0};
    object.SetAngleY(kQuarterTurn);
    object.Update(&root);
    ExpectNear(object.WorldVolume().secondEnd, {110, 0, 0});
    ExpectNear(object.WorldVolume().centre, {105, 0, 0});
    EXPECT_EQ(object.WorldVolume().radius, 10);
}

TEST(Camera, ProjectsWhatLiesAheadOfIt) {
    ViewportState = {.CentreX = 160, .CentreY = 120, .FocalX = 200, .FocalY = -200};
    PCamera camera{5, 5, 0};
    EXPECT_EQ(camera.Far(), 1000);
    camera.Position() = {50, 10, 0};
    camera.SetAngleY(kQuarterTurn);
    camera.Update(nullptr);

    const auto [x, y, depth] = camera.Project({150, 20, -25}).value();
    ExpectNear({x, y, depth}, {210, 100, 100});
    EXPECT_FALSE(camera.Project({40, 10, 0}));
}

}  // namespace
