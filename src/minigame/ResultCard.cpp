#include "minigame/ResultCard.h"

#include "engine/Camera.h"
#include "minigame/Ball.h"
#include "minigame/FootballPlayer.h"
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
    // A card the layout did not give a fixed size stays where the layout put it.
    if (size_.x <= 0 || size_.y <= 0) return;
    // Of the two places, top and bottom, the one that covers less of the play: the ball
    // counts most, then where the outcome came, then each player and the goal. Even: away
    // from the ball.
    Camera* cam = Camera::main();
    GameObject* parent = gameObject()->parent();
    Rect area = parent ? UISystem::rectOf(*parent) : Rect{0, 0, kRefWidth, kRefHeight};
    auto slot = [&](bool top) {
        float y = top ? area.y + topMargin : area.y + area.h - bottomMargin - size_.y;
        const float pad = 24;
        return Rect{area.x + (area.w - size_.x) / 2 - pad, y - pad, size_.x + 2 * pad, size_.y + 2 * pad};
    };
    Rect top = slot(true), bottom = slot(false);
    float coverTop = 0, coverBottom = 0;
    auto weigh = [&](Vec2 world, float weight) {
        if (!cam) return;
        Vec2 at = cam->worldToScreen(world);
        if (top.contains(at)) coverTop += weight;
        if (bottom.contains(at)) coverBottom += weight;
    };
    Ball* b = ev->ball.get();
    Vec2 ballAt =
        b && b->gameObject()->activeInHierarchy() ? b->gameObject()->worldPosition() : ev->outcomeAt();
    weigh(ballAt, 4);
    weigh(ev->outcomeAt(), 2);
    for (const auto& p : ev->players)
        if (p && p->gameObject()->activeInHierarchy()) weigh(p->gameObject()->worldPosition(), 1);
    if (ev->player && ev->player->gameObject()->activeInHierarchy())
        weigh(ev->player->gameObject()->worldPosition(), 1);
    if (ev->goalNet && ev->goalNet->activeInHierarchy()) weigh(ev->goalNet->worldPosition(), 1);
    if (coverTop != coverBottom) {
        atTop_ = coverTop < coverBottom;
    } else {
        float ballY = cam ? cam->worldToScreen(ballAt).y : 0;
        atTop_ = ballY > area.y + area.h / 2;
    }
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
