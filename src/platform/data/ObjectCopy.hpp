#pragma once

#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/OperationCall.hpp"

namespace sl {

class Engine;
struct Scene;

/// The objects of a copied tree by their originals, so that references into the tree follow the
/// copy while references out of it keep their target.
class CloneMap {
public:
    void add(const GameObject& original, GameObject& copy) { copies_[&original] = &copy; }
    /// The copy of `original`; `original` itself when it lies outside the copied tree (null stays null).
    GameObject* object(GameObject* original) const;
    /// The behaviour at the same place on the copy of its object; `original` itself when its object
    /// lies outside the copied tree.
    Behaviour* behaviour(Behaviour* original) const;

private:
    std::unordered_map<const GameObject*, GameObject*> copies_;
};

/// How a designer-set field of type T goes from an original to its copy: values are assigned,
/// references into the copied tree move to the copy. A field type that holds object or behaviour
/// references inside it specialises this next to its `FieldCodec`.
template <class T>
struct FieldCopy {
    static void copy(const T& from, T& to, const CloneMap&) { to = from; }
};

template <>
struct FieldCopy<ObjectRef> {
    static void copy(const ObjectRef& from, ObjectRef& to, const CloneMap& map) {
        to = ObjectRef(map.object(from.get()));
    }
};

template <class T>
struct FieldCopy<BehaviourRef<T>> {
    static void copy(const BehaviourRef<T>& from, BehaviourRef<T>& to, const CloneMap& map) {
        to = BehaviourRef<T>(static_cast<T*>(map.behaviour(from.get())));
    }
};

template <>
struct FieldCopy<OpArg> {
    static void copy(const OpArg& from, OpArg& to, const CloneMap& map) {
        if (const ObjectRef* object = std::get_if<ObjectRef>(&from))
            to = ObjectRef(map.object(object->get()));
        else
            to = from;
    }
};

template <>
struct FieldCopy<OperationCall> {
    static void copy(const OperationCall& from, OperationCall& to, const CloneMap& map) {
        to = from;
        FieldCopy<ObjectRef>::copy(from.target, to.target, map);
        FieldCopy<OpArg>::copy(from.arg, to.arg, map);
    }
};

template <class T>
struct FieldCopy<std::vector<T>> {
    static void copy(const std::vector<T>& from, std::vector<T>& to, const CloneMap& map) {
        std::vector<T> values;
        values.reserve(from.size());
        for (const T& value : from) {
            T copied{};
            FieldCopy<T>::copy(value, copied, map);
            values.push_back(std::move(copied));
        }
        to = std::move(values);
    }
};

/// Copies the tree under `original` as a held tree under `parent`, or as a root of `scene` when
/// `parent` is null: names, tags, layers, active flags, local placements and behaviours with their
/// enabled flags and designer-set fields; references inside the tree point into the copy. Runs no
/// life-cycle call: `Engine::release` starts the copy.
GameObject& copyHeldTree(Engine& engine, const GameObject& original, GameObject* parent, Scene& scene);

}  // namespace sl
