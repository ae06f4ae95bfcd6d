#include <gmock/gmock.h>

#include <functional>

#include "core/containers/bucket_table.h"
#include "core/containers/dictionary.h"
#include "core/containers/grid.h"
#include "core/containers/id_pool.h"
#include "core/containers/list.h"
#include "core/object.h"
#include "core/ref.h"
#include "support/console_capture.h"

namespace {

using testing::ElementsAre;

TEST(BlockPools, SizesRoundUpToTheNextPowerOfTwo) {
    const std::pair<int, int> cases[] = {{1, 16}, {16, 16}, {17, 32}, {33, 64}, {257, 512}, {512, 512}};
    for (const auto& [asked, given] : cases) EXPECT_EQ(PoolFor(asked).BlockSize(), given) << asked;
}

TEST(BlockPools, BlocksOfSeveralChunksDoNotOverlap) {
    constexpr int kSize = 512;
    std::vector<char*> blocks;
    for (char i = 0; i < 30; ++i) std::fill_n(blocks.emplace_back(static_cast<char*>(BlockAlloc(kSize))), kSize, i);
    for (char i = 0; char* block : blocks) {
        EXPECT_EQ(std::count(block, block + kSize, i++), kSize);
        BlockFree(block, kSize);
    }
}

struct Counted : PObject {
    explicit Counted(int& counter) : deaths(counter) {}
    ~Counted() override {
        ++deaths;
        dependant.ResetDeferred();
    }

    int& deaths;
    Ref<Counted> dependant;
};

TEST(Objects, DieOnceHoweverOftenTheyAreQueued) {
    int deaths = 0;
    auto* queuedOften = new Counted{deaths};
    queuedOften->dependant = MakeRef<Counted>(deaths);
    for (int i = 0; i < 3; ++i) queuedOften->ReleaseDeferred();
    auto* deletedWhileQueued = new Counted{deaths};
    deletedWhileQueued->ReleaseDeferred();
    delete deletedWhileQueued;
    EXPECT_EQ(deaths, 1);

    FlushDeferredDeletions();
    EXPECT_EQ(deaths, 3);
}

TEST(Objects, LiveUntilTheLastReferenceGoes) {
    int deaths = 0;
    Ref<Counted> first = MakeRef<Counted>(deaths);
    Ref<PObject> second = first;
    first.Reset();
    EXPECT_EQ(deaths, 0);
    second = nullptr;
    EXPECT_EQ(deaths, 1);
}

TEST(Arrays, GrowByAnEighthWithinLimits) {
    for (const auto& [count, grown] : {std::pair{5, 9}, {100, 112}, {10'000, 11'024}}) {
        PArray<int> array(count);
        EXPECT_EQ(array.Capacity(), count);
        array.Add(1);
        EXPECT_EQ(array.Capacity(), grown);
    }
}

TEST(Arrays, InsertAndRemoveMoveTheRest) {
    PArray<int> array{1, 2, 3};
    array.InsertAt(1, 2);
    array.RemoveAt(0);
    array.InsertAt(5);
    EXPECT_THAT(array, ElementsAre(0, 0, 2, 3, 0, 0));

    const PSharedArray<int> original{1, 2};
    PSharedArray<int> copy = original;
    copy.SetSize(3);
    copy.SetAt(0, 9);
    EXPECT_THAT(original, ElementsAre(1, 2));
    EXPECT_THAT(copy, ElementsAre(9, 2, 0));
}

TEST(Grids, ItemsKeepTheirPlaceWhenTheGridIsResized) {
    PGrid<int> grid;
    grid.SetDimensions(2, 3);
    for (int value = 0; int& item : grid) item = ++value;
    grid.SetDimensions(3, 2);
    EXPECT_THAT(std::vector(grid.begin(), grid.end()), ElementsAre(1, 2, 0, 3, 4, 0));
}

TEST(Dictionaries, OnlyTheFullLookUpPassesAGap) {
    const ConsoleCapture console;
    PDictionary<PNamedObject> dictionary{3};
    PNamedObject a{"a"}, c{"c"}, e{"e"}, unnamed;  // the three names share a slot
    dictionary.Add(a);
    dictionary.Add(c);
    EXPECT_FALSE(dictionary.Add(e));
    EXPECT_FALSE(dictionary.Add(unnamed));
    EXPECT_EQ(console.Err(), "Dictionary full\nCant add unamed object in this dictionary\n");

    dictionary.Remove(a);
    EXPECT_EQ(dictionary.Find("c"), &c);
    EXPECT_EQ(dictionary.FindBeforeGap("c"), nullptr);
}

struct Job : PListMember {
    Job(PList& list, std::function<void(Job&)> work) : PListMember(list), work(std::move(work)) {}
    void Tick() override { std::function{work}(*this); }

    std::function<void(Job&)> work;
};

TEST(Lists, AWalkSurvivesTheDeletionOfAnyMember) {
    PList list;
    std::string order;
    new Job{list, [&](Job& self) {
                order += 'a';
                delete self.Next();
                delete &self;
            }};
    new Job{list, [&](Job&) { order += 'b'; }};
    new Job{list, [&](Job&) { order += 'c'; }};
    list.TickAll();
    list.TickAll();
    EXPECT_EQ(order, "acc");
    list.DeleteAll();
    EXPECT_TRUE(list.IsEmpty());
}

TEST(BucketTables, WalkFromTheHighestKeyAndTheNewestLink) {
    PBucketLink links[4];
    PBucketTable table{8};
    for (PBucketLink& link : links) link.Link(table, 0x01000000);
    links[1].Rekey(0xFF000000);
    links[0].Rekey(0x01FFFFFF);
    links[2].Unlink();

    std::vector<std::ptrdiff_t> order;
    for (const PBucketLink* link = table.First(); link; link = table.Next(*link)) order.push_back(link - links);
    EXPECT_THAT(order, ElementsAre(1, 3, 0));
}

TEST(IdPools, RefuseASurplusEitherWay) {
    const ConsoleCapture console;
    PIdPool pool{4};
    pool.Release(3);
    EXPECT_THAT((std::array{pool.Get(), pool.Get(), pool.Get(), pool.Get()}), ElementsAre(0, 1, 2, PIdPool::kNoId));
    EXPECT_EQ(console.Err(), "More ID release than ID get.\nNo more free ID.\n");
}

TEST(HandleTables, NeverGiveOutAHandleInUse) {
    PHandleTable<int> table;
    int object = 0;
    for (int handle = 1; handle < 1024; ++handle) ASSERT_EQ(table.Alloc(object), handle);
    EXPECT_EQ(table.Alloc(object), 0);
    for (const int handle : {0, 700, 700, 5}) table.Free(handle);
    EXPECT_EQ(table.Find(700), nullptr);
    EXPECT_THAT((std::array{table.Alloc(object), table.Alloc(object), table.Alloc(object)}), ElementsAre(700, 5, 0));
}

}  // namespace
