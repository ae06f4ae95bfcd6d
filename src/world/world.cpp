#include "world/world.h"

#include <algorithm>

#include "core/maths/convert.h"
#include "core/resources/field.h"
#include "scene/camera.h"
#include "scene/render_view.h"
#include "world/paths/path_search.h"
#include "world/paths/web.h"
#include "world/terrain/alt_map.h"

ResourceClass<PWorld> PWorld::Class{{.name = "PWorld", .fileType = "wrd", .dictionarySize = 256},
                                    {
                                        {"Landscape", &PWorld::landscape},
                                        {"Decorations",
                                         &PWorld::decorations,
                                         {
                                             {"Mesh", &DecorationEntry::mesh},
                                             {"Translate", &DecorationEntry::position},
                                             {"Rotate", &DecorationEntry::angles},
                                             {"Align_dummy", Filler<2>{}},
                                             {"Dummy2", &DecorationEntry::object},
                                             {"Scaling", &DecorationEntry::scaling},
                                             {"Flags", &DecorationEntry::flags},
                                         }},
                                        {"Marks",
                                         &PWorld::marks,
                                         {
                                             {"MTranslate", &MarkPlacement::position},
                                             {"MRotate", &MarkPlacement::angles},
                                             {"Align_dummy2", Filler<2>{}},
                                             {"Group", &MarkPlacement::group},
                                             {"Mark", &MarkPlacement::mark},
                                             {"Mesh", &MarkPlacement::mesh},
                                         }},
                                        {"Top View", &PWorld::topView},
                                        {"Compass", &PWorld::compass},
                                    }};

PWorld::PWorld() : PResource{Class} {}

PWorld::~PWorld() { Purge(); }

void PWorld::Reset() {
    sceneRoot_ = nullptr;
    originX_ = originZ_ = 0;
    visibleCells_ = {};
}

void PWorld::Purge() {
    ReleaseDecorations();
    // A destructor may leave something new in a cell that has been emptied already.
    const auto isOccupied = [](const auto& cell) { return !cell->Members().IsEmpty(); };
    while (std::ranges::any_of(grid_.Cells(), isOccupied)) {
        for (const auto& cell : grid_.Cells()) cell->DeleteMembers();
    }
    web_.Reset();
}

void PWorld::AfterLoad() {
    ReleaseDecorations();
    web_.Reset();
    markGroups_.clear();
    Build();
    if (!landscape) return;
    InitPathSearch(*this);
    if (!Name().IsEmpty()) web_ = FindWeb(Name());
    if (web_) markGroups_ = BuildMarkGroups(marks);
}

int PWorld::MemorySize() const {
    return static_cast<int>(sizeof(PWorld) + grid_.Cells().size() * sizeof(PWorldCell) +
                            decorations.Count() * sizeof(DecorationEntry) + marks.Count() * sizeof(MarkPlacement) +
                            grounds_.size() * sizeof(PLandscapeGround) + markGroups_.size() * sizeof(MarkGroup));
}

void PWorld::SetLandscape(const String& name) {
    // The old one takes its palette and its place in the renderer with it, so it must go before the new one comes.
    landscape.Reset();
    landscape = FindLandscape(name);
    AfterLoad();
}

void PWorld::Build() {
    for (const auto& cell : grid_.Cells()) cell->ReleaseGrounds();
    grounds_.clear();
    grid_.Resize(landscape ? landscape->Width() : 0, landscape ? landscape->Height() : 0);
    grid_.ActivateCells();
    SetViewRange(0, 0);
    if (!landscape) return;

    originX_ = static_cast<float>(static_cast<std::uint32_t>(landscape->originX)) * kMapCellSize;
    originZ_ = static_cast<float>(static_cast<std::uint32_t>(landscape->originZ)) * kMapCellSize;
    PlaceDecorations();
    CreateLandscapeGrounds();
    CreateAltMapGrounds();
}

void PWorld::PlaceDecorations() {
    Class.SetCurrent(this);  // they file themselves into the current world
    for (DecorationEntry& entry : decorations) {
        entry.object = CreateDecoration();
        entry.object->Attach(entry);
    }
}

void PWorld::ReleaseDecorations() {
    for (int i = decorations.Count() - 1; i >= 0; --i) decorations[i].object.Reset();
}

void PWorld::CreateLandscapeGrounds() {
    for (const auto& cell : grid_.Cells()) {
        const float x = static_cast<float>(kTileSize * cell->Column()) - originX_;
        const float negatedZ = static_cast<float>(kTileSize * cell->Row()) - originZ_;
        grounds_.push_back(
            std::make_unique<PLandscapeGround>(landscape->map.At(cell->Column(), cell->Row()), x, negatedZ));
        cell->AddGround(*grounds_.back());
    }
}

// Each decoration may have a surface to stand on, named after the world and the decoration's index: "LEV_0".
void PWorld::CreateAltMapGrounds() {
    const String prefix = Name().Left(kWorldPrefixLength) + "_";
    for (int i = 0; i < decorations.Count(); ++i) {
        Ref<PAltMap> map = FindAltMap(prefix + String::FromLong(i));
        if (!map) continue;
        const PGroundProvider& surface = *grounds_.emplace_back(std::make_unique<PAltMapGround>(std::move(map)));
        AddGroundProvider(surface, surface.Origin());
    }
}

void PWorld::AddGroundProvider(const PGroundProvider& provider, const Vec3& origin) {
    const int firstColumn = std::max(ToInt(ColumnOf(origin.x)), 0);
    const int lastColumn = std::min(ToInt(ColumnOf(origin.x + provider.ExtentX() - 1)), grid_.Width() - 1);
    const int firstRow = std::max(ToInt(RowOf(origin.z + provider.ExtentZ() - 1)), 0);
    const int lastRow = std::min(ToInt(RowOf(origin.z)), grid_.Height() - 1);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) grid_.At(column, row).AddGround(provider);
    }
}

PWorldCell* PWorld::FindCell(float x, float z) {
    // Truncation makes the first column and row reach down to -1. What is not a number fails both comparisons.
    const auto isOnGrid = [](float index, int count) { return index > -1 && index < static_cast<float>(count); };
    if (grid_.IsEmpty() || !isOnGrid(ColumnOf(x), grid_.Width()) || !isOnGrid(RowOf(z), grid_.Height())) return nullptr;
    return &CellAt(x, z);
}

bool PWorld::IsInBounds(const Vec3& point) {
    const PWorldCell* cell = FindCell(point.x, point.z);
    return cell && grid_.IsInsideMargin(*cell);
}

PWorldCell& PWorld::CellAt(float x, float z) { return grid_.At(ToInt(ColumnOf(x)), ToInt(RowOf(z))); }

void PWorld::SetViewRange(float distance, BinAngle halfAngle) {
    visibleCells_.SetRange(distance, halfAngle);
    for (const auto& cell : grid_.Cells()) visibleCells_.IsLimited() ? cell->Hide() : cell->Show();
}

void PWorld::Update() {
    for (PWorldObject& object : tracked_) object.UpdateCell();
    UpdateVisibleCells();
    grid_.TestCollisions();
    for (PWorldObject& object : active_) object.Update();
}

void PWorld::UpdateVisibleCells() {
    const PCamera* camera = CurrentRenderView ? CurrentRenderView->camera : nullptr;
    visibleCells_.Update(*this, camera ? &camera->world : nullptr);
}

Ref<PWorld> FindWorld(const String& name) { return PWorld::Class.FindOrLoad(name); }

Ref<PWorld> CreateWorld() { return PWorld::Class.Create(); }
