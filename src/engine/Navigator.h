#pragma once
#include "engine/Ref.h"

#include <vector>

class Screen;

// The one way screens come and go. Every Show and Hide goes through the navigator of its
// scene: inside a frame the change is queued and applied between frames (after the updates,
// timers and destroys, before layout and drawing), in the order asked, so a handler that hides
// one screen and shows the next never leaves a frame with neither or both. Outside a frame
// (tests setting up a situation) it applies at once. It keeps the shown screens in the order
// they came up, so the back key reaches the one on top.
class Navigator {
public:
    void show(Screen& s) { request(s, true); }
    void hide(Screen& s) { request(s, false); }
    // Hides `from` and shows `to`, as one step.
    void replace(Screen& from, Screen& to) {
        hide(from);
        show(to);
    }
    // The back key: the top screen's back or cancel action. False when the top screen has
    // none (the hub, or a screen that can only go forward) or nothing is shown.
    bool back();

    // The screen that is shown last and still on show; null when none.
    Screen* top() const;
    // Whether the screen is shown once the queued changes are applied.
    bool willBeShown(const Screen& s) const;

    // The engine defers changes while it runs a frame and applies them at its end.
    void setDeferred(bool on) { deferred_ = on; }
    void apply();

private:
    struct Change {
        Ref<Screen> screen;
        bool show;
    };
    void request(Screen& s, bool show);
    void applyOne(Screen& s, bool show);

    std::vector<Change> queue_;
    std::vector<Ref<Screen>> shown_; // bottom first
    bool deferred_ = false;
};
