#pragma once
#include "engine/Ref.h"

#include <vector>

class Screen;

// The one way screens come and go. Every change goes through the navigator of its scene:
// inside a frame it is queued and applied between frames (after the updates, timers and
// destroys, before layout and drawing), in the order asked, so a handler that hides one screen
// and shows the next never leaves a frame with neither or both. Outside a frame (tests setting
// up a situation) it applies at once.
//
// Two levels. show() and hide() switch one screen and keep the shown screens in the order
// they came up, so the back key reaches the one on top. The way is kept above them: push()
// brings a screen up over the ones it covers (every shown screen but the overlays, or none
// when it is an overlay itself), pop() takes the top one away and brings back what it
// covered, replace() puts another in its place on the way, root() starts the way afresh.
// A screen that hides itself and shows the next one by hand (the match and the mini-game take
// turns) hands its place on the way to it, so a later pop still finds what lay under both.
//
// Between frames every shown screen that views some data (Screen::viewStamp) and has not seen
// its latest change rebuilds itself, so no screen repaints another.
class Navigator {
public:
    void show(Screen& s) { request(s, true); }
    void hide(Screen& s) { request(s, false); }

    // `s` rebuilds (its Show) and comes up over the screens it covers. A screen already on the
    // way is gone back to: the steps above it leave.
    void push(Screen& s);
    // The top of the way goes and what it covered comes back. False on the way's first
    // screen, or when `from` is given and is not the top.
    bool pop(const Screen* from = nullptr);
    // `to` takes the place of `from` on the way: it covers what `from` covered and whatever
    // else is shown. `from` need not be on the way (it is hidden all the same).
    void replace(Screen& from, Screen& to);
    // Every screen of the way goes; `s` is the first of a new one.
    void root(Screen& s);
    // Every screen of the way goes, and no way is left (what comes next is no screen).
    void clear();

    // The back key: the top screen's back or cancel action (by default a pop). False when
    // the top screen has none (the first screen, or one that can only go forward) or nothing
    // is shown.
    bool back();

    // The screen that is shown last and still on show; null when none.
    Screen* top() const;
    // Whether the screen is shown once the queued changes are applied.
    bool willBeShown(const Screen& s) const;
    // The way from its first screen to its top; each step lists the screens it covers.
    struct Step {
        Ref<Screen> screen;
        std::vector<Ref<Screen>> covered;
    };
    const std::vector<Step>& way() const { return way_; }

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
    // Shown once the queue is applied, in the order they came up.
    std::vector<Screen*> showing() const;
    // Hides the shown screens that `s` covers and returns them.
    std::vector<Ref<Screen>> coverFor(const Screen& s);
    Step* stepOf(const Screen& s);
    void forget(const Screen& s);
    void refreshStale();

    std::vector<Change> queue_;
    std::vector<Ref<Screen>> shown_; // bottom first
    std::vector<Step> way_;          // first first
    bool deferred_ = false;
    // Inside push, pop, replace or root: their own shows hand no place on.
    bool busy_ = false;
    struct Busy {
        bool& flag;
        bool was;
        explicit Busy(bool& f) : flag(f), was(f) { flag = true; }
        ~Busy() { flag = was; }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
    };
};
