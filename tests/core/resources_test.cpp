#include <gmock/gmock.h>

#include "core/console/command.h"
#include "core/files/pack_file.h"
#include "core/files/pack_writer.h"
#include "core/files/search_path.h"
#include "core/resources/field.h"
#include "core/resources/replication.h"
#include "support/console_capture.h"
#include "support/temp_directory.h"

namespace {

// Of a shared-file class.
struct Paint : PResource {
    static ResourceClass<Paint> Class;
    Paint() : PResource{Class} {}

    std::int32_t shade = -1;
};
ResourceClass<Paint> Paint::Class{{.name = "Paint", .fileType = "pnt", .dictionarySize = 4, .sharedFile = true},
                                  {{"Shade", &Paint::shade}}};

struct Item : PResource {
    static ResourceClass<Item> Class;
    using PResource::PResource;

    String label;
};
ResourceClass<Item> Item::Class{{.name = "Item"}, {{"Label", &Item::label}}};

struct Span {
    std::int16_t from = 0;
    std::int16_t to = 0;
};

// Has a field of every kind, a parent, and data of its own.
struct Crate : Item {
    static ResourceClass<Crate> Class;
    Crate() : Item{Class} {}

    void AfterLoad() override { ++afterLoads; }
    bool LoadData(PFile& file) override { return (own = file.ReadInt32()) >= 0; }
    void SaveData(PFile& file) const override {
        file.WriteInt32(own);
        if (own < 0) file.Fail();
    }

    bool open = false;
    Vec3 place{};
    AngleTriple angles{};
    Ref<Item> inner;
    PArray<Span> spans;
    PGrid<Ref<Paint>> faces;
    std::int32_t own = 0;
    int afterLoads = 0;
};
ResourceClass<Crate> Crate::Class{{.name = "Crate", .parent = &Item::Class, .fileType = "crt", .dictionarySize = 4},
                                  {
                                      {"Open", &Crate::open},
                                      {"Height", [](Crate& crate) -> float& { return crate.place.y; }},
                                      {"Angles", &Crate::angles},
                                      {"Inner", &Crate::inner},
                                      {"Spans", &Crate::spans, {{"From", &Span::from}, {"To", &Span::to}}},
                                      {"Faces", &Crate::faces, {{"Paint", WholeElement{}}, {"Pad", Filler<2>{}}}},
                                  }};

// Replicated, and copied by every look-up.
struct Drone : PResource {
    static ResourceClass<Drone> Class;
    Drone() : PResource{Class} {}

    Ref<PResource> Duplicate() override { return Class.Create(); }
    void WriteCreateData(ByteWriter& out) override { out.Text(cargo); }
    void ReadCreateData(ByteReader& in, bool isDead) override {
        cargo = in.Text();
        dead = isDead;
    }
    void WriteUpdate(ByteWriter& out) override {
        if (speed != 0) out.Int32(speed);
    }
    void ApplyUpdate(ByteReader& in) override { speed = in.Int32(); }
    using PResource::SetReliableUpdate;

    String cargo;
    bool dead = false;
    std::int32_t speed = 0;
};
ResourceClass<Drone> Drone::Class{{.name = "Drone", .fileType = "drn", .dictionarySize = 4, .replicated = true}};

template <class T>
Ref<T> Named(const char* name) {
    Ref<T> resource = T::Class.Create();
    resource->SetName(name);
    return resource;
}

ByteWriter& Words(ByteWriter& out, std::initializer_list<std::int64_t> words) {
    for (const std::int64_t word : words) out.UInt32(static_cast<std::uint32_t>(word));
    return out;
}

ByteBuffer Words(std::initializer_list<std::int64_t> words) {
    ByteWriter out;
    return Words(out, words).Data();
}

std::int64_t Hash(std::string_view name) { return String::Hash(name); }

// The positions were worked out by hand.
ByteBuffer FullCrateFile() {
    ByteWriter f;
    Words(f, {0x6E71, Hash("Crate"), 1, 0, 7, Hash("Open"), 84, Hash("Height"), 88, Hash("Angles"), 92});
    Words(f, {Hash("Inner"), 98, Hash("Spans"), 106, Hash("Faces"), 150, Hash("Label"), 282, 288, 292});
    f.Int32(1).Float(2.5f).Int16(1).Int16(2).Int16(-3).Text("NULL");
    Words(f, {2, Hash("From"), 0, Hash("To"), 2, 4, 1, 146, 148, 150}).Int16(5).Int16(6);
    Words(f, {2, Hash("Paint"), 0, Hash("Pad"), 4, 6, 2, 1, 194, 250, 252}).Text("Paint").Text("red");
    Words(f, {0x6E71, Hash("Paint"), 1, 0, 1, Hash("Shade"), 246, 250, 250, 77}).Int16(0);
    Words(f, {264, 280, 282}).Text("Paint").Text("red").Int16(0);
    return f.Text("hi").Int32(9).Data();
}

// A crate's file that holds just one field, which starts at position 36.
ByteBuffer CrateFileWith(std::string_view field, const ByteWriter& data) {
    const auto end = static_cast<std::int64_t>(36 + data.Size());
    ByteWriter f;
    return Words(f, {0x6E71, Hash("Crate"), 1, 0, 1, Hash(field), 36, end, end + 4}).Bytes(data.Data()).Int32(0).Data();
}

class Resources : public testing::Test {
protected:
    ~Resources() override {
        ClearNetObjectTable();
        SetReplicationMode(false);
        DestroyAllPackFiles();
    }

    static void ExpectFullCrate(const Ref<Crate>& crate) {
        ASSERT_TRUE(crate);
        EXPECT_TRUE(crate->open && crate->place.y == 2.5f && crate->label == "hi" && crate->own == 9);
        EXPECT_EQ(crate->afterLoads, 1);
        ASSERT_TRUE(crate->spans.Count() == 1 && crate->faces.Width() == 2 && crate->faces.Height() == 1);
        EXPECT_EQ(crate->spans[0].to, 6);
        EXPECT_EQ(crate->faces.At(0, 0), crate->faces.At(1, 0));
        EXPECT_EQ(crate->faces.At(0, 0)->shade, 77);
    }

    TempDirectory dir;
    ConsoleCapture console;
};

TEST_F(Resources, EveryKindOfFieldLoadsFromDiskAndPackAndSavesByteForByte) {
    dir.Write("box.crt", FullCrateFile());
    ExpectFullCrate(Crate::Class.FindOrLoad("box"));
    EXPECT_EQ(Paint::Class.Current(), nullptr);

    PackWriter pack;
    ASSERT_TRUE(pack.Add("packed.crt", FullCrateFile()) && pack.Save("p.pak"));
    AddSearchPath("p.pak");
    const Ref<Crate> crate = Crate::Class.FindOrLoad("packed");
    ExpectFullCrate(crate);
    ExpectFullCrate(Crate::Class.FindOrLoad("box"));  // this time the embedded paint is loaded already

    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(crate->Save());
        EXPECT_EQ(dir.Read("packed.crt"), AsText(FullCrateFile()));
    }
    EXPECT_EQ(console.Err(), "");

    crate->own = -1;
    EXPECT_FALSE(crate->Save());
    EXPECT_EQ(dir.Read("packed.crt"), AsText(FullCrateFile()));
}

TEST_F(Resources, AnEmbeddedImageIsStillFoundAfterAnotherFileWasLoaded) {
    {
        const Ref<Crate> outer = Named<Crate>("outer");
        outer->inner = Named<Crate>("inner");
        outer->faces.SetDimensions(1, 1);
        outer->faces.At(0, 0) = Named<Paint>("blue");
        outer->faces.At(0, 0)->shade = 3;
        ASSERT_TRUE(outer->Save() && outer->inner->Save());
    }
    const Ref<Crate> outer = Crate::Class.FindOrLoad("outer");
    ASSERT_TRUE(outer && outer->inner);
    EXPECT_EQ(outer->faces.At(0, 0)->shade, 3);
}

TEST_F(Resources, StoredMembersAreMatchedByName) {
    const std::tuple<const char*, const char*, int, int> cases[] = {{"To", "From", 6, 5}, {"Gone", "To", 0, 6}};
    for (const auto& [first, second, from, to] : cases) {
        ByteWriter spans;
        Words(spans, {2, Hash(first), 0, Hash(second), 2, 4, 1, 76, 78, 80}).Int16(5).Int16(6);
        dir.Write("old.crt", CrateFileWith("Spans", spans));
        const Ref<Crate> crate = Crate::Class.FindOrLoad("old");
        ASSERT_TRUE(crate && crate->spans.Count() == 1);
        EXPECT_EQ(crate->spans[0].from, from);
        EXPECT_EQ(crate->spans[0].to, to);
    }
}

TEST_F(Resources, BadReferencesBecomeNull) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"Nope", "x", "Interface for class 'Nope' not found\n"},
        {"Paint", "x", "Paint resource 'x' is not a Item\n"},
        {"Crate", "x", "Crate resource 'x' not found\n"},
        {"Crate", "box", "Crate resource 'box' refers to itself\n"},
    };
    for (const auto& [type, name, error] : cases) {
        console.Clear();
        dir.Write("box.crt", CrateFileWith("Inner", ByteWriter{}.Text(type).Text(name)));
        const Ref<Crate> crate = Crate::Class.FindOrLoad("box");
        EXPECT_TRUE(crate && !crate->inner);
        EXPECT_EQ(console.Err(), error);
    }
}

TEST_F(Resources, ADamagedFileLoadsWholeOrLeavesNothingBehind) {
    const Ref<Crate> earlier = Crate::Class.Create();
    const auto loads = [&](ByteSpan bytes) {
        console.Clear();
        dir.Write("box.crt", bytes);
        Crate::Class.SetCurrent(earlier.Get());
        if (Crate::Class.FindOrLoad("box")) return true;
        EXPECT_NE(console.Err(), "");
        EXPECT_EQ(Crate::Class.Instances()->Find("box"), nullptr);
        EXPECT_EQ(Crate::Class.Current(), earlier.Get());
        return false;
    };
    const ByteBuffer whole = FullCrateFile();
    for (std::size_t size = 0; size < whole.size(); ++size) {
        EXPECT_FALSE(loads({whole.data(), size})) << size;
        for (const std::uint8_t damage : {0x00, 0x7F, 0xFF}) {
            ByteBuffer bytes = whole;
            bytes[size] = damage;
            loads(bytes);
        }
    }
}

TEST_F(Resources, AFileOfTheWrongTypeOrWithDamagedDataIsNamedWithThePackThatHoldsIt) {
    ByteBuffer wrongType = FullCrateFile();
    wrongType[4] ^= 0xFF;
    ByteBuffer badData = FullCrateFile();
    badData.back() = 0xFF;  // the crate's own number turns negative
    dir.Write("box.crt", wrongType);
    dir.Write("bad.crt", badData);
    PackWriter pack;
    ASSERT_TRUE(pack.Add("packed.crt", wrongType) && pack.Add("badpacked.crt", badData) && pack.Save("p.pak"));
    AddSearchPath("p.pak");

    for (const char* name : {"box", "packed", "bad", "badpacked"}) EXPECT_FALSE(Crate::Class.FindOrLoad(name)) << name;
    EXPECT_EQ(console.Err(),
              "box.crt: invalid resource header\n"
              "packed.crt in p.pak: invalid resource header\n"
              "bad.crt: Crate resource 'bad' is damaged\n"
              "badpacked.crt in p.pak: Crate resource 'badpacked' is damaged\n");
}

TEST_F(Resources, AMissingSharedFileResourceIsEmptyRatherThanNull) {
    const Ref<Paint> paint = Paint::Class.FindOrLoad("none");
    ASSERT_TRUE(paint);
    EXPECT_TRUE(paint->Name() == "none" && paint->shade == -1);
    EXPECT_EQ(console.Err(), "Cannot open file none.pnt.\n");
}

TEST_F(Resources, AClassWithoutAnImporterSaysSoAndStaysAsItWas) {
    dir.Write("paint.tga", "any bytes");
    const Ref<Paint> paint = Named<Paint>("p");
    paint->shade = 3;
    EXPECT_EQ(paint->Import("paint.tga").View(), "Not implemented");
    EXPECT_EQ(paint->shade, 3);
    EXPECT_EQ(console.Err(), "");
}

TEST_F(Resources, LookUpsShareByExactNameAndObeyTheLoadingBar) {
    struct : LoadProgress {
        bool Step() override { return ++steps <= 2; }
        int steps = 0;
    } bar;
    const Ref<Crate> a = Named<Crate>("c");
    a->SetName("a");
    CurrentLoadingBar = &bar;
    const Ref<Crate> unnamed = Crate::Class.Create();
    const Ref<Crate> again = Crate::Class.FindOrLoad("a");
    EXPECT_EQ(again, a);
    EXPECT_EQ(Crate::Class.GetDefault(), a);
    EXPECT_FALSE(Crate::Class.FindOrLoad("A"));
    EXPECT_FALSE(Crate::Class.FindOrLoad("a"));
    CurrentLoadingBar = nullptr;
    EXPECT_EQ(console.Err(), "Crate resource 'A' not found\n");

    unnamed->SetName("d");  // hashes to the slot before that of "a"
    for (const char* line : {"res_dump Item", "res_dump Crate", "res_dump"}) ExecuteCommandLine(line);
    EXPECT_EQ(console.Out(), "\n0 \td\n1 \ta\n\nCrate\n\n0 \td\n1 \ta\n\nDrone\nPaint\n");
}

TEST_F(Resources, AServerRecordsCreationCopyUpdateAndDestruction) {
    ASSERT_TRUE(Named<Drone>("bee")->Save());
    SetReplicationMode(true);
    EXPECT_EQ(BuildReplicationUpdate(), 4);
    EXPECT_TRUE(ReplicationReliableBlock().empty());
    const std::int64_t frame = ByteReader{ReplicationFrameBlock()}.Int32();
    ResetReplication();

    const Ref<Drone> first = Drone::Class.FindOrLoad("bee");
    const Ref<Drone> copy = Drone::Class.FindOrLoad("bee");
    const int id = first->NetId();
    Drone::Class.FindOrLoad("bee");
    Drone::Class.FindOrLoad("bee", Storage::kOwnFile, false);
    EXPECT_EQ(FindNetObject(id + 1), copy.Get());
    EXPECT_EQ(FindNetObject(id + 2), nullptr);
    first->speed = 7;
    copy->speed = 8;
    copy->SetReliableUpdate(true);

    ByteWriter reliable;
    Words(reliable, {1, id}).Text("Drone").Text("bee");
    Words(reliable, {0, 2, id + 1, id, 0, 2, id + 2, id, 0, 3, id + 2, 0, id + 1, 4, 8, -1, 0});
    EXPECT_EQ(BuildReplicationUpdate(), static_cast<int>(reliable.Size()) - 8);
    EXPECT_EQ(AsText(ReplicationReliableBlock()), AsText(reliable.Data()));
    EXPECT_EQ(AsText(ReplicationFrameBlock()), AsText(Words({frame + 1, id, 4, 7, -1, 0})));

    ReceiveReliableBlock(Words({3, id, 0, -1, 0}));  // a peer may not destroy what is ours
    EXPECT_EQ(FindNetObject(id), first.Get());
}

TEST_F(Resources, WhatDoesNotFitOrGetsNoIdStaysUnreplicated) {
    SetReplicationMode(true);
    const auto replicate = [](std::size_t cargo) {
        Ref<Drone> drone = Drone::Class.Create();
        drone->cargo = std::string_view{std::string(cargo, 'x')};
        Drone::Class.RecordCreate(*drone);
        return drone;
    };
    constexpr std::size_t kLargestCargo = 32768 - 12 - 25;
    EXPECT_EQ(replicate(kLargestCargo + 1)->NetId(), PResource::kNoNetId);
    std::vector<Ref<Drone>> drones;
    drones.push_back(replicate(kLargestCargo));
    BuildReplicationUpdate();
    EXPECT_EQ(ReplicationReliableBlock().size(), 32768u);

    ResetReplication();
    while (drones.size() < 1024) drones.push_back(replicate(0));
    EXPECT_NE(drones[1022]->NetId(), PResource::kNoNetId);
    EXPECT_EQ(drones[1023]->NetId(), PResource::kNoNetId);
    EXPECT_EQ(console.Err(), "Replication block full, record dropped\nNo more free ID.\n");
}

TEST_F(Resources, APeerBuildsItsCopiesFromTheBlocks) {
    ByteWriter block;
    Words(block, {1, 5}).Text("Drone").Text("").Text("ore");
    Words(block, {4, 2, 6, 5, 0, 0, 9, 4, 1, 6, 4, 2, -1, 0});
    for (std::size_t size = 0; size < block.Size() - 4; ++size) {
        console.Clear();
        ReceiveReliableBlock({block.Data().data(), size});
        EXPECT_EQ(console.Err(), "Invalid record in remote resource block\n") << size;
    }
    ReceiveReliableBlock(block.Data());
    ReceiveFrameBlock(Words({41, 5, 4, 3, -1, 0}));

    const auto* first = static_cast<Drone*>(FindNetObject(5));
    const auto* copy = static_cast<Drone*>(FindNetObject(6));
    ASSERT_TRUE(first && copy);
    EXPECT_TRUE(first->cargo == "ore" && first->speed == 3 && !first->dead);
    EXPECT_TRUE(copy->speed == 2 && copy->dead);
    EXPECT_EQ(LastUpdateFrame(), 41);

    ReceiveReliableBlock(Words({3, 5, 3, 5, 0, 5, 4, 1, -1, 0}));
    FindNetObject(6)->Release();  // as an effect does that has run its course
    EXPECT_FALSE(FindNetObject(5) || FindNetObject(6));
}

TEST_F(Resources, ABadRecordDropsTheRestOfItsBlock) {
    const auto create = [](int id, const char* type, const char* name) {
        return ByteWriter{}.Int32(1).Int32(id).Text(type).Text(name).Text("").Data();
    };
    dir.Write("sub/x.drn", "");
    const char* const invalid = "Invalid record in remote resource block\n";
    const std::pair<ByteBuffer, const char*> cases[] = {
        {Words({5}), "Invalid command in remote management block\n"},
        {create(1, "Nope", ""), "Interface for class 'Nope' not found\n"},
        {create(1, "Drone", "x"), "Drone resource 'x' not found\n"},
        {create(1, "Drone", "sub/x"), invalid},
        {create(1, "Crate", ""), invalid},
        {create(1024, "Drone", ""), invalid},
        {Words({2, 1, 7}), invalid},
        {Words({3, -2}), invalid},
        {Words({0, 1, -8}), invalid},
    };
    for (const auto& [record, error] : cases) {
        console.Clear();
        ReceiveReliableBlock(ByteWriter{}.Bytes(record).Bytes(create(2, "Drone", "")).Data());
        EXPECT_EQ(console.Err(), error);
        EXPECT_FALSE(FindNetObject(1) || FindNetObject(2));
    }
}

}  // namespace
