#include "engine/Navigator.h"

#include "engine/Scene.h"
#include "engine/Screen.h"

#include <algorithm>

void Navigator::request(Screen& s, bool show) {
    if (deferred_)
        queue_.push_back({&s, show});
    else
        applyOne(s, show);
}

void Navigator::applyOne(Screen& s, bool show) {
    const bool was = s.handlesOn();
    s.switchHandles(show);
    if (was != show && s.layer_) {
        s.layer_->fadeStart = s.scene() ? s.scene()->time() : 0;
        s.layer_->fadingIn = show;
    }
    std::erase_if(shown_, [&](const Ref<Screen>& r) { return !r || r.get() == &s; });
    if (show) shown_.push_back(&s);
}

void Navigator::apply() {
    // A change may queue more (a screen's handler); those are applied in the same pass.
    for (size_t i = 0; i < queue_.size(); ++i)
        if (Screen* s = queue_[i].screen.get()) applyOne(*s, queue_[i].show);
    queue_.clear();
}

Screen* Navigator::top() const {
    for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
        Screen* s = it->get();
        if (s && s->handlesOn() && s->gameObject()->activeInHierarchy()) return s;
    }
    return nullptr;
}

bool Navigator::willBeShown(const Screen& s) const {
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

void Screen::scrollToTop() {
    gameObject()->visit([](GameObject& o) {
        if (auto* sv = o.getComponent<ScrollView>()) sv->scrollTo(0);
    });
}
