// The four demos, one in each land.

#include "core/clock.h"
#include "core/files/file.h"
#include "datagen/frame/parallel.h"
#include "datagen/frontend/dogfight.h"
#include "datagen/kit/saving/resources.h"

namespace datagen {
namespace {

// The game skips five seconds and shows a hundred.
constexpr int kSeconds = 108;

// All count from 0. Each vehicle type appears twice.
constexpr struct Bill {
    int stage;
    int player;
    int opponent;
} kBills[] = {{17, 7, 10}, {0, 1, 2}, {5, 3, 11}, {10, 12, 8}};

// The game's own class for these files needs ships, which lie above all that the generator links.
class DemoFile final : public PResource {
public:
    static inline ResourceClass<DemoFile> Class{{.name = "SKRecorder", .fileType = "rec"}};

    DemoFile(const Bill& bill, const std::array<Flight, 2>& flights) : PResource{Class} {
        data_.Int32(bill.player).Int32(bill.opponent).Int32(bill.stage);
        for (const Flight& flight : flights) {
            data_.Int32(static_cast<int>(flight.size())).Int32(kSeconds * kTicksPerSecond);
            for (int i = 0; i < std::ssize(flight); ++i) {
                const std::uint32_t shipFlags = 0;
                data_.Int32(i * kTicksPerSecond / kPosesPerSecond);
                data_.Rotation(MatrixToQuaternion(flight[i])).Vector(flight[i].t).UInt32(shipFlags);
            }
        }
    }

private:
    void SaveData(PFile& file) const override { file.WriteBytes(data_.Data()); }

    ByteWriter data_;
};

void MakeDemos() {
    std::vector<std::array<Flight, 2>> flights(std::size(kBills));
    ParallelFor(std::ssize(kBills),
                [&](int demo) { flights[demo] = StageDogfight(PlanOfStage(kBills[demo].stage), kSeconds); });
    for (int demo = 0; demo < std::ssize(kBills); ++demo) {
        SaveAs(Numbered("xdemo", demo + 1, 1), *MakeRef<DemoFile>(kBills[demo], flights[demo]));
    }
}

const Recipe kDemos{"demos", Pack::kNews, MakeDemos};

}  // namespace
}  // namespace datagen
