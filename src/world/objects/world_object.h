#pragma once

#include <cstdint>
#include <span>
#include <utility>

#include "core/maths/vec3.h"
#include "world/objects/collision.h"
#include "world/world_link.h"

class P3DObject;
class PWorldCell;

// Solid objects meet every collider; passive ones (shots, bonuses, doors) meet only solid ones.
enum class CollisionKind : std::uint8_t { kSolid, kPassive };

// Everything that lives in a world. An object chooses, one by one, to be tracked (filed into the cell under it every
// frame), active (updated every frame) and collidable. It may leave any list, or be destroyed, at any moment, also
// from inside a call that the world makes.
//
// The world owns no object, with one exception: when it is destroyed it deletes whatever is still in its cells,
// whatever the reference count. So an object in a cell comes from `new`, or goes before the world does; and what
// may outlive it holds it as a `WeakObject` or an `OwnedObject`.
class PWorldObject {
public:
    PWorldObject();
    PWorldObject(const PWorldObject&) = delete;
    PWorldObject& operator=(const PWorldObject&) = delete;
    virtual ~PWorldObject();

    // Called as the object's cell enters and leaves the view, and when the object changes cell.
    virtual void Show();
    virtual void Hide();

    // The same for the object's owner; the world never calls these.
    virtual void Reveal();
    virtual void Conceal();

    // Join and leave the current world's active list. Without a world, joining does nothing.
    virtual void Activate();
    virtual void Deactivate();

    // Called in every frame in which the two touch.
    virtual void OnCollision(const PCollisionContact& /*contact*/) {}

    // Called by every UpdateCell that finds the object in the grid's margin, or beyond it.
    virtual void OnOutOfBounds() {}

    virtual void Update() {}

    virtual P3DObject* Model() const { return nullptr; }
    virtual const Vec3& Position() const = 0;
    Vec3 GetPosition() const { return Position(); }

    // The model's bounds. Where there are several volumes, the first bounds the whole and the others are its parts.
    // They are valid until the next call.
    virtual std::span<const PCollisionVolume> CollisionVolumes(int partnerTag);

    // Join and leave the current world's tracked list. Without a world, joining does nothing.
    void Track();
    void Untrack();

    // Changes nothing, not even the kind, while collision is enabled.
    void EnableCollision(CollisionKind kind);
    void DisableCollision();

    // Files the object into the cell under it; off the grid it keeps its cell. What never moves calls this once.
    void UpdateCell();

    bool IsTracked() const { return trackedLink_.IsLinked(); }
    bool IsActive() const { return activeLink_.IsLinked(); }
    bool IsCollidable() const { return collidable_; }
    PWorldCell* Cell() const { return cell_; }

    // The object's number in the handle table; 0 when the table was full.
    int Handle() const { return handle_; }

    // Tells the other side of a contact what it has touched. The classes that collide choose the numbers.
    int CollisionTag() const { return collisionTag_; }
    void SetCollisionTag(int tag) { collisionTag_ = tag; }

private:
    friend class PWorldCell;
    template <class T>
    friend class WeakObject;

    void EnterCell(PWorldCell& cell);
    void LeaveCell();

    int handle_;
    PWorldLink<PWorldObject> trackedLink_{this};
    PWorldLink<PWorldObject> memberLink_{this};
    PWorldLink<PWorldObject> collisionLink_{this};
    PWorldLink<PWorldObject> activeLink_{this};
    PWorldList<PWorldObject> weakLinks_;
    PWorldCell* cell_ = nullptr;
    bool collidable_ = false;
    CollisionKind collisionKind_ = CollisionKind::kSolid;
    int collisionTag_ = 0;
    PCollisionVolume modelVolume_;
};

// The object that has this handle now, or null. Handles are reused.
PWorldObject* FindWorldObject(int handle);

// A borrowed pointer to a world object that becomes null when the object is destroyed.
template <class T>
class WeakObject {
public:
    WeakObject(T* object = nullptr) { *this = object; }
    WeakObject(const WeakObject& other) : WeakObject(other.Get()) {}

    WeakObject& operator=(const WeakObject& other) {
        if (this != &other) *this = other.Get();
        return *this;
    }
    WeakObject& operator=(T* object) {
        object_ = object;
        link_.Unlink();
        if (object) static_cast<PWorldObject*>(object)->weakLinks_.Append(link_);
        return *this;
    }

    T* Get() const { return link_.IsLinked() ? object_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return link_.IsLinked(); }

private:
    T* object_ = nullptr;
    PWorldLink<PWorldObject> link_;
};

// The owner's hold on an object that the world or the end of the level may delete first. If the object is still there
// when the hold ends, it is released, or deleted if it is not counted.
template <class T>
class OwnedObject {
public:
    explicit OwnedObject(T* object = nullptr) : object_(object) {}
    OwnedObject(OwnedObject&& other) noexcept : object_(other.Detach()) {}
    ~OwnedObject() { Reset(); }

    OwnedObject& operator=(OwnedObject&& other) noexcept {
        Reset(other.Detach());
        return *this;
    }

    void Reset(T* replacement = nullptr) {
        T* object = std::exchange(object_, replacement).Get();
        if constexpr (requires { object->Release(); }) {
            if (object) object->Release();
        } else {
            delete object;
        }
    }

    // Leaves the object to itself.
    T* Detach() { return std::exchange(object_, nullptr).Get(); }

    T* Get() const { return object_.Get(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    WeakObject<T> object_;
};
