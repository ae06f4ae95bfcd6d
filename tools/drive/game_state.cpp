#include "drive/game_state.h"

#include "arena/fixtures/bonus.h"
#include "arena/fixtures/door.h"
#include "core/maths/convert.h"
#include "core/text/text_stream.h"
#include "game/session/game_session.h"
#include "game/session/process_manager.h"
#include "match/menu_state.h"
#include "scene/render_object.h"
#include "vehicles/ship/ship.h"
#include "world/world.h"

namespace {

void DescribeShip(TextStream& out, const OShip& ship) {
    const Vec3& position = ship.BodyPart()->Position();
    out << R"({"slot":)" << ship.Slot() << R"(,"local":)" << (ship.IsLocal() ? "true" : "false");
    out << R"(,"life":)" << static_cast<int>(ship.Life());
    out << R"(,"pos":[)" << ToInt(position.x) << "," << ToInt(position.y) << "," << ToInt(position.z) << "]";
    out << R"(,"shield":)" << ToInt(ship.Shield()) << R"(,"fuel":)" << ToInt(ship.Fuel());
    out << R"(,"primary":)" << ToInt(ship.PrimaryAmmo()) << R"(,"wins":)" << SlotFrags[ship.Slot()];
    out << R"(,"pilot":)" << ship.PilotIndex() + 1 << "}";
}

}  // namespace

String DescribeGame() {
    StringStream out;
    out << R"({"mode":")" << (CurrentSequence<GameSession>() ? "game" : "front");
    out << R"(","world":")" << (GameWorld ? GameWorld->Name() : String{});
    out << R"(","menu":)" << static_cast<int>(MenuPage) << R"(,"ships":[)";
    for (const char* separator = ""; const OShip* ship : ShipsInArena()) {
        out << separator;
        DescribeShip(out, *ship);
        separator = ",";
    }
    out << R"(],"bonuses":")";
    for (const OBonus* bonus : BonusList()) out << (bonus->IsActive() ? "+" : "-");
    out << R"(","doors":")";
    for (const ODoor* door : DoorList()) out << (door->IsClosed() ? "+" : "-");
    out << R"("})";
    return String{out.Text()};
}
