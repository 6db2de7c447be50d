/*
 * Runs a player at the ball and settles what his touch does. MatchEvent hands out the chase target
 * when the ball rolls; update then steers the body each frame, and a collision changes the ball's
 * velocity and reports to the event. The body carries the physics while the child figure alone
 * turns and stretches, so a dive never shifts the collider.
 */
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
// World x and y, but the object's own z.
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

// Only drops the target; update zeroes the velocity on its next run, so callers that need him
// still at once do that themselves.
void FootballPlayer::stop() {
    ball = nullptr;
}

Ball* FootballPlayer::chaseTarget() const {
    return ball.get();
}

// reachT_ is left alone, so a second touch carries on from the present stretch instead of snapping
// back.
void FootballPlayer::reachFor(Vec2 at) {
    reaching_ = true;
    reachAge_ = 0;
    reachAt_ = at;
}

void FootballPlayer::clearReach() {
    reaching_ = false;
    reachT_ = 0;
    if (GameObject* figure = spriteRenderer ? spriteRenderer->gameObject() : nullptr) {
        // A sprite on the body itself is never posed: resetting its position would move the
        // player.
        if (figure != gameObject()) {
            figure->position = {0, 0, figure->position.z};
            figure->scale = 1;
        }
    }
}

float FootballPlayer::reachRadius() const {
    // The cast gives null for a missing or non-circular collider, and 0.3 world units stand in.
    auto* c = dynamic_cast<CircleCollider2D*>(collider_);
    float r = c ? c->radius * gameObject()->worldScale() : 0.3f;
    return r;
}

void FootballPlayer::pose(float dt) {
    GameObject* figure = spriteRenderer ? spriteRenderer->gameObject() : nullptr;
    if (!reaching_ || !figure || figure == gameObject()) return;
    reachAge_ += dt;
    // A ball that glanced off plays on: he gets up and runs after it.
    if (ball && reachAge_ > 0.6f) {
        clearReach();
        return;
    }
    reachT_ = std::min(1.0f, reachT_ + dt / kReachTime);
    // Fast at first, then slowing: at half of kReachTime reachT_ is 0.5 and ease 0.75, so a full
    // reach of 0.32 already shows 0.24.
    float ease = 1 - (1 - reachT_) * (1 - reachT_);
    Vec2 from = gameObject()->worldPosition();
    Vec2 towards = reachAt_ - from;
    float len = std::min(towards.length(), kReachLength);
    Vec2 offset = towards.normalized() * (len * ease);
    // The offset in the body's own axes: the figure is its child.
    float s = gameObject()->worldScale();
    Vec2 local = rotate(offset, -gameObject()->worldRotation()) * (s > 0 ? 1 / s : 1);
    figure->position = {local.x, local.y, figure->position.z};
    figure->scale = 1 + 0.18f * ease; // off the ground, nearer the eye
    float wanted = angleOf(towards);
    if (towards.length() > 1e-4f) figure->rotation += deltaAngle(figure->worldRotation(), wanted) * ease;
}

void FootballPlayer::update(float dt) {
    // Runs before the early return below, since a player who won the ball has no target left but
    // must still finish his stretch.
    pose(dt);
    Ball* b = ball.get();
    if (!b) {
        // Zeroed every frame, so a knock cannot leave a standing player drifting.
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
        // The share of the remaining turn taken this frame: speed 3 and dt 0.02 give 0.12. The cap
        // at 1 keeps a long frame from turning past the ball.
        float next = slerpAngle(now, wanted, std::min(dt * speed * 2.0f, 1.0f));
        // Rotation is local while now and next are world angles, so only their difference is
        // added.
        figure->rotation += next - now;
    }
}

void FootballPlayer::onCollisionEnter2D(const Collision2D& collision) {
    if (collision.tag != "Ball" || !collision.gameObject) return;
    Ball* b = collision.gameObject->getComponent<Ball>();
    // Touches count only while he is chasing and the event has no outcome yet; the first outcome
    // clears inPlay, so later contacts change nothing.
    if (!b || !ball || !b->inPlay) return;
    b->drag = {0, 0}; // the bend ends at the first touch
    Rigidbody2D* ballBody = b->body();
    MatchEvent* ev = MatchEvent::ev();
    if (teamMate) {
        if (b->circleCollider()) b->circleCollider()->setEnabled(false);
        if (ballBody) ballBody->setVelocity({0, 0});
        if (ev) ev->passCompleted();
        // passCompleted stops the event's players itself; this call also covers a touch with no
        // event running.
        stop();
        if (body_) body_->setVelocity({0, 0});
        return;
    }
    reachFor(collision.gameObject->worldPosition());
    Random& rnd = Random::get();
    Vec2 v = ballBody ? ballBody->velocity() : Vec2{};
    if (rnd.value() <= 0.25f) {
        // Glanced off: the ball keeps its speed in a random direction and this player is out
        // of the event's play.
        if (collider_) collider_->setEnabled(false);
        // Only the signs are drawn, one per axis: (2, -3) with draws 0.7 and 0.2 becomes (-2, 3).
        // The ball can also carry on unchanged.
        float vx = rnd.value() <= 0.5f ? std::abs(v.x) : -std::abs(v.x);
        float vy = rnd.value() <= 0.5f ? std::abs(v.y) : -std::abs(v.y);
        if (ballBody) ballBody->setVelocity({vx, vy});
        // inPlay stays set, so others can still win the ball; the event just remembers him as the
        // last touch in case it goes out.
        if (ev) ev->ballGlanced(*this);
        return;
    }
    if (b->circleCollider()) b->circleCollider()->setEnabled(false);
    // Turned straight back; once ballWon has named him the winner, the event's settleBall draws
    // the ball to him.
    if (ballBody) ballBody->setVelocity({-v.x, -v.y});
    if (ev) ev->ballWon(*this);
    stop();
    if (body_) body_->setVelocity({0, 0});
}
