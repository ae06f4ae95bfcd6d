#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

// One counted reference to a PObject, or none.
template <class T>
class Ref {
public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}
    Ref(const Ref& other) : Ref(Share(other.object_)) {}
    Ref(Ref&& other) noexcept : object_(other.Detach()) {}
    template <std::derived_from<T> Derived>
    Ref(Ref<Derived> other) : object_(other.Detach()) {}
    ~Ref() { Reset(); }

    Ref& operator=(Ref other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    // Takes over a reference that the caller holds, such as the one a new object is born with.
    static Ref Adopt(T* object) {
        Ref ref;
        ref.object_ = object;
        return ref;
    }

    // Adds a reference to a borrowed object.
    static Ref Share(T* object) {
        if (object) object->AddRef();
        return Adopt(object);
    }

    T* Get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const Ref&) const = default;

    void Reset() {
        if (T* object = Detach()) object->Release();
    }

    // Lets go of an object that may be in use up the call stack; see PObject::ReleaseDeferred.
    void ResetDeferred() {
        if (T* object = Detach()) object->ReleaseDeferred();
    }

    // Hands the reference to the caller, who must see to its release.
    [[nodiscard]] T* Detach() { return std::exchange(object_, nullptr); }

private:
    T* object_ = nullptr;
};

template <class T, class... Arguments>
Ref<T> MakeRef(Arguments&&... arguments) {
    return Ref<T>::Adopt(new T(std::forward<Arguments>(arguments)...));
}

// For a reference whose object is known to be a `Derived`.
template <class Derived, class Base>
Ref<Derived> StaticRefCast(Ref<Base> ref) {
    return Ref<Derived>::Adopt(static_cast<Derived*>(ref.Detach()));
}
