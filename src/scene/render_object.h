#pragma once

#include <cstdint>
#include <string_view>

#include "imaging/render_flags.h"
#include "scene/bounds.h"
#include "scene/frame.h"
#include "scene/light_node.h"

class PDepthBuckets;
class PPolyset;
class PShader;

// The low half of a render object's flags is the union of its shaders' flags. The high half is its own.
namespace RenderFlags {

inline constexpr std::uint32_t kShaderFlags = 0xFFFF;
inline constexpr std::uint32_t kHiddenInMainView = 0x10000;
inline constexpr std::uint32_t kHiddenInSecondView = 0x20000;
inline constexpr std::uint32_t kOutsideView = 0x40000;
inline constexpr std::uint32_t kOcclusionTest = 0x100000;     // leave out faces that the landscape hides
inline constexpr std::uint32_t kDetailByDistance = 0x200000;  // choose the level of detail by depth
inline constexpr std::uint32_t kCoarseCulling = 0x400000;     // cull seldom, but relight in every frame

}  // namespace RenderFlags

// The views in which an object can be hidden. Hidden in any of them, it is not drawn at all.
inline constexpr int kMainView = 0;
inline constexpr int kSecondView = 1;
inline constexpr int kCameraView = 2;  // the view test's verdict: hidden here means outside the picture

inline constexpr int kAllShaders = -1;

// Styles that `P3DObject::SetFlags` may set, and styles that it always sets.
inline std::uint32_t MasterStyleEnable = ~0u;
inline std::uint32_t MasterStyleForce = 0;

// A frame that can be drawn. Its update files it in the scene's depth buckets; the scene then has it prepare itself,
// locks the screen and has it draw itself.
class P3DObject : public PFrame {
public:
    P3DObject(std::string_view name, PFrame* parent);
    ~P3DObject() override;

    // Besides the frame's work, this keeps the world bounds up to date.
    void Update(PFrame* parent) override;
    void Dump(TextStream& stream) const override;

    virtual void Prepare() {}
    virtual void Draw() {}

    std::uint32_t Flags() const { return renderFlags_; }
    void SetRenderFlags(std::uint32_t flags) { renderFlags_ = flags; }

    // Changes the object's own flags and those of one shader, or of all when `shaderIndex` names none.
    void SetFlags(std::uint32_t set, std::uint32_t clear, int shaderIndex = kAllShaders);

    // To be called after a shader's flags have been changed directly.
    void RecomputeFlags();

    virtual int ShaderCount() const { return 0; }
    virtual PShader* Shader(int /*index*/) { return nullptr; }
    virtual PPolyset* Polyset() { return nullptr; }
    const PPolyset* Polyset() const { return const_cast<P3DObject*>(this)->Polyset(); }

    virtual void ShowInView(int viewNumber) { renderFlags_ &= ~(RenderFlags::kHiddenInMainView << viewNumber); }
    virtual void HideInView(int viewNumber) { renderFlags_ |= RenderFlags::kHiddenInMainView << viewNumber; }
    bool IsHidden() const {
        return renderFlags_ &
               (RenderFlags::kHiddenInMainView | RenderFlags::kHiddenInSecondView | RenderFlags::kOutsideView);
    }

    // Tests the bounding sphere against the view, loosely, and notes the answer in the render flags.
    virtual bool IsVisible();

    // Changes the object's geometry for good.
    virtual void Transform(const Matrix& /*matrix*/) {}

    // Fits the bounds to the geometry.
    virtual void BoundingCylinder() {}

    // The sphere that comes with a segment has the segment's whole length as its radius.
    void SetBoundingSegment(const Vec3& firstEnd, const Vec3& secondEnd, float radius);
    void SetBoundingSphere(const Vec3& centre, float radius);
    void SetLocalBounds(const Bounds& bounds);
    const Bounds& LocalBounds() const { return localBounds_; }
    const PCollisionVolume& WorldVolume() const { return worldBounds_; }  // as of the last update
    const Bounds& ViewBounds() const { return viewBounds_; }

    // Files the object by its view depth, to be drawn in this frame, unless it is hidden or there is no scene.
    void InsertInDepthBuckets();

    float viewDepth = 0;
    LightLink lightGroup;  // lights the object at its next update, in place of the scene's own light group

protected:
    // Carries the bounds into view space and takes the view depth from them.
    void UpdateViewBounds();

private:
    friend class PDepthBuckets;

    struct BucketLink {
        PDepthBuckets* owner = nullptr;
        int bucket = 0;
        P3DObject* next = nullptr;
    };

    bool IsSphereInView() const;

    BucketLink bucketLink_;
    std::uint32_t renderFlags_ = RenderFlags::kDetailByDistance;
    Bounds localBounds_;
    Bounds worldBounds_;
    Bounds viewBounds_;
};

// The object that the `gel` commands work on. Deleting it clears this.
inline P3DObject* CurrentGel = nullptr;
