#include "minigame/FootballPlayer.h"

#include "engine/Random.h"
#include "engine/Rotation.h"
#include "minigame/Ball.h"
#include "minigame/Intercept.h"
#include "minigame/Links.h"
#include "minigame/MatchEvent.h"

#include <algorithm>
#include <cmath>

namespace {
Vec3 place(const GameObject& o) {
    Vec2 w = o.worldPosition();
    return {w.x, w.y, o.position.z};
}
} // namespace

void FootballPlayer::awake() {
    body_ = gameObject()->getComponent<Rigidbody2D>();
    collider_ = gameObject()->getComponent<Collider2D>();
    minigame_links::relink(spriteRenderer, *gameObject());
    if (!spriteRenderer) spriteRenderer = gameObject()->getComponentInChildren<SpriteRenderer>();
}

void FootballPlayer::moveTowards(Ball* target, float newSpeed) {
    ball = target;
    speed = newSpeed;
}

void FootballPlayer::stop() {
    ball = nullptr;
}

Ball* FootballPlayer::chaseTarget() const {
    return ball.get();
}

void FootballPlayer::update(float dt) {
    Ball* b = ball.get();
    if (!b) {
        if (body_) body_->setVelocity({0, 0});
        return;
    }
    Vec3 P = place(*b->gameObject());
    Vec2 bv = b->body() ? b->body()->velocity() : Vec2{};
    Vec3 V{bv.x, bv.y, 0};
    Vec3 I = place(*gameObject());
    Vec3 course = CalculateInterceptCourse(P, V, I, speed);
    Vec2 velocity;
    if (course == Vec3{})
        velocity = (P.xy() - I.xy()).normalized() * speed; // no meeting possible: run at the ball
    else
        velocity = course.xy();
    if (body_) body_->setVelocity(velocity);

    // Face the ball; faster players turn faster.
    if (GameObject* figure = spriteRenderer ? spriteRenderer->gameObject() : nullptr) {
        float wanted = std::atan2(P.y - I.y, P.x - I.x) * kRad2Deg;
        float now = figure->worldRotation();
        float next = slerpAngle(now, wanted, std::min(dt * speed * 2.0f, 1.0f));
        figure->rotation += next - now;
    }
}

void FootballPlayer::onCollisionEnter2D(const Collision2D& collision) {
    if (collision.tag != "Ball" || !collision.gameObject) return;
    Ball* b = collision.gameObject->getComponent<Ball>();
    if (!b || !ball || !b->inPlay) return;
    b->drag = {0, 0}; // the bend ends at the first touch
    Rigidbody2D* ballBody = b->body();
    MatchEvent* ev = MatchEvent::ev();
    if (teamMate) {
        if (b->circleCollider()) b->circleCollider()->setEnabled(false);
        if (ballBody) ballBody->setVelocity({0, 0});
        if (ev) ev->passCompleted();
        stop();
        if (body_) body_->setVelocity({0, 0});
        return;
    }
    Random& rnd = Random::get();
    Vec2 v = ballBody ? ballBody->velocity() : Vec2{};
    if (rnd.value() <= 0.25f) {
        // Glanced off: the ball keeps its speed in a random direction and this player is out
        // of the event's play.
        if (collider_) collider_->setEnabled(false);
        float vx = rnd.value() <= 0.5f ? std::abs(v.x) : -std::abs(v.x);
        float vy = rnd.value() <= 0.5f ? std::abs(v.y) : -std::abs(v.y);
        if (ballBody) ballBody->setVelocity({vx, vy});
        return;
    }
    if (b->circleCollider()) b->circleCollider()->setEnabled(false);
    if (ballBody) ballBody->setVelocity({-v.x, -v.y});
    if (ev) ev->lostBall();
    stop();
    if (body_) body_->setVelocity({0, 0});
}
