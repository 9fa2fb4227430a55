/*
 * Links scene objects into a parent-child tree and works out their world state from it on demand.
 * Active state, path, position, rotation and matrix are not cached: each call walks up `parent_`,
 * so a change to an ancestor shows at once. `setActive` and `setParent` tell the engine only when
 * `activeInHierarchy()` flips, and not while the object is held or being destroyed.
 */
#include "platform/core/GameObject.hpp"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.hpp"

namespace sl {

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
    layer_ = std::clamp(layer, 0, 31);
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    // Under an inactive ancestor only the flag changes, since the object counts as inactive both
    // before and after.
    const bool parentActive = !parent_ || parent_->activeInHierarchy();
    activeSelf_ = active;
    if (!parentActive || held_ || destroying_) return;
    if (active)
        engine_->hierarchyActivated(*this);
    else
        engine_->hierarchyDeactivated(*this);
}

void GameObject::setParent(GameObject* parent) {
    if (parent == parent_) return;
    for (const GameObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // a parent cannot move under its own descendant
    // Read before relinking, because these walk the old `parent_` chain; the setters further down
    // need the new one. Scale is not converted: `localScale_` stays as it is under the new parent.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const bool wasActive = activeInHierarchy();
    if (parent_)
        std::erase(parent_->children_, this);
    else if (scene_)
        std::erase(scene_->roots, this);
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        moveToScene(parent->scene_);
    } else {
        scene_->roots.push_back(this);
    }
    setPosition(worldPosition);
    setRotation(worldRotation);
    const bool nowActive = activeInHierarchy();
    if (held_ || destroying_ || wasActive == nowActive) return;
    if (nowActive)
        engine_->hierarchyActivated(*this);
    else
        engine_->hierarchyDeactivated(*this);
}

void GameObject::moveToScene(Scene* scene) {
    scene_ = scene;
    for (GameObject* c : children_)
        c->moveToScene(scene);
}

GameObject* GameObject::findChild(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    // Siblings may share a name: for "A/B", a first A without a B does not keep the search from a
    // second A.
    for (GameObject* c : children_) {
        if (c->name_ != head || c->destroying_) continue;
        if (slash == std::string_view::npos) return c;
        if (GameObject* found = c->findChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

Vec3 GameObject::position() const {
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

void GameObject::setPosition(const Vec3& worldPosition) {
    if (!parent_) {
        localPosition_ = worldPosition;
        return;
    }
    // The 1 in w makes the parent's translation count. With an unrotated parent at (10, 0, 0) and
    // scale 2, world (14, 0, 0) becomes local (2, 0, 0).
    localPosition_ = Vec3(glm::inverse(parent_->localToWorld()) * Vec4(worldPosition, 1.0f));
}

Quat GameObject::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void GameObject::setRotation(const Quat& worldRotation) {
    // World is parent times local, so the parent's inverse goes on the left.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * worldRotation : worldRotation);
}

glm::mat4 GameObject::localToWorld() const {
    // Translation, rotation and scale written straight into the matrix: the renderer and the
    // physics ask this of every moving part each frame, and three products a level add up.
    glm::mat4 local = glm::mat4_cast(localRotation_);
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = Vec4(localPosition_, 1.0f);
    return parent_ ? parent_->localToWorld() * local : local;
}

Vec3 GameObject::transformPoint(const Vec3& localPoint) const {
    // Must keep the order `localToWorld` uses: scale, rotate, translate. At position (1, 0, 0)
    // with scale 2 and no rotation, (3, 0, 0) becomes (7, 0, 0).
    const Vec3 local = localPosition_ + localRotation_ * (localScale_ * localPoint);
    return parent_ ? parent_->transformPoint(local) : local;
}

void setActiveIfPresent(const ObjectRef& object, bool active) {
    if (GameObject* o = object.get()) o->setActive(active);
}

bool partOf(const GameObject* object, const GameObject* root) {
    for (; root && object; object = object->parent())
        if (object == root) return true;
    return false;
}

}  // namespace sl
