#pragma once
#include "engine/GameObject.h"
#include "engine/Navigator.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class PhysicsWorld;

// One loaded scene: its object tree, its timed sequences and its physics world.
// A frame runs, in this order: updates, physics step, contact and trigger callbacks, due
// timed sequences, deferred destroys. (Input comes before and drawing after, in Engine.)
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // The invisible root; the scene's top-level objects are its children.
    GameObject& root() { return *root_; }
    const GameObject& root() const { return *root_; }
    GameObject* add(std::string objectName) { return root_->addChild(std::move(objectName)); }
    GameObject* find(std::string_view name) const { return root_->find(name); }

    // Awakes every component not yet awoken; a layout calls it once it has built the scene.
    void awakeAll();

    // Runs `fn` once, `seconds` of scene time from now. Nothing cancels it; it goes with
    // the scene.
    void after(float seconds, std::function<void()> fn);
    // Seconds of scene time since the scene was loaded.
    float time() const { return time_; }
    int frameCount() const { return frames_; }

    // How the scene's screens come and go.
    Navigator& navigator() { return navigator_; }

    // Created the first time it is asked for.
    PhysicsWorld& physics();
    bool hasPhysics() const { return physics_ != nullptr; }

    // One frame without input and drawing.
    void step(float dt);
    // Tells every active component that the app gained or lost the focus.
    void applicationFocus(bool focused);
    // Starts every active component not started yet, as the next step would before its updates:
    // a scene loaded at the end of a frame starts in that frame, so its first drawing is whole.
    void startAll();

    // Whether a step could change anything by itself: a component with an update of its own
    // wants frames (see Component::wantsFrames), or bodies of active objects still move.
    bool wantsFrames();
    // Steps until the next timed sequence is due: 1 when it runs in the next step, 0 when none
    // is pending.
    int framesToNextTimer(float dt) const;
    // Moves the scene clock over frames in which nothing ran (the window slept), never past a
    // pending timer's due time, so it still fires in the step that reaches it.
    void skipFrames(int frames, float dt);

    // Internal: queue an object to be destroyed at the end of the frame.
    void queueDestroy(GameObject* obj);
    void flushDestroys();
    // Internal: a component of an object in this scene came in after awakeAll.
    void adopt(Component& c);

private:
    struct Timed {
        float at;
        long seq;
        std::function<void()> fn;
    };
    void runUpdates(float dt);
    void runTimers();
    // The awoken components, in tree order, that are still to start or have an update.
    std::vector<Ref<Component>> live();
    void startEach(const std::vector<Ref<Component>>& live);

    std::string name_;
    std::unique_ptr<GameObject> root_;
    std::unique_ptr<PhysicsWorld> physics_;
    Navigator navigator_;
    std::vector<Timed> timers_;
    std::vector<GameObject*> doomed_;
    // Components that may run in a frame (not started yet, or with an update of their own), in
    // tree order; collected again whenever a component comes in.
    std::vector<Ref<Component>> runners_;
    bool runnersStale_ = true;
    long timerSeq_ = 0;
    float time_ = 0;
    int frames_ = 0;
    bool built_ = false;
};
