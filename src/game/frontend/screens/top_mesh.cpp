#include "game/frontend/screens/top_mesh.h"

#include "core/maths/convert.h"
#include "imaging/shader.h"
#include "raster/viewport.h"

namespace {

constexpr Colour kPlainLivery{66, 89, 117};

}  // namespace

ResourceClass<SKTopMesh> SKTopMesh::Class{
    {.name = "SKTopMesh", .parent = &PMesh::Class, .fileType = "msh", .dictionarySize = 256}};

// It is never out of view, and the nearest bucket is drawn last.
void SKTopMesh::Update(PFrame* parent) {
    PFrame::Update(parent);  // NOLINT(bugprone-parent-virtual-call): a mesh would be culled
    viewDepth = 0;
    InsertInDepthBuckets();
}

void SKTopMesh::Prepare() {
    const Viewport sceneViewport = ViewportState;
    ViewportState.CentreX = ToInt(static_cast<float>(ViewportState.Width) * pose.centre.x);
    ViewportState.CentreY = ToInt(static_cast<float>(ViewportState.Height) * pose.centre.y);
    view = Matrix::FromAngles(pose.angles, {0, 0, pose.distance});
    LocateEye();
    PMesh::Prepare();
    ViewportState = sceneViewport;
}

Ref<SKTopMesh> MakeVehicleModel(VehicleType type, const SKTopMesh::Pose& pose) {
    Ref<SKTopMesh> model = FindSKTopMesh(VehicleModelName(type));
    if (!model) return nullptr;

    using namespace RenderFlags;
    model->pose = pose;
    model->SetFlags(0, kLit | kGouraud | kInterpolatedDepthTest | kConstantDepthTest);
    if (PShader* livery = model->Shader(0)) livery->SetColour(kPlainLivery);
    model->HideInView(kMainView);
    return model;
}
