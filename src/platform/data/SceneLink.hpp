#pragma once

#include <string>

#include "platform/core/Engine.hpp"
#include "platform/data/FieldCodec.hpp"

namespace sl {

/// A link from data that outlives scenes (a record) to an object of the loaded scene: the
/// object's path from the scene root as authored, and what it resolved to when its user looked it
/// up. `Ref` is `ObjectRef` or a `BehaviourRef<T>` for a behaviour on that object.
template <class Ref>
struct SceneLink {
    std::string path;  ///< "Player/MainCamera/Muzzle"; empty links nothing
    Ref target;
};

namespace detail {
template <class Ref>
struct LinkTarget;
template <>
struct LinkTarget<ObjectRef> {
    static ObjectRef of(GameObject& object) { return object.ref(); }
};
template <class T>
struct LinkTarget<BehaviourRef<T>> {
    static BehaviourRef<T> of(GameObject& object) { return object.getComponent<T>(); }
};
}  // namespace detail

/// Looks `link` up in the loaded scenes of `engine`. Returns false, leaving the target empty, when
/// the path names no object or one without the behaviour; an empty path links nothing and is true.
template <class Ref>
bool resolveLink(SceneLink<Ref>& link, const Engine& engine) {
    link.target = {};
    if (link.path.empty()) return true;
    GameObject* object = engine.find(link.path);
    if (object) link.target = detail::LinkTarget<Ref>::of(*object);
    return static_cast<bool>(link.target);
}

/// Content gives a link as its path string, or null for none; the inspector sees the path.
template <class Ref>
struct FieldCodec<SceneLink<Ref>> {
    static void read(const Json& j, SceneLink<Ref>& out, FieldReader& r) {
        out.target = {};
        if (j.is_null()) {
            out.path.clear();
            return;
        }
        if (!j.is_string())
            r.fail(Fault::WrongType, "expected an object path from the scene root, found " + jsonExcerpt(j));
        out.path = j.get<std::string>();
    }
    static Json write(const SceneLink<Ref>& v) { return v.path; }
};

}  // namespace sl
