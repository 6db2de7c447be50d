/*
 * Turns each show or hide into a switch of a screen's handles, at once or, while changes are
 * deferred, through a queue that apply() empties. The way sits above that as a stack: push, pop,
 * replace and root edit its steps and otherwise work through plain shows and hides. Because the
 * handles lag behind the queue, covering is decided by willBeShown() and showing(), which count
 * the queued changes in, while top() reads the handles as they are now. Screen's navigating
 * methods forward to the navigator of their scene.
 */
#include "engine/Navigator.h"

#include "engine/Scene.h"
#include "engine/Screen.h"

#include <algorithm>

void Navigator::request(Screen& s, bool show) {
    // A screen that hid itself and shows the next by hand hands its place on the way on.
    if (show && !busy_ && !s.isOverlay() && !stepOf(s) && !way_.empty()) {
        Step& topStep = way_.back();
        Screen* was = topStep.screen.get();
        // The step keeps its covered list. With A on the way and B covering it, hiding B and then
        // showing C turns the second step into C covering A, so a pop brings A back. The hide has
        // to be asked first: while B will still be shown, C gets no step.
        if (!was || !willBeShown(*was)) topStep.screen = &s;
    }
    if (deferred_) {
        queue_.push_back({&s, show});
    } else {
        applyOne(s, show);
        refreshStale();
    }
}

void Navigator::applyOne(Screen& s, bool show) {
    const bool was = s.handlesOn();
    s.switchHandles(show);
    // Only a real change starts a fade, so showing a shown screen again does not replay it.
    if (was != show && s.layer_) {
        s.layer_->fadeStart = s.scene() ? s.scene()->time() : 0;
        s.layer_->fadingIn = show;
    }
    // Removing before adding moves a screen that is shown again to the top, without a duplicate.
    std::erase_if(shown_, [&](const Ref<Screen>& r) { return !r || r.get() == &s; });
    if (show) shown_.push_back(&s);
}

void Navigator::apply() {
    // A change may queue more (a screen's handler); those are applied in the same pass.
    for (size_t i = 0; i < queue_.size(); ++i)
        if (Screen* s = queue_[i].screen.get()) applyOne(*s, queue_[i].show);
    queue_.clear();
    refreshStale();
}

void Navigator::refreshStale() {
    // By index: a rebuild outside a frame may show or hide screens as it goes.
    for (size_t i = 0; i < shown_.size(); ++i)
        if (Screen* s = shown_[i].get(); s && s->viewStamp() != s->seenStamp_) s->refresh();
}

// Shown [A, B] with hide B and show C queued gives [A, C]; a screen found in both lists is taken
// once.
std::vector<Screen*> Navigator::showing() const {
    std::vector<Screen*> out;
    auto add = [&](Screen* s) {
        if (s && willBeShown(*s) && std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
    };
    for (const Ref<Screen>& r : shown_)
        add(r.get());
    for (const Change& c : queue_)
        add(c.screen.get());
    return out;
}

std::vector<Ref<Screen>> Navigator::coverFor(const Screen& s) {
    std::vector<Ref<Screen>> covered;
    if (s.isOverlay()) return covered;
    for (Screen* o : showing()) {
        if (o == &s || o->isOverlay()) continue;
        covered.emplace_back(o);
        hide(*o);
    }
    return covered;
}

Navigator::Step* Navigator::stepOf(const Screen& s) {
    for (Step& step : way_)
        if (step.screen.get() == &s) return &step;
    return nullptr;
}

void Navigator::forget(const Screen& s) {
    std::erase_if(way_, [&](const Step& step) { return !step.screen || step.screen.get() == &s; });
}

void Navigator::push(Screen& s) {
    Busy busy(busy_);
    // Already on the way: going there is going back to it.
    if (stepOf(s)) {
        // Each step above is undone like a pop. With A, B, C on the way, push(A) hides C, shows B,
        // then hides B; A itself is left to the Show() below.
        while (way_.size() > 1 && way_.back().screen.get() != &s) {
            Step top = way_.back();
            way_.pop_back();
            if (Screen* o = top.screen.get()) hide(*o);
            for (const Ref<Screen>& c : top.covered)
                if (Screen* o = c.get(); o && o != &s) show(*o);
        }
        s.Show();
        return;
    }
    std::vector<Ref<Screen>> covered = coverFor(s);
    way_.push_back({&s, std::move(covered)});
    s.Show();
}

bool Navigator::pop(const Screen* from) {
    if (way_.size() < 2) return false;
    Step top = way_.back();
    if (from && top.screen.get() != from) return false;
    Busy busy(busy_);
    way_.pop_back();
    if (Screen* s = top.screen.get()) hide(*s);
    for (const Ref<Screen>& c : top.covered)
        if (Screen* s = c.get()) show(*s);
    return true;
}

void Navigator::replace(Screen& from, Screen& to) {
    Busy busy(busy_);
    std::vector<Ref<Screen>> covered;
    // Copied, because forget() erases the step this points to.
    if (Step* step = stepOf(from)) covered = step->covered;
    forget(from);
    // Hidden before coverFor() runs, or `from` would still count as shown and be covered by `to`.
    hide(from);
    for (Ref<Screen>& c : coverFor(to))
        covered.push_back(std::move(c));
    if (Step* old = stepOf(to)) covered.insert(covered.begin(), old->covered.begin(), old->covered.end());
    forget(to);
    // What `to` covers must not come back with it.
    std::erase_if(covered, [&](const Ref<Screen>& c) { return !c || c.get() == &to; });
    way_.push_back({&to, std::move(covered)});
    to.Show();
}

void Navigator::root(Screen& s) {
    Busy busy(busy_);
    for (Screen* o : showing())
        if (o != &s && !o->isOverlay()) hide(*o);
    // The first loop spares overlays, but one that was pushed onto the way has to leave with it.
    for (const Step& step : way_)
        if (Screen* o = step.screen.get(); o && o != &s) hide(*o);
    way_.clear();
    way_.push_back({&s, {}});
    s.Show();
}

void Navigator::clear() {
    Busy busy(busy_);
    for (Screen* o : showing())
        if (!o->isOverlay()) hide(*o);
    for (const Step& step : way_)
        if (Screen* o = step.screen.get()) hide(*o);
    way_.clear();
}

Screen* Navigator::top() const {
    for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
        Screen* s = it->get();
        if (s && s->handlesOn() && s->gameObject()->activeInHierarchy()) return s;
    }
    return nullptr;
}

bool Navigator::willBeShown(const Screen& s) const {
    // The latest queued change for a screen decides, so the search runs from the back.
    for (auto it = queue_.rbegin(); it != queue_.rend(); ++it)
        if (it->screen.get() == &s) return it->show;
    return s.handlesOn();
}

bool Navigator::back() {
    Screen* s = top();
    return s && s->onBack();
}

bool Screen::isShown() const {
    Scene* sc = scene();
    return sc ? sc->navigator().willBeShown(*this) : handlesOn();
}

void Screen::setShown(bool on) {
    if (Scene* sc = scene())
        on ? sc->navigator().show(*this) : sc->navigator().hide(*this);
    else
        switchHandles(on);
}

bool Screen::onBack() {
    Scene* sc = scene();
    return sc && sc->navigator().pop(this);
}

void Screen::refresh() {
    generateView();
    // Read after the build, so a change made while building counts as seen and causes no second
    // rebuild.
    seenStamp_ = viewStamp();
}

void Screen::open(Screen& next) {
    if (Scene* sc = scene())
        sc->navigator().push(next);
    else
        next.Show();
}

bool Screen::goBack() {
    Scene* sc = scene();
    if (!sc) {
        Hide();
        return true;
    }
    return sc->navigator().pop(this);
}

void Screen::replaceWith(Screen& next) {
    if (Scene* sc = scene()) {
        sc->navigator().replace(*this, next);
    } else {
        Hide();
        next.Show();
    }
}

void Screen::scrollToTop() {
    gameObject()->visit([](GameObject& o) {
        if (auto* sv = o.getComponent<ScrollView>()) sv->scrollTo(0);
    });
}
