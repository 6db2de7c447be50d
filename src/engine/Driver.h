#pragma once
#include "engine/Engine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Runs the real game headless and drives it by object paths, the way a user taps. The
// scenario runner and the scene tests both stand on it.
//
// A path is names joined by '/'; each name stands somewhere below the one before it.
// `name[k]` is the k-th of same-named siblings, `*[k]` the k-th active direct child (0-based).
// Where several objects match, the first visible one in tree order counts.
class Driver {
public:
    // Sets the data directory and seeds the generator; loads nothing yet. A headless run opens
    // no browser: a web address the game opens is only recorded (Platform::lastOpenedURL).
    Driver(const std::string& dataDir, uint64_t seed, std::string startScene = "Startup");
    ~Driver();

    // Loads the start scene and runs one frame.
    void start();
    // Closes the app and starts it again from the start scene with the same data directory.
    void restart();

    void frames(int n);
    void wait(float seconds);

    // Each answers false and fills `why` when the command cannot be carried out.
    bool tap(const std::string& path, std::string* why = nullptr);
    // Taps the button itself (press and release on its visible centre), one frame each.
    bool tapButton(Button& button, std::string* why = nullptr);
    bool type(const std::string& path, const std::string& text, std::string* why = nullptr);
    bool expect(const std::string& path, const std::string& text, std::string* why = nullptr);
    bool until(const std::string& path, float seconds, std::string* why = nullptr);
    void press(Vec2 p);
    void move(Vec2 p);
    void release(Vec2 p);
    // The back key (Escape, the phone's back button), one frame.
    void back();
    // The app comes to the front (true) or goes behind another app, one frame.
    void focus(bool gained);

    bool visible(const std::string& path);
    // The text of the visible label at path (or of the first match), empty when none.
    std::string text(const std::string& path);
    std::string dump();

    GameObject* find(const std::string& path);
    std::vector<GameObject*> findAll(const std::string& path);
    // The same lookups in any scene (the web page's hook asks the running game).
    static GameObject* findIn(Scene* scene, const std::string& path);
    static std::vector<GameObject*> findAllIn(Scene* scene, const std::string& path);
    // The part of the object's rectangle that shows through the scroll views it sits in,
    // in reference pixels: where a tap lands.
    static Rect tapRect(const GameObject& obj);
    // The full path of an object from the scene's top, with [k] where siblings share a name.
    static std::string pathOf(const GameObject& obj);

    // Run at every restart, for what a real restart of the app would start afresh.
    static void onRestart(std::function<void()> fn);

    // A player that plays by itself (a bot): asked before every frame that carries no input
    // of its own (frames, wait, until), it answers that frame's pointer events, usually none.
    // An empty function switches it off.
    using Autopilot = std::function<std::vector<InputEvent>(Driver&)>;
    void setAutopilot(Autopilot fn) { autopilot_ = std::move(fn); }
    bool hasAutopilot() const { return static_cast<bool>(autopilot_); }

    Engine& engine() { return *engine_; }
    Scene* scene() { return engine_->scene(); }
    const std::string& startScene() const { return startScene_; }

private:
    void frameWith(const std::vector<InputEvent>& events);
    std::unique_ptr<Engine> engine_;
    Autopilot autopilot_;
    std::string startScene_;
};
