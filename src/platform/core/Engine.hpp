#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/BehaviourList.hpp"
#include "platform/core/ClassInfo.hpp"
#include "platform/core/ClassMembers.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Message.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Scheduler.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/VirtualInput.hpp"

namespace sl {

class Collider;
class Engine;
class PrefStore;

/// One scene being built; the engine calls `advance` once a frame for an asynchronous load.
class SceneBuild {
public:
    virtual ~SceneBuild() = default;
    /// Does the next step of the build; returns the progress in (0, 1], 1 once the scene is ready
    /// to start. Throws `ContentError` when the content is faulty.
    virtual float advance() = 0;
};

/// Where scenes come from: the build list and the builder of each scene.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual int sceneCount() const = 0;
    /// The name of scene `buildIndex`; empty when out of range.
    virtual std::string sceneName(int buildIndex) const = 0;
    /// Starts building scene `buildIndex` into `scene`, whose objects stay held until it starts.
    virtual std::unique_ptr<SceneBuild> beginBuild(int buildIndex, Engine& engine, Scene& scene) = 0;
};

/// Where and how a template copy enters the world.
struct SpawnDef {
    Vec3 position{0.0f};                        ///< world position of the copy
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};      ///< world rotation of the copy
    GameObject* parent = nullptr;               ///< null: a root of the active scene
    std::optional<bool> active = std::nullopt;  ///< the copy's own active flag; unset keeps the template's
};

/// An authored object that can be copied into the scene (made in `data/`).
class ObjectTemplate {
public:
    virtual ~ObjectTemplate() = default;
    virtual const std::string& name() const = 0;
    /// Makes a held copy with every field set under `parent` (null: a root of the active scene);
    /// `Engine::instantiate` places and starts it. Throws `ContentError` when the template is faulty.
    virtual GameObject& copyHeld(Engine& engine, GameObject* parent) const = 0;
};

/// The progress of an asynchronous scene load.
class AsyncLoad {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }

private:
    friend class Engine;
    float progress_ = 0.0f;
    bool done_ = false;
};

/// Whether a named message must find a receiver.
enum class Receiver { Required, Optional };

/// What became of a call that restructures the world (loads a scene now, releases or discards a
/// held subtree): done at once, deferred to the end of the frame, or refused with a logged error.
enum class WorldEdit { Done, Deferred, Refused };

/// The engine: owns every scene object, runs the frame loop in its fixed order, loads scenes and
/// dispatches operations and named messages. One engine exists at a time (`current`).
class Engine {
public:
    Engine(ClassRegistry& classes, PrefStore& prefs, SceneSource* scenes = nullptr, std::uint64_t seed = 1);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    /// The live engine; behaviours' class-wide `Instance` lookups go through it.
    static Engine& current();
    static bool exists();

    // ---- objects ----
    /// Makes an active object under `parent` (null: a root of the active scene); its behaviours
    /// get their life-cycle calls as they are added.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    /// Makes an object whose life cycle waits for `release` (for builders that set fields first).
    GameObject& createHeldObject(std::string name, GameObject* parent, Scene& scene);
    /// Starts the life cycle of a held subtree of a loaded scene: created and enabled calls, in
    /// tree order. Refused for an object that is not held, or held under a held parent, or built
    /// for a scene that has not started.
    WorldEdit release(GameObject& root);
    /// Frees a held subtree that will never start (a failed or trial build), with no calls.
    /// Refused for an object that is not held: live objects go through `destroy`.
    WorldEdit discard(GameObject& heldRoot);
    /// Frees every root of `scene`, built for it and never started (a dropped or trial build), with
    /// no calls, in time linear in its objects.
    void discardRoots(Scene& scene);
    /// Adds a behaviour of class `info`; its created and enabled calls run at once when its
    /// object is active and not held.
    Behaviour& addBehaviour(GameObject& object, const ClassInfo& info);
    template <class T>
    T& addBehaviour(GameObject& object) {
        return static_cast<T&>(addBehaviour(object, classOf<T>()));
    }
    /// Marks `object` and its descendants for destruction at the end of the frame.
    void destroy(GameObject& object);
    /// The object named by `id`, or nullptr once it is gone.
    GameObject* resolve(ObjectId id) const;
    /// The object at `path` from the root of the active scene, then of the surviving objects.
    GameObject* find(std::string_view path) const;
    /// The first active and enabled behaviour of exactly class T in the loaded scenes, or nullptr.
    template <class T>
    T* findFirst() const {
        return static_cast<T*>(findFirst(std::type_index(typeid(T))));
    }
    Behaviour* findFirst(std::type_index type) const;
    /// Moves root object `object` (or the root above it) to the scene that survives loads.
    void dontDestroyOnLoad(GameObject& object);
    /// Copies `objectTemplate` as `spawn` says and returns the copy. Every field is set before
    /// the copy's created calls: the template's, then whatever `prepare` sets on the held copy.
    /// Those calls run at once when the copy is active in the hierarchy; under a held parent it
    /// starts with the parent, and under one marked for destruction it goes with it, unstarted.
    /// Throws `ContentError` when the template is faulty.
    GameObject& instantiate(const ObjectTemplate& objectTemplate, const SpawnDef& spawn = {},
                            const std::function<void(GameObject& copy)>& prepare = {});

    // ---- scenes ----
    int sceneCount() const;
    std::string sceneName(int buildIndex) const;
    /// The build index of the scene called `name`, or -1.
    int buildIndexOf(std::string_view name) const;
    const Scene& activeScene() const { return *active_; }
    Scene& activeScene() { return *active_; }
    const Scene& persistentScene() const { return persistent_; }
    /// Replaces the active scene at the end of this frame; false (and a logged error) when the
    /// index is out of range.
    bool loadScene(int buildIndex);
    bool loadScene(std::string_view name);
    /// Builds scene `buildIndex` over the coming frames and replaces the active scene once built.
    std::shared_ptr<AsyncLoad> loadSceneAsync(int buildIndex);
    /// Replaces the active scene now, for start-up and scripts between frames. Called while the
    /// engine is calling behaviours (a frame, an operation, a notice), it is deferred to the end of
    /// the frame like `loadScene`, so no running behaviour is freed under itself. Throws
    /// `std::out_of_range` for a build index outside the build list.
    WorldEdit loadSceneNow(int buildIndex);
    /// True while the engine is calling into behaviours (a frame, an operation or a notice).
    bool dispatching() const { return dispatchDepth_ > 0; }
    /// False from the moment a scene replaces the active one until the frame that runs its
    /// behaviours' first-frame calls; a picture drawn meanwhile would show the scene as its file
    /// has it, before its start-up (a panel that its start hides, say).
    bool activeSceneStarted() const { return activeSceneStarted_; }

    // ---- frame ----
    /// Runs one frame of `unscaledDeltaTime` seconds: input, first-frame and per-frame calls,
    /// sequences and scheduled calls, after-frame calls, destruction, then a pending load.
    /// Throws `ContentError` when a scene to load is faulty.
    void step(double unscaledDeltaTime);
    const Time& time() const { return time_; }
    /// Sets the time scale (negative values are taken as 0); it applies from the next frame.
    void setTimeScale(float scale);
    Random& random() { return random_; }
    VirtualInput& input() { return input_; }
    PrefStore& prefs() { return prefs_; }
    ClassRegistry& classes() { return classes_; }
    Scheduler& scheduler() { return scheduler_; }
    /// Makes `service` (a device or system owned elsewhere: audio, renderer, UI, physics) reachable
    /// through `service<T>()`; null withdraws it. Headless runs provide fewer services.
    template <class T>
    void provide(T* service) {
        if (service)
            services_[std::type_index(typeid(T))] = service;
        else
            services_.erase(std::type_index(typeid(T)));
    }
    /// The service of type T, or nullptr when none is provided (callers then do without it).
    template <class T>
    T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }
    /// Installs the system that runs fixed steps each frame (physics) between input and the
    /// behaviours' updates; null removes it. It gets the frame's scaled time.
    void setFixedStepper(std::function<void(double scaledDeltaTime)> stepper) { fixedStepper_ = std::move(stepper); }
    /// Tells every active behaviour that the application was paused or resumed.
    void notifyApplicationPaused(bool paused);
    /// Sends a press start or end to the behaviours of `object` (when it is active).
    void notifyPress(GameObject& object, bool started);
    /// Sends a trigger enter or exit naming `other` to the live behaviours of `object`, while it is
    /// active and not being destroyed; the physics layer calls it.
    void notifyTrigger(GameObject& object, Collider& other, bool entered);

    // ---- operations and messages ----
    /// Calls operation `op` of `behaviour` with `arg` converted to its type; false and a logged
    /// error when there is no such operation or the argument does not fit.
    bool call(Behaviour& behaviour, std::string_view op, const OpArg& arg = {});
    /// Calls `message` on every behaviour of `object` that has it, with `arg`. With
    /// `Receiver::Required`, finding none is a logged error. Returns whether any behaviour received
    /// it. `Message<OpArg>` is the form for names and arguments known only at run time.
    template <class A>
    bool sendMessage(GameObject& object, Message<A> message, const std::type_identity_t<A>& arg,
                     Receiver receiver = Receiver::Required) {
        return dispatchMessage(Reach::Object, object, message.name, toOpArg(arg), receiver);
    }
    bool sendMessage(GameObject& object, Message<> message, Receiver receiver = Receiver::Required) {
        return dispatchMessage(Reach::Object, object, message.name, {}, receiver);
    }
    /// The same on `object` and then each of its ancestors.
    template <class A>
    bool sendMessageUpwards(GameObject& object, Message<A> message, const std::type_identity_t<A>& arg,
                            Receiver receiver = Receiver::Required) {
        return dispatchMessage(Reach::Ancestors, object, message.name, toOpArg(arg), receiver);
    }
    bool sendMessageUpwards(GameObject& object, Message<> message, Receiver receiver = Receiver::Required) {
        return dispatchMessage(Reach::Ancestors, object, message.name, {}, receiver);
    }
    /// The same on `object` and all its active descendants, in tree order.
    template <class A>
    bool broadcastMessage(GameObject& object, Message<A> message, const std::type_identity_t<A>& arg,
                          Receiver receiver = Receiver::Required) {
        return dispatchMessage(Reach::Descendants, object, message.name, toOpArg(arg), receiver);
    }
    bool broadcastMessage(GameObject& object, Message<> message, Receiver receiver = Receiver::Required) {
        return dispatchMessage(Reach::Descendants, object, message.name, {}, receiver);
    }

    /// The class of C++ type T; a programming fault (std::logic_error) when it is not registered.
    template <class T>
    const ClassInfo& classOf() const {
        return classOf(std::type_index(typeid(T)));
    }
    const ClassInfo& classOf(std::type_index type) const;

private:
    friend class GameObject;
    friend class Behaviour;

    struct Slot {
        std::unique_ptr<GameObject> object;
        std::uint32_t generation = 0;  ///< 0 while the slot is free
    };

    GameObject& allocate(std::string name, GameObject* parent, Scene& scene);
    void hierarchyActivated(GameObject& object);
    void hierarchyDeactivated(GameObject& object);
    void enableBehaviour(Behaviour& b);
    void disableBehaviour(Behaviour& b);
    void behaviourEnabledChanged(Behaviour& b);
    void runStarts();
    void flushDestroyed();
    void freeTorn(const std::vector<GameObject*>& torn);
    void destroySubtree(GameObject& object);
    void unlink(GameObject& root);
    void free(GameObject& object);
    void swapInScene(std::unique_ptr<Scene> scene);
    void advanceLoad();
    void dropPendingLoad();
    /// Which objects a named message reaches.
    enum class Reach { Object, Ancestors, Descendants };
    bool dispatchMessage(Reach reach, GameObject& object, std::string_view op, const OpArg& arg, Receiver receiver);
    bool deliver(GameObject& object, std::string_view op, const OpArg& arg);
    bool callOperation(Behaviour& behaviour, const OperationInfo& info, const OpArg& arg);
    void forEachLoadedRoot(const std::function<void(GameObject&)>& f) const;

    /// Marks the engine as calling into behaviours while it lives; nests.
    class DispatchScope {
    public:
        explicit DispatchScope(Engine& engine) : engine_(engine) { ++engine_.dispatchDepth_; }
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;
        ~DispatchScope() { --engine_.dispatchDepth_; }

    private:
        Engine& engine_;
    };

    ClassRegistry& classes_;
    PrefStore& prefs_;
    SceneSource* scenes_;
    Random random_;
    VirtualInput input_;
    Time time_;
    Scheduler scheduler_;

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::uint64_t nextOrder_ = 1;

    Scene persistent_{"DontDestroyOnLoad", -1, {}};
    std::unique_ptr<Scene> active_;

    BehaviourList updates_;
    BehaviourList lateUpdates_;
    BehaviourList starts_;
    std::vector<Behaviour*> dueStarts_;  ///< the starts of one pass, kept so a frame allocates none
    std::unordered_map<std::type_index, ClassMembers> byType_;
    std::vector<ObjectRef> toDestroy_;
    // Buffers of the end-of-frame destruction, kept so a frame that removes objects allocates none.
    std::vector<ObjectRef> destroyBatch_;
    std::vector<GameObject*> tornObjects_;
    std::vector<GameObject*> tornTops_;
    std::vector<std::vector<GameObject*>*> leavingLists_;
    std::unordered_map<std::type_index, void*> services_;
    std::function<void(double)> fixedStepper_;

    struct PendingLoad {
        int buildIndex = -1;
        std::unique_ptr<Scene> scene;
        std::unique_ptr<SceneBuild> build;
        std::shared_ptr<AsyncLoad> async;  ///< null for a load at the end of this frame
    };
    std::unique_ptr<PendingLoad> pendingLoad_;
    int dispatchDepth_ = 0;
    bool activeSceneStarted_ = true;
};

}  // namespace sl
