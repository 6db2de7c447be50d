/*
 * Keeps the last posted text in one string shared by the whole program and shows it on the notice
 * that claimed the shared instance, if there is one.
 */
#include "engine/Notice.h"

#include "engine/Scene.h"
#include "engine/Wiring.h"

namespace {
std::string& last() {
    static std::string s;
    return s;
}
} // namespace

void Notice::wire(Wiring& w) const {
    w("noticeText", noticeText);
}

Notice* Notice::current() {
    return SharedInstance<Notice>::get();
}

void Notice::post(const std::string& message) {
    last() = message;
    if (Notice* n = current()) n->show(message);
}

const std::string& Notice::lastPosted() {
    return last();
}

void Notice::awake() {
    // When the claim fails, layer_ stays null and shown() reports false for this notice.
    if (!SharedInstance<Notice>::claim(this)) return;
    layer_ = gameObject()->getComponent<Layer>();
    if (layer_) layer_->drawn = layer_->touchable = false;
}

void Notice::show(const std::string& message) {
    noticeText->text = message;
    if (layer_) layer_->drawn = layer_->touchable = true;
    // Nothing cancels a timed step, so each one checks that its message is still the one shown.
    const long seq = ++shownSeq_;
    Ref<Notice> self(this);
    if (Scene* s = scene())
        s->after(seconds, [self, seq] {
            if (self && self->shownSeq_ == seq) self->dismiss();
        });
}

void Notice::dismiss() {
    // Retires the pending timer too: a first message tapped away raises the number to 2, so its
    // timed step, holding 1, does nothing.
    ++shownSeq_;
    if (layer_) layer_->drawn = layer_->touchable = false;
}

bool Notice::shown() const {
    return layer_ && layer_->drawn && gameObject()->activeInHierarchy();
}
