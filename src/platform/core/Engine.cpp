#include "platform/core/Engine.hpp"

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/core/Log.hpp"
#include "platform/prefs/PrefStore.hpp"

namespace sl {
namespace {

Engine* gCurrent = nullptr;

// Generations count up across every engine of the process, so a reference kept from an earlier
// engine (a class-wide cache in a test) never names an object of a later one.
std::uint32_t gNextGeneration = 1;

std::uint32_t takeGeneration() {
    if (gNextGeneration == 0) gNextGeneration = 1;
    return gNextGeneration++;
}

}  // namespace

// ---- references ----

ObjectRef::ObjectRef(const GameObject* object) : id_(object ? object->id() : ObjectId{}) {}

GameObject* ObjectRef::get() const {
    if (id_.generation == 0 || !gCurrent) return nullptr;
    return gCurrent->resolve(id_);
}

// ---- engine ----

Engine::Engine(ClassRegistry& classes, PrefStore& prefs, SceneSource* scenes, std::uint64_t seed)
    : classes_(classes), prefs_(prefs), scenes_(scenes), random_(seed), active_(std::make_unique<Scene>()) {
    if (gCurrent) throw std::logic_error("Engine: only one engine may exist at a time");
    gCurrent = this;
    active_->name = "Untitled";
}

Engine::~Engine() {
    // Sequences point into behaviours: end them before the objects go.
    scheduler_.clear();
    pendingLoad_.reset();
    slots_.clear();
    gCurrent = nullptr;
}

Engine& Engine::current() {
    if (!gCurrent) throw std::logic_error("Engine::current: no engine exists");
    return *gCurrent;
}

bool Engine::exists() {
    return gCurrent != nullptr;
}

const ClassInfo& Engine::classOf(std::type_index type) const {
    const ClassInfo* info = classes_.find(type);
    if (!info) throw std::logic_error(std::string("Engine: behaviour class not registered: ") + type.name());
    return *info;
}

GameObject& Engine::allocate(std::string name, GameObject* parent, Scene& scene) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.generation = takeGeneration();
    slot.object.reset(new GameObject(*this, ObjectId{index, slot.generation}, std::move(name)));
    GameObject& object = *slot.object;
    if (parent) {
        object.parent_ = parent;
        object.scene_ = parent->scene_;
        parent->children_.push_back(&object);
    } else {
        object.scene_ = &scene;
        scene.roots.push_back(&object);
    }
    return object;
}

GameObject& Engine::createObject(std::string name, GameObject* parent) {
    GameObject& object = allocate(std::move(name), parent, *active_);
    object.held_ = parent && parent->held_;
    return object;
}

GameObject& Engine::createHeldObject(std::string name, GameObject* parent, Scene& scene) {
    GameObject& object = allocate(std::move(name), parent, scene);
    object.held_ = true;
    return object;
}

WorldEdit Engine::release(GameObject& root) {
    if (!root.held_ || (root.parent_ && root.parent_->held_)) {
        Log::error("release: " + root.path() + " is not the root of a held subtree");
        return WorldEdit::Refused;
    }
    // A subtree of a scene still being built starts with that scene, not before it.
    if (root.scene_ != active_.get() && root.scene_ != &persistent_) {
        Log::error("release: " + root.path() + " belongs to a scene that has not started");
        return WorldEdit::Refused;
    }
    std::function<void(GameObject&)> unhold = [&](GameObject& o) {
        o.held_ = false;
        for (GameObject* c : o.children_)
            unhold(*c);
    };
    unhold(root);
    DispatchScope dispatch(*this);
    if (root.activeInHierarchy()) hierarchyActivated(root);
    return WorldEdit::Done;
}

WorldEdit Engine::discard(GameObject& heldRoot) {
    if (!heldRoot.held_) {
        Log::error("discard: " + heldRoot.path() + " has started; destroy it instead");
        return WorldEdit::Refused;
    }
    destroySubtree(heldRoot);
    unlink(heldRoot);
    free(heldRoot);
    return WorldEdit::Done;
}

void Engine::discardRoots(Scene& scene) {
    // All go at once: discarding them one by one would search the list of roots for each.
    const std::vector<GameObject*> roots = std::exchange(scene.roots, {});
    for (GameObject* root : roots) {
        destroySubtree(*root);
        free(*root);
    }
}

void Engine::unlink(GameObject& root) {
    if (root.parent_)
        std::erase(root.parent_->children_, &root);
    else if (root.scene_)
        std::erase(root.scene_->roots, &root);
}

Behaviour& Engine::addBehaviour(GameObject& object, const ClassInfo& info) {
    std::unique_ptr<Behaviour> owned = info.create();
    Behaviour& b = *owned;
    b.object_ = &object;
    b.class_ = &info;
    b.order_ = nextOrder_++;
    object.behaviours_.push_back(std::move(owned));
    byType_[info.type].add(b);
    // One added to an object on its way out never starts, as an enable on it would not.
    if (!object.held_ && !object.destroying_ && object.activeInHierarchy()) {
        b.awakened_ = true;
        b.awake();
        if (b.enabled_ && object.activeInHierarchy()) enableBehaviour(b);
    }
    return b;
}

void Engine::hierarchyActivated(GameObject& object) {
    if (object.held_ || !object.activeInHierarchy()) return;
    // Index loops: a call may add behaviours or children, which then get their own calls.
    for (std::size_t i = 0; i < object.behaviours_.size(); ++i) {
        Behaviour& b = *object.behaviours_[i];
        if (!b.awakened_) {
            b.awakened_ = true;
            b.awake();
        }
        // An earlier call may have switched the object off again.
        if (!object.activeInHierarchy()) return;
        if (b.enabled_ && !b.live_) enableBehaviour(b);
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        GameObject& child = *object.children_[i];
        if (child.activeSelf_) hierarchyActivated(child);
    }
}

void Engine::hierarchyDeactivated(GameObject& object) {
    for (std::size_t i = 0; i < object.behaviours_.size(); ++i) {
        Behaviour& b = *object.behaviours_[i];
        scheduler_.stopRoutines(b);
        if (b.live_) disableBehaviour(b);
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        GameObject& child = *object.children_[i];
        if (child.activeSelf_) hierarchyDeactivated(child);
    }
}

void Engine::enableBehaviour(Behaviour& b) {
    b.live_ = true;
    if (b.hasUpdate_) updates_.add(&b, b.order_);
    if (b.hasLateUpdate_) lateUpdates_.add(&b, b.order_);
    if (!b.started_) starts_.add(&b, b.order_);
    b.onEnable();
}

void Engine::disableBehaviour(Behaviour& b) {
    b.live_ = false;
    updates_.remove(&b, b.order_);
    lateUpdates_.remove(&b, b.order_);
    starts_.remove(&b, b.order_);
    b.onDisable();
}

void Engine::behaviourEnabledChanged(Behaviour& b) {
    const GameObject& o = *b.object_;
    const bool want = b.enabled_ && !o.held_ && !o.destroying_ && o.activeInHierarchy() && b.awakened_;
    if (want && !b.live_)
        enableBehaviour(b);
    else if (!want && b.live_)
        disableBehaviour(b);
}

void Engine::destroy(GameObject& object) {
    if (object.destroying_) return;
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        o.destroying_ = true;
        for (GameObject* c : o.children_)
            mark(*c);
    };
    mark(object);
    toDestroy_.push_back(object.ref());
}

GameObject* Engine::resolve(ObjectId id) const {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.object.get() : nullptr;
}

void Engine::forEachLoadedRoot(const std::function<void(GameObject&)>& f) const {
    for (GameObject* r : active_->roots)
        f(*r);
    for (GameObject* r : persistent_.roots)
        f(*r);
}

GameObject* Engine::find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const Scene* scene : std::initializer_list<const Scene*>{active_.get(), &persistent_}) {
        for (GameObject* root : scene->roots) {
            if (root->name() != rootName || root->destroying_) continue;
            if (slash == std::string_view::npos) return root;
            if (GameObject* found = root->findChild(path.substr(slash + 1))) return found;
        }
    }
    return nullptr;
}

Behaviour* Engine::findFirst(std::type_index type) const {
    auto it = byType_.find(type);
    if (it == byType_.end()) return nullptr;
    for (Behaviour* b = it->second.first(); b; b = ClassMembers::next(*b)) {
        const GameObject& o = *b->object_;
        if (b->enabled_ && !o.held_ && !o.destroying_ && o.activeInHierarchy()) return b;
    }
    return nullptr;
}

void Engine::dontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_)
        root = root->parent_;
    if (root->scene_ == &persistent_) return;
    std::erase(root->scene_->roots, root);
    persistent_.roots.push_back(root);
    root->moveToScene(&persistent_);
}

GameObject& Engine::instantiate(const ObjectTemplate& objectTemplate, const SpawnDef& spawn,
                                const std::function<void(GameObject&)>& prepare) {
    GameObject& copy = objectTemplate.copyHeld(*this, spawn.parent);
    if (spawn.active) copy.setActive(*spawn.active);
    copy.setPosition(spawn.position);
    copy.setRotation(spawn.rotation);
    if (prepare) prepare(copy);
    // Made after its parent was marked, the copy is marked here so it goes with it, unstarted.
    if (spawn.parent && spawn.parent->destroying_) destroy(copy);
    const bool startsWithParent = copy.parent_ && copy.parent_->held_;
    if (!copy.destroying_ && !startsWithParent) release(copy);
    return copy;
}

// ---- destruction ----

void Engine::flushDestroyed() {
    // onDestroy may destroy more objects; keep going until none is left. The batch and the torn
    // list are members swapped in and cleared, so a steady frame that removes objects allocates none.
    while (!toDestroy_.empty()) {
        std::vector<ObjectRef>& batch = destroyBatch_;
        batch.clear();
        batch.swap(toDestroy_);
        // Every object of the batch gets its calls first, then all go at once, so a hundred
        // shells leaving one scene cost one pass over its roots rather than a hundred.
        std::vector<GameObject*>& torn = tornObjects_;
        torn.clear();
        for (const ObjectRef& ref : batch) {
            GameObject* o = ref.get();
            if (!o || o->torn_) continue;
            o->destroying_ = true;
            if (!o->held_ && o->activeInHierarchy()) hierarchyDeactivated(*o);
            destroySubtree(*o);
            torn.push_back(o);
        }
        freeTorn(torn);
    }
}

void Engine::freeTorn(const std::vector<GameObject*>& torn) {
    // One torn inside another goes with the outer one. A list that loses a member is swept once
    // for all its torn members: the tops are exactly the torn objects of a list whose owner stays.
    std::vector<std::vector<GameObject*>*>& lists = leavingLists_;
    lists.clear();
    std::vector<GameObject*>& tops = tornTops_;
    tops.clear();
    for (GameObject* o : torn) {
        if (o->parent_ && o->parent_->torn_) continue;
        tops.push_back(o);
        lists.push_back(o->parent_ ? &o->parent_->children_ : &o->scene_->roots);
    }
    std::sort(lists.begin(), lists.end());
    lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
    for (std::vector<GameObject*>* siblings : lists)
        std::erase_if(*siblings, [](const GameObject* o) { return o->torn_; });
    for (GameObject* o : tops)
        free(*o);
}

void Engine::destroySubtree(GameObject& object) {
    // Torn earlier in this batch (a child destroyed before its parent): its calls are done.
    if (object.torn_) return;
    object.torn_ = true;
    for (auto& b : object.behaviours_) {
        scheduler_.stopRoutines(*b);
        scheduler_.cancelCalls(*b);
        if (b->live_) disableBehaviour(*b);
        if (b->awakened_) b->onDestroy();
        byType_[b->class_->type].remove(*b);
    }
    for (GameObject* child : object.children_)
        destroySubtree(*child);
}

void Engine::free(GameObject& object) {
    for (GameObject* child : object.children_)
        free(*child);
    const ObjectId id = object.id_;
    Slot& slot = slots_[id.index];
    slot.generation = 0;
    freeSlots_.push_back(id.index);
    slot.object.reset();
}

// ---- scenes ----

int Engine::sceneCount() const {
    return scenes_ ? scenes_->sceneCount() : 0;
}

std::string Engine::sceneName(int buildIndex) const {
    return scenes_ ? scenes_->sceneName(buildIndex) : "";
}

int Engine::buildIndexOf(std::string_view name) const {
    for (int i = 0; i < sceneCount(); ++i)
        if (sceneName(i) == name) return i;
    return -1;
}

bool Engine::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        Log::error("loadScene: build index " + std::to_string(buildIndex) + " is out of range (0 to " +
                   std::to_string(sceneCount() - 1) + ")");
        return false;
    }
    dropPendingLoad();
    pendingLoad_ = std::make_unique<PendingLoad>();
    pendingLoad_->buildIndex = buildIndex;
    return true;
}

bool Engine::loadScene(std::string_view name) {
    const int index = buildIndexOf(name);
    if (index < 0) {
        Log::error("loadScene: no scene called \"" + std::string(name) + "\" in the build list");
        return false;
    }
    return loadScene(index);
}

std::shared_ptr<AsyncLoad> Engine::loadSceneAsync(int buildIndex) {
    auto async = std::make_shared<AsyncLoad>();
    if (!loadScene(buildIndex)) {
        async->done_ = true;
        return async;
    }
    pendingLoad_->async = async;
    return async;
}

WorldEdit Engine::loadSceneNow(int buildIndex) {
    if (!loadScene(buildIndex)) throw std::out_of_range("loadSceneNow: build index out of range");
    if (dispatching()) return WorldEdit::Deferred;
    // A scene whose start-up asks for another load gets it here, once its own start is done.
    DispatchScope dispatch(*this);
    while (pendingLoad_)
        advanceLoad();
    return WorldEdit::Done;
}

void Engine::dropPendingLoad() {
    if (!pendingLoad_) return;
    // Its objects belong to a scene that will never start: leave none of them behind.
    std::unique_ptr<PendingLoad> dropped = std::move(pendingLoad_);
    if (dropped->scene) discardRoots(*dropped->scene);
    if (dropped->async) dropped->async->done_ = true;
}

void Engine::advanceLoad() {
    PendingLoad& load = *pendingLoad_;
    if (!load.build) {
        load.scene = std::make_unique<Scene>();
        load.scene->name = sceneName(load.buildIndex);
        load.scene->buildIndex = load.buildIndex;
        load.build = scenes_->beginBuild(load.buildIndex, *this, *load.scene);
    }
    float progress;
    try {
        progress = load.build->advance();
    } catch (...) {
        // Leave no half-built objects behind: they belong to a scene that will never start.
        dropPendingLoad();
        throw;
    }
    // Like the platforms players know, progress waits just short of 1 until the scene starts.
    if (load.async) load.async->progress_ = std::min(progress, 0.9f);
    if (progress < 1.0f) return;
    std::unique_ptr<PendingLoad> ready = std::move(pendingLoad_);
    swapInScene(std::move(ready->scene));
    // A newcomer that removed itself while starting (a second singleton) goes in this frame.
    flushDestroyed();
    if (ready->async) {
        ready->async->progress_ = 1.0f;
        ready->async->done_ = true;
    }
}

void Engine::swapInScene(std::unique_ptr<Scene> scene) {
    // The old scene goes first, with its disable and destroy calls, then the new one starts.
    for (GameObject* root : std::vector<GameObject*>(active_->roots))
        destroy(*root);
    flushDestroyed();
    active_ = std::move(scene);
    activeSceneStarted_ = false;
    std::vector<ObjectRef> roots;
    for (GameObject* root : active_->roots)
        roots.push_back(root->ref());
    // A root's start-up may make new roots; those have started already.
    for (const ObjectRef& root : roots)
        if (GameObject* o = root.get(); o && o->held_) release(*o);
}

// ---- frame ----

void Engine::setTimeScale(float scale) {
    time_.timeScale = std::max(0.0f, scale);
}

void Engine::step(double unscaledDeltaTime) {
    DispatchScope dispatch(*this);
    time_.frameCount += 1;
    time_.unscaledDeltaTime = unscaledDeltaTime;
    time_.unscaledTime += unscaledDeltaTime;
    time_.deltaTime = unscaledDeltaTime * time_.timeScale;
    time_.gameTime += time_.deltaTime;

    input_.beginFrame();
    if (fixedStepper_) fixedStepper_(time_.deltaTime);
    runStarts();
    activeSceneStarted_ = true;
    updates_.forEach([this](Behaviour* b) {
        b->update();
        if (!b->hasUpdate_) updates_.remove(b, b->order_);
    });
    scheduler_.tick(time_);
    lateUpdates_.forEach([this](Behaviour* b) {
        // One made or first enabled since the first-frame calls waits for its start next frame.
        if (!b->started_) return;
        b->lateUpdate();
        if (!b->hasLateUpdate_) lateUpdates_.remove(b, b->order_);
    });
    flushDestroyed();
    if (pendingLoad_ && !pendingLoad_->async) {
        while (pendingLoad_)
            advanceLoad();
    } else if (pendingLoad_) {
        advanceLoad();
    }
}

void Engine::runStarts() {
    // Behaviours enabled by a start call get theirs in the same frame.
    while (!starts_.empty()) {
        std::vector<Behaviour*>& due = dueStarts_;
        due.clear();
        starts_.forEach([&](Behaviour* b) { due.push_back(b); });
        for (Behaviour* b : due) {
            starts_.remove(b, b->order_);
            if (b->started_ || !b->live_) continue;
            b->started_ = true;
            b->start();
        }
    }
}

void Engine::notifyApplicationPaused(bool paused) {
    DispatchScope dispatch(*this);
    std::vector<ObjectRef> live;
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        if (!o.activeInHierarchy() || o.held_) return;
        live.push_back(o.ref());
        for (GameObject* c : o.children_)
            collect(*c);
    };
    forEachLoadedRoot(collect);
    for (const ObjectRef& ref : live)
        if (GameObject* o = ref.get())
            for (std::size_t i = 0; i < o->behaviours_.size(); ++i)
                if (o->behaviours_[i]->live_) o->behaviours_[i]->onApplicationPause(paused);
}

void Engine::notifyPress(GameObject& object, bool started) {
    if (!object.activeInHierarchy()) return;
    DispatchScope dispatch(*this);
    for (std::size_t i = 0; i < object.behaviours_.size(); ++i) {
        Behaviour& b = *object.behaviours_[i];
        if (!b.live_) continue;
        if (started)
            b.onPressStart();
        else
            b.onPressEnd();
    }
}

void Engine::notifyTrigger(GameObject& object, Collider& other, bool entered) {
    // An exit also comes from a deactivation between frames: a load it asks for must still wait.
    DispatchScope dispatch(*this);
    // Index by index: a call may add behaviours, or deactivate the object, which ends the round.
    for (std::size_t i = 0; i < object.behaviours_.size(); ++i) {
        if (!object.activeInHierarchy() || object.destroying_) return;
        Behaviour& b = *object.behaviours_[i];
        if (!b.live_) continue;
        if (entered)
            b.onTriggerEnter(other);
        else
            b.onTriggerExit(other);
    }
}

// ---- operations and messages ----

bool Engine::call(Behaviour& behaviour, std::string_view op, const OpArg& arg) {
    const OperationInfo* info = behaviour.classInfo().operation(op);
    if (!info) {
        Log::error("call: " + behaviour.classInfo().name + " has no operation " + std::string(op));
        return false;
    }
    return callOperation(behaviour, *info, arg);
}

bool Engine::callOperation(Behaviour& behaviour, const OperationInfo& info, const OpArg& arg) {
    std::optional<OpArg> fitted = fitArgument(arg, info.argType);
    if (!fitted) {
        Log::error("call: " + behaviour.classInfo().name + "." + info.name + " takes " + argTypeName(info.argType) +
                   ", not " + argTypeName(argTypeOf(arg)));
        return false;
    }
    DispatchScope dispatch(*this);
    info.call(behaviour, *fitted);
    return true;
}

bool Engine::deliver(GameObject& object, std::string_view op, const OpArg& arg) {
    if (!object.activeInHierarchy() || object.held_) return false;
    bool received = false;
    const ObjectRef ref = object.ref();
    for (std::size_t i = 0; ref.get() && i < object.behaviours_.size(); ++i) {
        Behaviour& b = *object.behaviours_[i];
        const OperationInfo* info = b.classInfo().operation(op);
        if (!info) continue;
        received = true;
        callOperation(b, *info, arg);
    }
    return received;
}

bool Engine::dispatchMessage(Reach reach, GameObject& object, std::string_view op, const OpArg& arg,
                             Receiver receiver) {
    bool received = false;
    if (reach == Reach::Object) {
        received = deliver(object, op, arg);
    } else {
        // Handles, not pointers: a receiver may destroy or deactivate the next one in line.
        std::vector<ObjectRef> targets;
        if (reach == Reach::Ancestors) {
            for (GameObject* o = &object; o; o = o->parent_)
                targets.push_back(o->ref());
        } else {
            std::function<void(GameObject&)> collect = [&](GameObject& o) {
                if (!o.activeInHierarchy()) return;
                targets.push_back(o.ref());
                for (GameObject* c : o.children_)
                    collect(*c);
            };
            collect(object);
        }
        for (const ObjectRef& ref : targets)
            if (GameObject* o = ref.get()) received = deliver(*o, op, arg) || received;
    }
    // Destruction waits for the end of the frame, so `object` is still here to be named.
    if (!received && receiver == Receiver::Required) {
        static constexpr const char* kKinds[] = {"SendMessage ", "SendMessageUpwards ", "BroadcastMessage "};
        Log::error(kKinds[static_cast<int>(reach)] + std::string(op) + " has no receiver on " + object.path());
    }
    return received;
}

}  // namespace sl
