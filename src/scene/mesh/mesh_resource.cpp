// A mesh as a resource: its class, its copies and its file.

#include <algorithm>

#include "core/console/streams.h"
#include "core/files/file.h"
#include "core/files/file_header.h"
#include "platform/display/screen.h"
#include "scene/camera.h"
#include "scene/mesh/mesh.h"
#include "scene/render_view.h"
#include "scene/scene_root.h"

namespace {

constexpr std::string_view kFileType = "msh";
constexpr int kFileVersion = 6;
constexpr std::size_t kSmallestPolysetRecord = 48;
constexpr int kMeshBytes = 536;  // in the memory statistics, without the levels

// The stage on which `Render` sets a mesh.
constexpr float kStageNear = 10;
constexpr float kStageFar = 4000;
constexpr Vec3 kStageLight{0, 5000, 5000};
constexpr AngleTriple kStagePose{0, kFullTurn / 12, 0};

std::vector<PPolyset> ReadLevels(ByteReader& in) {
    std::vector<PPolyset> levels;
    for (int left = in.Count(kSmallestPolysetRecord); left > 0 && in.Ok(); --left) levels.emplace_back().Read(in);
    return levels;
}

// Where a camera that looks along -z has the whole box in its picture.
Vec3 ViewpointFor(const BoundingBox& box, const PScreen& screen) {
    const Vec3 extent = box.Extent();
    const float aspect = static_cast<float>(screen.Width()) / static_cast<float>(screen.Height());
    const float distance = kStandardFocalFactor * (extent.y >= extent.x ? extent.y * aspect : extent.x / aspect) / 2;
    const Vec3 centre = (box.min + box.max) / 2;
    return {centre.x, centre.y, box.max.z + distance};
}

}  // namespace

ResourceClass<PMesh> PMesh::Class{{.name = "PMesh", .fileType = kFileType, .dictionarySize = 8192, .replicated = true}};

PMesh::PMesh(PClassDescriptor& descriptor) : PResource(descriptor), P3DObject({}, nullptr) { PMesh::Reset(); }

void PMesh::Reset() {
    ForgetCommands();
    lightInUse_ = {};
    eyeDirection_ = cullingDirection_ = shadingDirection_ = Vec3Zero;
    pendingChanges = kMeshPosition | kMeshRotation;
    persistentChanges_ = kMeshPosition | kMeshRotation | kMeshStyle | kMeshFresh;
    SetReliableUpdate(true);

    SetKind(FrameKind::kMesh);
    Attach(CurrentSceneRoot);
    frameName = Name();
    if (InWorld) SetRenderFlags(Flags() | RenderFlags::kOcclusionTest);
}

Ref<PResource> PMesh::Duplicate() {
    Ref<PMesh> copy = StaticRefCast<PMesh>(Descriptor().FindOrLoad({}));
    copy->CopyFrom(*this);
    return copy;
}

int PMesh::MemorySize() const {
    int size = kMeshBytes;
    for (const PPolyset& level : levels_) size += level.MemorySize();
    return size;
}

bool PMesh::LoadData(PFile& file) {
    PFileHeader header;
    if (!header.Load(file)) return false;

    SetLevels({});
    if (!header.HasTag(kFileType)) {
        ConsoleErr << "Old mesh version not supported !\n";
    } else if (header.version < kFileVersion) {
        ConsoleErr << "Lower version not supported !\n";
    } else {
        const ByteBuffer bytes = file.ReadRest();
        ByteReader in{bytes};
        std::vector<PPolyset> levels = ReadLevels(in);
        if (in.Ok()) {
            SetLevels(std::move(levels));
        } else {
            ConsoleErr << "Mesh '" << Name() << "' is damaged\n";
        }
    }
    return true;
}

void PMesh::SaveData(PFile& file) const {
    ByteWriter out;
    out.Int32(static_cast<int>(levels_.size()));
    if (!std::ranges::all_of(levels_, [&](const PPolyset& level) { return level.Write(out); })) {
        ConsoleErr << "Mesh '" << Name() << "' has indices that a file cannot hold\n";
        file.Fail();
        return;
    }
    PFileHeader{kFileType, kFileVersion}.Save(file);
    file.WriteBytes(out.Data());
}

bool PMesh::Render(PScreen* target, const ViewSpec*) {
    if (!target) return true;

    PSceneRoot stage;
    stage.LightGroup().Position() = kStageLight;

    const Ref<PMesh> model = StaticRefCast<PMesh>(Duplicate());
    model->Attach(&stage);
    model->SetAngles(kStagePose);
    model->PFrame::Update(&stage);

    PCamera camera{kStageNear, kStageFar, 1};
    camera.Position() = ViewpointFor(model->WorldBounds(), *target);
    camera.SetAngleY(kHalfTurn);
    RenderView{&stage, &camera, target}.Draw();
    return true;
}
