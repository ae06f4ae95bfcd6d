#pragma once

#include <cstdint>
#include <string_view>

#include "core/containers/list.h"
#include "core/maths/matrix.h"
#include "core/text/string.h"
#include "scene/velocity_mixer.h"

class TextStream;

enum class FrameKind : std::uint8_t { kPlain, kMesh, kAnimatedMesh, kJoint, kSprite, kSegment, kSound };

// How an update makes a frame's world matrix.
enum class RotationMode : std::uint8_t {
    kFollowParent = 0,  // the frame is wherever its parent is
    kPositionOnly = 1,  // the local position counts; the rotation is the parent's
    kLocalMatrix = 2,   // the local matrix counts as its owner left it
    kHeading = 3,       // the same, after it has been turned to the Y angle
    kAngles = 4,        // the same, after its rotation has been rebuilt from the three angles
};

// The view matrix of the camera for which the scene was last updated.
inline Matrix CameraViewMatrix;

// A node of the scene graph. A frame owns neither its parent nor its children: deleting one orphans its children.
class PFrame {
public:
    explicit PFrame(PFrame* parent = nullptr);      // starts in `RotationMode::kLocalMatrix`
    PFrame(std::string_view name, PFrame* parent);  // starts in `RotationMode::kAngles`
    PFrame(const PFrame&) = delete;
    PFrame& operator=(const PFrame&) = delete;
    virtual ~PFrame();

    // Leaves the present parent and becomes the last child of the new one, if any. The local matrix is kept.
    void Attach(PFrame* parent);
    void Detach();

    PFrame* Parent() const { return parent_; }
    PFrame* FirstChild() const { return firstChild_; }
    PFrame* NextSibling() const { return next_; }
    int Depth() const { return depth_; }  // the number of ancestors when the frame was attached

    // The scene's update passes over a disabled frame and everything below it, so none of that is drawn.
    virtual void Enable() { enabled_ = true; }
    virtual void Disable() { enabled_ = false; }
    bool IsEnabled() const { return enabled_; }

    // Runs the mixer and the controllers, then makes `world` and `view`. Without a parent `view` stays as it is.
    virtual void Update(PFrame* parent);

    // Updates `first` and its later siblings, each before its children. An update may attach further frames.
    static void UpdateSubtree(PFrame* first);

    Vec3& Position() { return local.t; }
    const Vec3& Position() const { return local.t; }
    const Vec3& WorldPosition() const { return world.t; }
    void SetWorldPosition(const Vec3& position);

    // The world matrix that the frame and its ancestors make as they stand now, disabled or not.
    Matrix CurrentPlacement() const;

    // In `RotationMode::kAngles` the local matrix follows at the next update, in the other modes at once.
    const AngleTriple& Angles() const { return angles_; }
    void SetAngles(const AngleTriple& angles);
    void SetAnglesXYZ(int x, int y, int z) { SetAngles({x, y, z}); }
    void SetAngleX(int angle);
    void SetAngleY(int angle);
    void SetAngleZ(int angle);
    AngleTriple GetWorldAngles() const;
    void SetWorldRotation(const AngleTriple& angles);

    FrameKind Kind() const { return kind_; }
    bool IsMesh() const { return kind_ == FrameKind::kMesh || kind_ == FrameKind::kAnimatedMesh; }

    virtual void Dump(TextStream& stream) const;

    Matrix local;  // relative to the parent
    Matrix world;  // as of the last update
    Matrix view;   // as of the last update; only the camera's heading counts, not its pitch or roll
    Vec3 pivot;    // its difference from the parent's pivot is added to the local position
    RotationMode rotationMode = RotationMode::kLocalMatrix;
    String frameName;
    PVelocityMixer mixer;
    PList controllers;  // owned; ticked at every update

protected:
    void SetKind(FrameKind kind) { kind_ = kind; }

private:
    void ApplyMixer();
    void TurnByAngles(Matrix& matrix) const;
    Matrix ComposeWorld(Matrix turned, const Matrix& parentWorld, const Vec3& parentPivot) const;

    PFrame* parent_ = nullptr;
    PFrame* next_ = nullptr;
    PFrame* previous_ = nullptr;
    PFrame* firstChild_ = nullptr;
    PFrame* lastChild_ = nullptr;
    int depth_ = 0;
    AngleTriple angles_;
    FrameKind kind_ = FrameKind::kPlain;
    bool enabled_ = true;
};
