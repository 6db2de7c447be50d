#include "minigame/ResultCard.h"

#include "engine/Camera.h"
#include "minigame/MatchEvent.h"

void ResultCard::awake() {
    const GameObject::RectTransform& r = gameObject()->rect;
    // The layout gives the card a fixed size (equal anchors); that size is kept.
    size_ = r.offsetMax - r.offsetMin;
}

void ResultCard::update(float) {
    MatchEvent* ev = MatchEvent::ev();
    if (ev && ev->serial() != placedFor_) place();
}

void ResultCard::place() {
    MatchEvent* ev = MatchEvent::ev();
    if (!ev) return;
    placedFor_ = ev->serial();
    if (const MatchEvent::OutcomeText* t = ev->textFor(ev->outcome(), ev->type())) {
        if (titleText) titleText->text = t->title;
        if (lineText) lineText->text = t->line;
    }
    // The ball above the middle of the view: the card goes to the bottom, and the other way.
    Camera* cam = Camera::main();
    float ballY = cam ? cam->worldToScreen(ev->outcomeAt()).y : 0;
    float middle = cam ? cam->worldToScreen(cam->gameObject()->worldPosition()).y : 0;
    atTop_ = ballY > middle;
    GameObject::RectTransform& r = gameObject()->rect;
    if (atTop_) {
        r.anchorMin = r.anchorMax = {0.5f, 0};
        r.offsetMin = {-size_.x / 2, topMargin};
        r.offsetMax = {size_.x / 2, topMargin + size_.y};
    } else {
        r.anchorMin = r.anchorMax = {0.5f, 1};
        r.offsetMin = {-size_.x / 2, -bottomMargin - size_.y};
        r.offsetMax = {size_.x / 2, -bottomMargin};
    }
}
