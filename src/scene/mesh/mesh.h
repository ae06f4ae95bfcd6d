#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/resources/resource.h"
#include "raster/render_list.h"
#include "scene/mesh/polyset.h"
#include "scene/render_object.h"

// What a mesh's update record tells its peers.
inline constexpr std::uint32_t kMeshShown = 0x01;
inline constexpr std::uint32_t kMeshHidden = 0x02;
inline constexpr std::uint32_t kMeshEnabled = 0x04;
inline constexpr std::uint32_t kMeshDisabled = 0x08;
inline constexpr std::uint32_t kMeshPosition = 0x10;
inline constexpr std::uint32_t kMeshRotation = 0x20;
inline constexpr std::uint32_t kMeshStyle = 0x40;  // the render flags and the light
inline constexpr std::uint32_t kMeshFresh = 0x80;
inline constexpr std::uint32_t kMeshFullState = 0x100;  // say also that the mesh is hidden or out of the scene

// Added to every mesh's next update.
inline std::uint32_t MeshUpdateForce = 0;

// A model: a resource and a render object in one, with one polyset for each level of detail. Every `FindMesh` gives a
// new instance that hangs under the current scene root, shown and enabled; the geometry is shared between them.
//
// To make a mesh file: `Class.Create`, `SetLevels`, `SetName`, `Save`.
class PMesh : public PResource, public P3DObject {
public:
    static ResourceClass<PMesh> Class;

    PMesh() : PMesh(Class) {}

    using P3DObject::Dump;
    using P3DObject::Polyset;

    // ---- Levels of detail, the finest first

    // Takes finished polysets, and fits the bounds to the first.
    void SetLevels(std::vector<PPolyset> levels);
    std::span<PPolyset> Levels() { return levels_; }
    int CurrentLevel() const { return level_; }

    // An index out of range selects the last level. `Shader` and `SetFlags` reach only the selected one.
    void SelectPolyset(int index);
    PPolyset* Polyset() override { return levels_.empty() ? nullptr : &levels_[level_]; }
    int ShaderCount() const override;
    PShader* Shader(int index) override;

    // To be called after the levels have been edited.
    void Refresh();

    // Takes the other's name, levels and bounds, but not its placement.
    void CopyFrom(const PMesh& other);

    // ---- In the scene

    void Enable() override;
    void Disable() override;
    void ShowInView(int viewNumber) override;  // enables the mesh as well
    void HideInView(int viewNumber) override;
    void Update(PFrame* parent) override;
    void Prepare() override;
    void Draw() override;

    // ---- Shape

    void Transform(const Matrix& matrix) override;
    void BoundingCylinder() override;

    // The current level's vertices through the world matrix, and the box around them (inside out when there are none).
    std::vector<Vec3> WorldVertices() const;
    BoundingBox WorldBounds() const;

    // ---- As a resource

    // Derived classes get a copy of their own class from the first, and share the mesh files through the second.
    Ref<PResource> Duplicate() override;
    String GetClassName() const override { return Class.Name(); }

    void AfterLoad() override { frameName = Name(); }

    // Hangs the mesh under the current scene root, with everything still to be told to the peers.
    void Reset() override;

    int MemorySize() const override;
    int InstanceSize() const override { return MemorySize(); }

    // The sender's place in the world becomes the receiver's local one, so shared meshes belong right under the root.
    bool PrepareUpdate() override;
    void WriteUpdate(ByteWriter& out) override;
    void ApplyUpdate(ByteReader& in) override;

    // Stages a copy of the mesh before a camera of its own and runs that view's draw operation, which is empty.
    bool Render(PScreen* target, const ViewSpec*) override;
    ViewOptions ViewInfo() override { return {.renders = true}; }

    // The changes that the next update record will carry.
    std::uint32_t pendingChanges = 0;

protected:
    explicit PMesh(PClassDescriptor& descriptor);

    // Levels that are damaged or too old give an error line and a mesh without levels.
    bool LoadData(PFile& file) override;
    void SaveData(PFile& file) const override;

    // The steps of `Update` and `Prepare`, for meshes that place, shade or project themselves in their own way.
    void LocateEye();     // from the view matrix
    void CullIfNeeded();  // when the eye has turned far enough; needs a level
    void EmitPolyset();   // records the current level, culled, transformed and shaded, for `Draw`; needs a level
    void ForgetCommands() { commandStart_.reset(); }  // `Draw` will draw nothing

private:
    int LevelFor(int index) const;
    void ChooseLevelByDistance();
    void ChooseDepthTest();
    void ShadeIfNeeded();
    void NoteChange(std::uint32_t change, std::uint32_t outdated);

    std::vector<PPolyset> levels_;
    int level_ = 0;
    std::optional<RenderList::Position> commandStart_;

    // In the mesh's own space.
    Vec3 eyePosition_;
    Vec3 eyeDirection_;
    float inverseEyeDistance_ = 0;
    Vec3 cullingDirection_;       // where the eye was when the faces were last culled
    Vec3 shadingDirection_;       // where the light was when they were last shaded
    std::uint32_t shadedAs_ = 0;  // the lighting flags for which the shades hold; 0 when they are stale
    LightLink lightInUse_;

    std::uint32_t updateMask_ = 0;
    std::uint32_t persistentChanges_ = 0;  // sent with every update until the mesh has left the world's origin
};

// Null, after a message, when there is no such file.
inline Ref<PMesh> FindMesh(const String& name, bool shared = true) {
    return PMesh::Class.FindOrLoad(name, Storage::kOwnFile, shared);
}
