#include "minigame/Ball.h"

#include "core/Game.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Rotation.h"
#include "engine/Wiring.h"
#include "minigame/Links.h"
#include "minigame/MatchEvent.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kCurveSpeed = 0.087f; // local units per second
constexpr float kCurveSwing = 0.058f; // the marker swings between +kCurveSwing and -kCurveSwing
constexpr float kPowerDivisor = 2000;
constexpr float kCurveDivisor = 1.5f;
// The trained level whose full-power kick bends by the plain push; faster kicks get more.
constexpr float kBendLevel = 23;

Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep) {
    Vec3 d = to - from;
    float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (len <= maxStep || len == 0) return to;
    return from + d * (maxStep / len);
}

float distance3(Vec3 a, Vec3 b) {
    Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// A press that landed on a control of a touchable layer belongs to the UI, not to the ball.
bool pressedOnPitch() {
    return Input::pointerDown() && !Input::pointerOverUI();
}

void show(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}
} // namespace

void Ball::wire(Wiring& w) const {
    w("game", game);
}

void Ball::awake() {
    body_ = gameObject()->getComponent<Rigidbody2D>();
    collider_ = gameObject()->getComponent<CircleCollider2D>();
    // A copy of the ball template takes its own arrow and marker, not the template's.
    minigame_links::relink(pivot, *gameObject());
    minigame_links::relink(arrow, *gameObject());
    minigame_links::relink(curveArrowPivot, *gameObject());
    minigame_links::relink(curveArrow, *gameObject());
    minigame_links::relink(pullGuide, *gameObject());
    minigame_links::relink(curvePreview, *gameObject());
}

void Ball::update(float dt) {
    // 1. Flight: the push is added once per frame, at the game's fixed frame rate.
    if (moving) {
        if (body_) body_->setVelocity(body_->velocity() + drag);
        return;
    }

    // 2. Curve choice: the marker swings until the press that launches.
    if (waitForCurveClick) {
        show(curveArrowPivot, true);
        if (GameObject* marker = curveArrow.get()) {
            Vec3 next = moveTowards(marker->position, curveTarget, curveAnimSpeed * dt);
            marker->position = {0, next.y, 0};
            if (distance3(marker->position, curveTarget) <= 0.01f) curveTarget = {0, -curveTarget.y, 0};
        }
        if (pressedOnPitch())
            launch();
        else
            showCurvePreview();
        return;
    }

    Vec2 pointer = Input::pointerPosition();
    if (!dragging) {
        // 3. Resting: a press anywhere starts the pull.
        if (!pressedOnPitch()) return;
        dragging = true;
        shortPull = false;
        pullFraction = 0;
        dragStartVector = {pointer.x, pointer.y, 0};
        if (arrow) arrow->gameObject()->setActive(true);
        showPullGuide();
    } else {
        // 4. Aiming: from the finger towards the ball; the pull's length sets the tint.
        Camera* cam = Camera::main();
        Vec2 finger = cam ? cam->screenToWorld(pointer) : pointer;
        Vec2 d = gameObject()->worldPosition() - finger;
        float theta = std::atan2(d.y, d.x) * kRad2Deg;
        float pull = Vec2::distance(dragStartVector.xy(), pointer);
        float t = maxDistance > 0 ? std::min(pull, float(maxDistance)) / float(maxDistance) : 1.0f;
        if (arrow) arrow->color = {1, 1 - t, 1 - t, 1};
        pullFraction = t;
        if (auto* ring = pullGuide ? pullGuide->getComponent<SpriteRenderer>() : nullptr)
            ring->color = {1, 1 - t, 1 - t, 0.55f + 0.4f * t};
        direction = {std::cos(theta * kDeg2Rad), std::sin(theta * kDeg2Rad), 0};
        if (pivot) pivot->rotation = theta;
        if (curveArrowPivot) curveArrowPivot->rotation = theta;
    }

    // 5. Release fixes direction and power.
    if (dragging && Input::pointerUp()) release();
}

void Ball::showPullGuide() {
    GameObject* g = pullGuide.get();
    Camera* cam = Camera::main();
    if (!g) return;
    if (!cam) {
        g->setActive(false);
        return;
    }
    // Centred where the finger went down, its edge at full power's distance.
    Vec2 centre = cam->screenToWorld(dragStartVector.xy());
    Vec2 edge = cam->screenToWorld(dragStartVector.xy() + Vec2{float(maxDistance), 0});
    GameObject* parent = g->parent();
    float ps = parent ? parent->worldScale() : 1;
    Vec2 local = centre - (parent ? parent->worldPosition() : Vec2{});
    if (parent) local = rotate(local, -parent->worldRotation()) * (1 / ps);
    g->position = {local.x, local.y, g->position.z};
    g->scale = Vec2::distance(centre, edge) / ps;
    if (auto* ring = g->getComponent<SpriteRenderer>()) ring->color = {1, 1, 1, 0.55f};
    g->setActive(true);
}

void Ball::release() {
    dragging = false;
    if (arrow) arrow->gameObject()->setActive(false);
    show(pullGuide, false);
    pullFraction = 0;
    if (Vec2::distance(dragStartVector.xy(), Input::pointerPosition()) < float(minDistance)) {
        // Too short to be meant: no kick, the ball waits for a real pull.
        shortPull = true;
        return;
    }
    curveAnimSpeed = kCurveSpeed;
    curveTarget = {0, kCurveSwing, 0};
    Vec2 pointer = Input::pointerPosition();
    float pull = Vec2::distance(dragStartVector.xy(), pointer);
    float p = std::min(pull, float(std::max(maxDistance, 0))) / kPowerDivisor;
    // The trained level alone: items and experience do not count on the pitch.
    int level = 0;
    if (game && game->player) {
        auto skill = type == Type::Pass ? Player::SkillName::PassingPower : Player::SkillName::ShootingPower;
        auto it = game->player->skills.find(skill);
        if (it != game->player->skills.end()) level = it->second.level;
    }
    direction = {p * direction.x * level, p * direction.y * level, 0};
    waitForCurveClick = true;
}

Vec2 Ball::pushFor(Vec2 markerWorld, float speed) const {
    // The ball bends away from the marker's side. The push is a change of velocity per frame,
    // and the sideways drift over a distance goes with push / speed^2: scaling by the square
    // of the speed above the reference keeps a fast shot's bend as clear as a starting one's.
    float reference = float(std::max(maxDistance, 0)) / kPowerDivisor * kBendLevel;
    float scale = reference > 0 && speed > reference ? (speed / reference) * (speed / reference) : 1.0f;
    return (gameObject()->worldPosition() - markerWorld) * (scale / kCurveDivisor);
}

Vec2 Ball::pushFor(Vec2 markerWorld) const {
    Vec2 v = direction.xy();
    return pushFor(markerWorld, std::sqrt(v.x * v.x + v.y * v.y));
}

void Ball::stepFlight(Vec2& position, Vec2& velocity, Vec2 push, float damping, float dt) {
    // The order of a frame: our update adds the push, then the physics step damps the velocity
    // (as Box2D does, by 1 / (1 + dt * damping)) and moves the body.
    velocity = velocity + push;
    velocity = velocity * (1.0f / (1.0f + dt * damping));
    position = position + velocity * dt;
}

std::vector<Vec2> Ball::flightPath(Vec2 from, Vec2 velocity, Vec2 push, float damping, float length,
                                   int frames) {
    std::vector<Vec2> points;
    flightPath(from, velocity, push, damping, length, frames, points);
    return points;
}

void Ball::flightPath(Vec2 from, Vec2 velocity, Vec2 push, float damping, float length, int frames,
                      std::vector<Vec2>& points) {
    points.clear();
    Vec2 p = from, v = velocity;
    float covered = 0;
    for (int f = 0; f < frames && covered < length; ++f) {
        Vec2 before = p;
        // The launch frame moves the ball before any push.
        stepFlight(p, v, f == 0 ? Vec2{} : push, damping, Engine::kFrameTime);
        covered += Vec2::distance(before, p);
        points.push_back(p);
    }
}

void Ball::showCurvePreview() {
    GameObject* holder = curvePreview.get();
    if (!holder) return;
    const auto& dots = holder->children();
    Vec2 from = gameObject()->worldPosition();
    Vec2 marker = curveArrow ? curveArrow->worldPosition() : from;
    float damping = body_ ? body_->linearDamping : 0;
    float spacing = std::max(previewSpacing, 0.05f);
    float length = spacing * float(dots.size());
    flightPath(from, direction.xy(), pushFor(marker), damping, length, 90, previewPath_);
    // A dot every `spacing` along the path, between the frames' points.
    GameObject* parent = holder->parent();
    Vec2 origin = parent ? parent->worldPosition() : Vec2{};
    float ps = parent ? parent->worldScale() : 1;
    float rot = parent ? parent->worldRotation() : 0;
    size_t next = 0;
    float walked = 0, due = spacing;
    Vec2 prev = from;
    for (Vec2 p : previewPath_) {
        float seg = Vec2::distance(prev, p);
        while (next < dots.size() && seg > 0 && walked + seg >= due) {
            Vec2 at = prev + (p - prev) * ((due - walked) / seg);
            Vec2 local = rotate(at - origin, -rot) * (1 / ps);
            GameObject* dot = dots[next].get();
            dot->position = {local.x, local.y, dot->position.z};
            dot->setActive(true);
            ++next;
            due += spacing;
        }
        walked += seg;
        prev = p;
    }
    // A slow ball covers less before the path is cut: the spare dots go.
    for (; next < dots.size(); ++next)
        dots[next]->setActive(false);
    holder->setActive(true);
}

void Ball::launch() {
    Vec2 marker = curveArrow ? curveArrow->worldPosition() : gameObject()->worldPosition();
    drag = pushFor(marker);
    if (collider_) collider_->setEnabled(true);
    inPlay = true;
    waitForCurveClick = false;
    show(curveArrowPivot, false);
    show(curvePreview, false);
    if (body_) body_->setVelocity(direction.xy());
    Audio::play(Sound::kick);
    Audio::buzz(30);
    Vec2 v = body_ ? body_->velocity() : direction.xy();
    Log::write(Log::number(v.x) + ", " + Log::number(v.y));
    if (MatchEvent* ev = MatchEvent::ev()) ev->ballRolling();
    moving = true;
}
