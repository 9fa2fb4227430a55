#pragma once

#include <cstdint>

namespace sl {

class GameObject;

/// Names one scene object: a slot index and the slot's generation when the object was made.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  ///< 0 names no object
    bool operator==(const ObjectId&) const = default;
};

/// A reference to a scene object that reads as missing once the object is destroyed.
class ObjectRef {
public:
    ObjectRef() = default;
    /// Refers to `object`; a null pointer gives an empty reference.
    explicit ObjectRef(const GameObject* object);

    /// The object, or nullptr when the reference is empty or the object is gone.
    GameObject* get() const;
    GameObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ObjectRef& other) const { return id_ == other.id_; }
    ObjectId id() const { return id_; }

private:
    ObjectId id_;
};

/// A reference to a behaviour of type T that reads as missing once its object is destroyed.
template <class T>
class BehaviourRef {
public:
    BehaviourRef() = default;
    /// Refers to `behaviour` (null gives an empty reference).
    BehaviourRef(T* behaviour);  // NOLINT: converting on purpose, like a pointer
    /// The behaviour, or nullptr when empty or gone.
    T* get() const { return object_.get() ? behaviour_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    ObjectRef object_;
    T* behaviour_ = nullptr;
};

}  // namespace sl
