#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Ref.hpp"

namespace sl {

class Engine;
struct Scene;

/// A scene-object tag ("Player", "Enemy"), named once as a constant for every comparison.
struct Tag {
    std::string_view name;
};

/// A scene object: name, tag, layer, active flag, place in the hierarchy, transform and behaviours.
/// Objects are made and destroyed through the `Engine`, which owns them.
class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    /// True when this object carries `tag`.
    bool hasTag(Tag tag) const { return tag_ == tag.name; }
    int layer() const { return layer_; }
    /// Layers run from 0 to 31; other values are clamped into that range.
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    /// True when this object and all its ancestors are active.
    bool activeInHierarchy() const;
    /// Activates or deactivates; the behaviours' enable and disable calls run inside this call.
    void setActive(bool active);

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    /// Moves this object under `parent` (null: a root of its scene), keeping its world placement.
    void setParent(GameObject* parent);
    /// The descendant at `path` ("A/B" names child A, then its child B), or nullptr.
    GameObject* findChild(std::string_view path) const;
    /// The path from the scene root, e.g. "Canvas/PausePanel".
    std::string path() const;
    Scene* scene() const { return scene_; }

    // Local transform, relative to the parent.
    const Vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p) { localPosition_ = p; }
    const Quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q) { localRotation_ = glm::normalize(q); }
    const Vec3& localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s) { localScale_ = s; }

    // World transform, derived from the ancestors.
    Vec3 position() const;
    void setPosition(const Vec3& worldPosition);
    Quat rotation() const;
    void setRotation(const Quat& worldRotation);
    /// World rotation as Euler angles in degrees (see `quatFromEuler`).
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(const Vec3& degrees) { setRotation(quatFromEuler(degrees)); }
    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    /// The matrix from this object's local space to world space.
    glm::mat4 localToWorld() const;
    /// `localPoint` in world space.
    Vec3 transformPoint(const Vec3& localPoint) const;

    /// The first behaviour of type T on this object, or nullptr.
    template <class T>
    T* getComponent() const {
        for (const auto& b : behaviours_)
            if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }
    /// The first behaviour of type T on this object or its descendants (active or not), or nullptr.
    template <class T>
    T* getComponentInChildren() const {
        if (T* t = getComponent<T>()) return t;
        for (GameObject* c : children_)
            if (T* t = c->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

    ObjectRef ref() const { return ObjectRef(this); }
    ObjectId id() const { return id_; }
    Engine& engine() const { return *engine_; }
    /// True once `Engine::destroy` was called on it or an ancestor; it goes at the end of the frame.
    bool destroying() const { return destroying_; }

private:
    friend class Engine;
    GameObject(Engine& engine, ObjectId id, std::string name) : engine_(&engine), id_(id), name_(std::move(name)) {}
    /// Files this object and its descendants under `scene`.
    void moveToScene(Scene* scene);

    Engine* engine_;
    ObjectId id_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool held_ = false;  ///< being built: no life-cycle calls until released
    bool destroying_ = false;
    bool torn_ = false;  ///< its destroy calls are done; it is freed with the rest of its batch
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Scene* scene_ = nullptr;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

/// Activates or deactivates the object `object` refers to; nothing when it is gone (scene
/// references that designers may leave empty).
void setActiveIfPresent(const ObjectRef& object, bool active);
/// True when `object` is `root` or one of its descendants (a fighter's own part); false for null.
bool partOf(const GameObject* object, const GameObject* root);

}  // namespace sl
