#pragma once
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/UI.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct DrawList;

// Holds the registered scene builders and the running scene and runs frames.
// One frame: input (routed to the UI first), updates, physics, contacts, timed sequences,
// deferred destroys, a pending scene load, layout and the draw list.
class Engine {
public:
    using Builder = std::function<void(Scene&)>;
    static constexpr float kFrameTime = 1.0f / 30.0f;

    Engine();
    ~Engine();
    // The running engine, for the components that load scenes.
    static Engine* current();

    static void registerScene(const std::string& name, Builder builder);
    static bool hasScene(const std::string& name);
    // Every registered scene, by name.
    static std::vector<std::string> sceneNames();

    // Loads at the end of this frame (at once when called between frames or first).
    void loadScene(const std::string& name);
    void loadSceneNow(const std::string& name);
    Scene* scene() { return scene_.get(); }
    // How many scenes were loaded so far.
    int loads() const { return loads_; }

    // Runs one frame of dt seconds with the given input.
    void frame(const std::vector<InputEvent>& events, float dt = kFrameTime);
    // The drawing of the last frame and whether it differs from the one before.
    const DrawList& drawList() const;
    // Whether the drawing changed since the backend last took it; taking it clears the flag.
    bool drawChanged() const { return drawChanged_; }
    void drawTaken() { drawChanged_ = false; }

    // Forgets the current scene (its objects are destroyed).
    void unload();

    // How many frames to come would change nothing without input: 0 when something runs (see
    // Scene::wantsFrames) or is due soon, kQuietForever when nothing is pending at all. The
    // window waits that long for input instead of stepping an unchanged world, and then tells
    // skipFrames() how many frames it slept through.
    static constexpr int kQuietForever = 1 << 30;
    int quietFrames();
    void skipFrames(int frames);

    // Back keys that no screen took (the hub, or a screen that only goes forward); the
    // window program decides what that means on its device. Taking the count clears it.
    int takeUnhandledBacks() { return std::exchange(backsUnhandled_, 0); }

private:
    void route(const std::vector<InputEvent>& events);
    std::unique_ptr<Scene> scene_;
    std::string pendingScene_;
    std::unique_ptr<DrawList> draw_, previous_;
    bool drawChanged_ = true;
    bool stirred_ = true; // the last frame took input or drew something new
    int loads_ = 0;
    int backsUnhandled_ = 0;
    struct Press;
    std::unique_ptr<Press> press_;
    Ref<InputField> focused_;
};

// Loads a scene by name on the running engine, as game components do.
void loadScene(const std::string& name);
