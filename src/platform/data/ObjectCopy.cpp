/*
 * Copies an object tree in two passes. The first walks the tree parent before children, creating
 * each object and its behaviours while recording original and copy in a `CloneMap` and a list of
 * behaviour pairs. The second runs the field copiers over those pairs, using the finished map to
 * redirect references.
 */
#include "platform/data/ObjectCopy.hpp"

#include <utility>

#include "platform/core/Engine.hpp"

namespace sl {
namespace {

using BehaviourPairs = std::vector<std::pair<Behaviour*, const Behaviour*>>;

GameObject& copyObjects(Engine& engine, const GameObject& original, GameObject* parent, Scene& scene, CloneMap& map,
                        BehaviourPairs& behaviours) {
    GameObject& copy = engine.createHeldObject(original.name(), parent, scene);
    copy.setTag(original.tag());
    copy.setLayer(original.layer());
    copy.setActive(original.activeSelf());
    copy.setLocalPosition(original.localPosition());
    copy.setLocalRotation(original.localRotation());
    copy.setLocalScale(original.localScale());
    map.add(original, copy);
    for (const auto& b : original.behaviours()) {
        // Added in the original's order, because `CloneMap::behaviour` pairs behaviours by index.
        Behaviour& made = engine.addBehaviour(copy, b->classInfo());
        made.setEnabled(b->enabled());
        behaviours.emplace_back(&made, b.get());
    }
    for (const GameObject* child : original.children())
        copyObjects(engine, *child, &copy, scene, map, behaviours);
    return copy;
}

}  // namespace

GameObject* CloneMap::object(GameObject* original) const {
    // Null is never a key, as `add` takes references, so a null original comes back as null.
    auto it = copies_.find(original);
    return it == copies_.end() ? original : it->second;
}

Behaviour* CloneMap::behaviour(Behaviour* original) const {
    if (!original) return nullptr;
    const GameObject& owner = original->gameObject();
    auto it = copies_.find(&owner);
    if (it == copies_.end()) return original;
    const auto& from = owner.behaviours();
    const auto& to = it->second->behaviours();
    // A reference to the behaviour at index 2 of an original becomes the one at index 2 of its
    // copy, which keeps two behaviours of the same class apart.
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i)
        if (from[i].get() == original) return to[i].get();
    return nullptr;
}

GameObject& copyHeldTree(Engine& engine, const GameObject& original, GameObject* parent, Scene& scene) {
    // Every object exists before any field is copied, so references may point anywhere in the tree.
    CloneMap map;
    BehaviourPairs behaviours;
    GameObject& root = copyObjects(engine, original, parent, scene, map, behaviours);
    // A field without a copier is skipped and keeps what the new behaviour started with.
    for (const auto& [copy, from] : behaviours)
        for (const FieldInfo& field : from->classInfo().fields)
            if (field.copy) field.copy(*copy, *from, map);
    return root;
}

}  // namespace sl
