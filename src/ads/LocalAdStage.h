#pragma once
#include "engine/GameObject.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the local ad services share: their clock, the one full-screen ad that can show at a
// time and the two banners, all drawn by the scene's AdOverlay. The overlay advances the
// clock every frame, so every event the services send arrives in a frame's update, on the
// main thread, never in the middle of a call the game made.
class LocalAdStage {
public:
    struct Config {
        float loadSeconds = 2;      // from a cache request (or the start) to an ad being ready
        float videoSeconds = 15;    // a video's length
        float expireSeconds = 0;    // a loaded ad goes stale after this long; 0: never
        bool offline = false;       // every load fails, as on a phone without network
        bool precacheFirst = false; // the first ad of a kind after a start is only pre-cached
    };

    // What fills the overlay.
    struct FullScreen {
        enum class Kind { Interstitial, Video } kind = Kind::Interstitial;
        const void* owner = nullptr;
        std::string source; // what the runner's state calls it: "interstitial", "rewardedVideo", ...
        std::string tag, title, body;
        std::string countdown;  // a video's countdown, before the seconds: "Reward in "
        std::string endText;    // a video's line once it ran to its end
        std::string closeEarly; // the close button's caption before the end
        float length = 0;
        std::function<void()> onEnd;
        std::function<void(bool ranToEnd)> onClose;
        std::function<void()> onClick;
    };
    struct Banner {
        bool shown = false;
        float y = 0; // top edge in reference pixels (the view only)
        std::string text;
        std::function<void()> onClick;
    };

    explicit LocalAdStage(Config config);
    ~LocalAdStage();
    LocalAdStage(const LocalAdStage&) = delete;
    LocalAdStage& operator=(const LocalAdStage&) = delete;
    // The stage the scene's overlay advances; null when no local service is installed. Whoever
    // installs the local services makes their stage the current one; it stops being current
    // when it goes.
    static LocalAdStage* current();
    static void makeCurrent(LocalAdStage* stage);

    const Config& config() const { return config_; }
    float now() const { return now_; }
    // Runs the tasks that are due, in the order they were asked for; tasks they add wait for
    // the next tick. Advances a showing video.
    void tick(float dt);
    void after(const void* owner, float seconds, std::function<void()> fn);
    // Drops the owner's waiting tasks (a service that starts again).
    void forget(const void* owner);

    // An overlay is in the scene and nothing covers it yet.
    bool canPresent() const;
    bool overlayPresent() const;
    bool present(FullScreen show);
    const FullScreen* showing() const { return showing_ ? &*showing_ : nullptr; }
    float secondsLeft() const { return left_; }
    // Whether the clock still has work: a task waits, or a video plays.
    bool busy() const {
        return !tasks_.empty() || (showing_ && showing_->kind == FullScreen::Kind::Video && !ended_);
    }
    bool ranToEnd() const { return ended_; }
    // From the overlay's buttons.
    void closeShowing();
    void clickShowing();
    // Drops the owner's full-screen ad without its events (the service started again).
    void drop(const void* owner);
    // The scene with the overlay went away, and the full-screen ad with it.
    void overlayGone();

    Banner strip; // across the bottom of the screen
    Banner view;  // at a height the game chooses

private:
    struct Task {
        float at;
        long seq;
        const void* owner;
        std::function<void()> fn;
    };
    Config config_;
    float now_ = 0;
    long seq_ = 0;
    std::vector<Task> tasks_;
    std::optional<FullScreen> showing_;
    float left_ = 0;
    bool ended_ = false;
};

// A listener the services call later: when it is a scene component, the call is skipped
// once the component is gone, instead of reaching freed memory.
template <class T> class HeldListener {
public:
    void set(T* l) {
        p_ = l;
        watched_ = false;
        life_.reset();
        if (auto* lt = dynamic_cast<Lifetime*>(l)) {
            life_ = lt->lifeToken();
            watched_ = true;
        }
    }
    T* get() const { return watched_ && life_.expired() ? nullptr : p_; }

private:
    T* p_ = nullptr;
    std::weak_ptr<int> life_;
    bool watched_ = false;
};
