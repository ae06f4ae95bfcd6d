#include <gmock/gmock.h>

#include <cmath>
#include <string>

#include "scene/render_view.h"
#include "support/test_world.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Log = std::vector<std::string>;

// An object with a ball for a model, which notes what the world tells it and then does what the test asks.
class Probe final : public OObject {
public:
    Probe(const char* label, const Vec3& position, Log& log) : label_(label), log_(log) {
        SetModelObject(std::make_unique<P3DObject>(label, CurrentSceneRoot));
        Model()->SetBoundingSphere(Vec3Zero, 50);
        SetPosition(position);
    }

    void Update() override { Note("update", onUpdate); }
    void OnOutOfBounds() override { Note("out", onOutOfBounds); }
    void OnCollision(const PCollisionContact& contact) override {
        lastContact = contact;
        Note("hit " + static_cast<Probe*>(contact.other)->label_, onCollision);
    }
    std::span<const PCollisionVolume> CollisionVolumes(int partnerTag) override {
        return volumes.empty() ? OObject::CollisionVolumes(partnerTag) : volumes;
    }

    std::function<void()> onUpdate, onOutOfBounds, onCollision;
    std::vector<PCollisionVolume> volumes;
    PCollisionContact lastContact;

private:
    // The action is a copy, since it may delete the probe that holds it.
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    void Note(const std::string& event, std::function<void()> action) {
        log_.push_back(label_ + " " + event);
        if (action) action();
    }

    std::string label_;
    Log& log_;
};

bool IsShown(const Probe& probe) { return !(probe.Model()->Flags() & RenderFlags::kHiddenInSecondView); }

PCollisionVolume Sphere(const Vec3& centre, float radius) {
    PCollisionVolume volume;
    volume.SetSphere(centre, radius);
    return volume;
}

PCollisionVolume Capsule(const Vec3& first, const Vec3& second, float radius) {
    PCollisionVolume volume = Sphere((first + second) / 2, Distance(first, second));
    volume.SetCapsule(first, second, radius);
    return volume;
}

class Objects : public testing::Test {
protected:
    Probe* Add(const char* label, const Vec3& position = {500, 0, 500}) { return new Probe{label, position, log}; }

    Probe* AddCollider(const char* label, CollisionKind kind, const Vec3& position = {500, 0, 500}) {
        Probe* probe = Add(label, position);
        probe->Deactivate();
        probe->EnableCollision(kind);
        return probe;
    }

    Log Frame() {
        log.clear();
        world.Run();
        return log;
    }

    Log log;
    TestWorld world{80};
};

TEST_F(Objects, AreFiledUnderTheirPositionAndToldWhenOutOfBounds) {
    const struct {
        float x, z;
        int column, row;
        bool out;
    } moves[] = {
        {0, 0, 8, 8, false},     {-3072, 3072, 5, 5, false}, {3071, -3071, 10, 10, false},
        {-3073, 0, 4, 8, true},  {3072, 0, 11, 8, true},     {0, 3073, 8, 4, true},
        {0, -3072, 8, 11, true}, {-8700, 0, 0, 8, true},     {1e30f, 0, 0, 8, true},  // off the grid it keeps its cell
        {0, NAN, 0, 8, true}};
    Probe* probe = Add("a");
    probe->Deactivate();
    for (const auto& move : moves) {
        probe->SetPosition({move.x, 0, move.z});
        EXPECT_EQ(Frame().size(), move.out) << move.x << " " << move.z;
        EXPECT_EQ(probe->Cell(), &world->Grid().At(move.column, move.row)) << move.x << " " << move.z;
    }
}

TEST_F(Objects, MayLeaveOrDestroyOneAnotherDuringTheUpdates) {
    Probe* probes[] = {Add("a"), Add("b"), Add("c"), Add("d"), Add("e")};
    probes[0]->onUpdate = [&] { probes[0]->Deactivate(); };
    probes[1]->onUpdate = [&] {
        delete probes[1];
        delete probes[2];
    };
    probes[4]->onUpdate = [&] {
        delete probes[4];
        Add("f");
    };
    EXPECT_THAT(Frame(), ElementsAre("a update", "b update", "d update", "e update", "f update"));
    EXPECT_THAT(Frame(), ElementsAre("d update", "f update"));
}

TEST_F(Objects, MayDestroyOneAnotherWhileBeingFiled) {
    const Vec3 outside{5000, 0, 0};
    Probe* probes[] = {Add("a", outside), Add("b", outside), Add("c", outside)};
    probes[0]->onOutOfBounds = [&] {
        delete probes[0];
        delete probes[1];
    };
    EXPECT_THAT(Frame(), ElementsAre("a out", "c out", "c update"));
}

TEST_F(Objects, AreShownOnlyInTheTriangleAheadOfTheCamera) {
    const RenderView view{&world.scene, &world.camera};
    Probe* north = Add("north", {500, 0, 3000});
    Probe* south = Add("south", {500, 0, -2500});
    world.camera.Position() = {500, 200, 500};
    world->SetViewRange(6144, 9100);
    world.Run(2);
    EXPECT_TRUE(IsShown(*north));
    EXPECT_FALSE(IsShown(*south));

    world.camera.SetAngleY(static_cast<BinAngle>(kHalfTurn));
    world.Run(2);
    EXPECT_FALSE(IsShown(*north));
    EXPECT_TRUE(IsShown(*south));

    south->SetPosition({500, 0, 3000});
    world.Run();
    EXPECT_FALSE(IsShown(*south));

    for (const float lost : {8000.0f, 1e30f, NAN}) {
        world.camera.Position().x = lost;
        world.Run(2);
    }
    world->SetViewRange(0, 0);
    EXPECT_TRUE(IsShown(*north) && IsShown(*south));
}

TEST(ScanTriangle, VisitsRowsFromTheLowestCornerAndReachesHalfAStepToTheRight) {
    std::vector<std::pair<float, float>> samples;
    ScanTriangle({-2, 0, 2}, {0, 0, 0}, {1, 0, 2}, [&](float x, float z) { samples.emplace_back(x, z); });
    EXPECT_EQ(samples, (decltype(samples){{0, 0}, {-1, 1}, {0, 1}, {1, 1}, {-2, 2}, {-1, 2}, {0, 2}, {1, 2}}));

    samples.clear();
    ScanTriangle({0, 0, 2}, {2, 0, 1}, {0, 0, 0}, [&](float x, float z) { samples.emplace_back(x, z); });
    EXPECT_EQ(samples, (decltype(samples){{0, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 1}, {1, 1}, {2, 1}, {0, 2}}));
}

TEST_F(Objects, RestInAnInactiveCellExceptOnAServer) {
    Probe* probe = Add("a");
    world.Run();
    KeepsObjectsAwake = [] { return true; };
    world->Grid().DeactivateCells();
    probe->Hide();
    EXPECT_TRUE(probe->IsActive());
    EXPECT_TRUE(IsShown(*probe));

    KeepsObjectsAwake = nullptr;
    probe->SetPosition({-500, 0, 0});
    EXPECT_THAT(Frame(), IsEmpty());
    world->Grid().ActivateCells();
    EXPECT_THAT(Frame(), ElementsAre("a update"));
}

TEST_F(Objects, SolidOnesMeetEverythingAndPassiveOnesOnlyThem) {
    AddCollider("p", CollisionKind::kPassive);
    AddCollider("q", CollisionKind::kPassive);
    EXPECT_THAT(Frame(), IsEmpty());

    Probe* a = AddCollider("a", CollisionKind::kSolid);
    EXPECT_THAT(Frame(), ElementsAre("a hit p", "p hit a", "a hit q", "q hit a"));
    EXPECT_EQ(a->lastContact.separation, -1);

    a->SetPosition({-500, 0, 0});
    Probe* b = AddCollider("b", CollisionKind::kSolid, {-599, 0, 0});
    EXPECT_THAT(Frame(), ElementsAre("a hit b", "b hit a", "b hit a", "a hit b"));
    b->SetPosition({-600, 0, 0});
    EXPECT_THAT(Frame(), IsEmpty());
}

TEST_F(Objects, CollideAcrossACellBorderFromTheEarlierCell) {
    Probe* a = AddCollider("a", CollisionKind::kSolid, {-10, 0, -10});
    AddCollider("p", CollisionKind::kPassive, {10, 0, 10});
    EXPECT_THAT(Frame(), ElementsAre("a hit p", "p hit a"));

    // An emptied cell leaves the pass, and comes back after the other.
    a->DisableCollision();
    EXPECT_THAT(Frame(), IsEmpty());
    a->EnableCollision(CollisionKind::kSolid);
    EXPECT_THAT(Frame(), IsEmpty());
}

TEST_F(Objects, CollideWhereTheyStandEvenWhenTheSceneHasNotSeenThem) {
    Probe* door = AddCollider("door", CollisionKind::kPassive);
    door->Model()->SetBoundingSegment({0, 0, 0}, {0, 0, 400}, 10);
    door->Model()->SetAngleY(kQuarterTurn);
    door->UpdateCell();
    door->Model()->Disable();
    Probe* ship = AddCollider("ship", CollisionKind::kSolid, {850, 0, 550});
    EXPECT_THAT(Frame(), ElementsAre("ship hit door", "door hit ship"));
    EXPECT_NEAR(ship->lastContact.separation, 50 * 50 - 60 * 60, 1);
}

TEST_F(Objects, ReportWhichPartTouched) {
    Probe* a = AddCollider("a", CollisionKind::kSolid);
    Probe* p = AddCollider("p", CollisionKind::kPassive);
    a->volumes = {Capsule({0, 0, 0}, {100, 0, 0}, 1), Sphere({0, 0, 0}, 5), Sphere({50, 30, 0}, 5)};
    p->volumes = {Sphere({50, 36, 0}, 2)};
    EXPECT_THAT(Frame(), ElementsAre("a hit p", "p hit a"));
    EXPECT_EQ(a->lastContact.volume, 1);
    EXPECT_EQ(p->lastContact.volume, 0);
    EXPECT_EQ(p->lastContact.separation, 36 - 49);
}

TEST_F(Objects, MayDestroyOneAnotherInACollision) {
    Probe* a = AddCollider("a", CollisionKind::kSolid);
    Probe* shots[] = {AddCollider("p", CollisionKind::kPassive), AddCollider("q", CollisionKind::kPassive),
                      AddCollider("r", CollisionKind::kPassive), AddCollider("s", CollisionKind::kPassive)};
    shots[0]->onCollision = [&] {
        delete shots[0];
        delete shots[1];
    };
    shots[2]->onCollision = [&] { delete a; };
    EXPECT_THAT(Frame(), ElementsAre("a hit p", "p hit a", "a hit r", "r hit a"));
}

TEST(Separation, IsTheSquaredDistanceLessTheSquaredRadii) {
    const PCollisionVolume rod = Capsule({0, 0, 0}, {10, 0, 0}, 1);
    const std::pair<PCollisionVolume, float> cases[] = {
        {Sphere({4, 3, 0}, 1), 9 - 4},
        {Sphere({13, 4, 0}, 1), 25 - 4},
        {Capsule({5, 1, -5}, {5, 1, 5}, 1), 1 - 4},   // crossing
        {Capsule({12, 0, 2}, {12, 0, 9}, 2), 8 - 9},  // end to end
        {Capsule({3, 4, 0}, {30, 4, 0}, 1), 16 - 4},  // parallel
        {Capsule({6, 0, 3}, {6, 0, 3}, 1), 9 - 4},    // without length
    };
    for (const auto& [other, separation] : cases) EXPECT_FLOAT_EQ(CapsuleCapsuleSeparation(rod, other), separation);

    const PCollisionVolume point = Capsule({0, 0, 0}, {0, 0, 0}, 1);
    EXPECT_FLOAT_EQ(CapsuleCapsuleSeparation(Sphere({0, 3, 0}, 1), point), 9 - 4);
    EXPECT_FLOAT_EQ(CapsuleCapsuleSeparation(point, rod), 0 - 4);
    EXPECT_EQ(VolumeSeparation(rod, PCollisionVolume{}), kNeverTouching);
}

TEST_F(Objects, FallBounceAndSlowDown) {
    ObjectMotion motion;
    motion.Init(100, 0.5f, 0.25f, ObjectMotion::kMoving);
    motion.SetGroundClearance(20);
    motion.SetVelocity(16, 0, 0);
    FrameStep = 1;
    Vec3 position{0, 120, 0};
    motion.Step(position);
    EXPECT_EQ(position, (Vec3{16, 112, 0}));
    EXPECT_EQ(motion.State(), MotionState::kFalling);

    motion.Step(position);  // would reach 96, below the 100 at which it rests
    EXPECT_EQ(position, (Vec3{28, 109, 0}));
    EXPECT_EQ(motion.Velocity(), (Vec3{9, 8, 0}));
    EXPECT_EQ(motion.State(), MotionState::kOnGround);

    FrameStep = 20;
    motion.Step(position);
    EXPECT_EQ(motion.Velocity().x, 0) << "drag does not turn it round";
}

TEST_F(Objects, FeelAForceByTheirMassAndStopAtTheGridsEdge) {
    struct Wind final : ForceSource {
        Vec3 Force() const override { return {50, 0, 0}; }
    } wind;
    ObjectMotion motion;
    motion.Init(-25, 0, 0.5f, ObjectMotion::kMoving | ObjectMotion::kVerticalDrag);
    motion.SetForceSource(&wind);
    FrameStep = 1;
    Vec3 position{0, 500, 0};
    motion.Step(position);
    EXPECT_EQ(position, (Vec3{2, 502, 0}));
    EXPECT_EQ(motion.Velocity(), (Vec3{1, 1, 0}));

    motion.SetMass(0);
    motion.SetVelocity(1e5f, 0, 0);
    motion.Step(position);
    EXPECT_EQ(position, (Vec3{2, 502, 0}));
    EXPECT_EQ(motion.Velocity(), (Vec3{1e5f, 0, 0}));
}

TEST_F(Objects, RideOnAParentAndAreSetFreeWhereTheyAre) {
    P3DObject rail{"rail", &world.scene};
    rail.Position() = {100, 200, 300};
    rail.SetAngleY(kQuarterTurn);
    Probe* rocket = Add("rocket", {0, 0, 10});
    rocket->AttachTo(&rail);
    EXPECT_FALSE(rocket->Motion().IsEnabled());
    world.Run();
    rocket->AttachTo(nullptr);
    EXPECT_TRUE(rocket->Motion().IsEnabled());
    EXPECT_LT(Distance(rocket->Position(), {110, 200, 300}), 0.01f);
    EXPECT_NEAR(rocket->Model()->Angles().y, kQuarterTurn, 64);
}

TEST_F(Objects, EndWithTheLevelOrTheWorldWhoeverHoldsThem) {
    const WeakObject free{Add("free")};
    OwnedObject owned{Add("owned")};
    const WeakObject held{Add("held")};
    held->AddRef();
    const int handle = held->Handle();
    FlashLightController = Add("lights");
    world.Run();

    ReleaseAllObjects();
    EXPECT_FALSE(free || owned || FlashLightController);
    EXPECT_EQ(FindWorldObject(handle), held.Get());

    const WeakObject child{Add("child")};
    owned.Reset(child.Get());
    owned = OwnedObject<Probe>{};
    EXPECT_FALSE(child);

    world.world.Reset();
    EXPECT_FALSE(held);
    EXPECT_EQ(FindWorldObject(handle), nullptr);
    EXPECT_FALSE(Add("homeless")->IsTracked());
}

TEST_F(Objects, SurviveARebuildOfTheGrid) {
    Probe* kept = AddCollider("a", CollisionKind::kSolid, {-3000, 0, 3000});
    AddCollider("p", CollisionKind::kPassive, {-3000, 0, 3000});
    Probe* dropped = AddCollider("q", CollisionKind::kPassive, {8000, 0, 0});
    world.Run();
    world.landscape->map.SetDimensions(12, 20);
    world->AfterLoad();
    EXPECT_EQ(kept->Cell(), &world->Grid().At(5, 5));
    EXPECT_EQ(dropped->Cell(), nullptr);
    EXPECT_THAT(Frame(), ElementsAre("q out", "a hit p", "p hit a"));
}

}  // namespace
