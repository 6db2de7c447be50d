#include "minigame/MatchEvent.h"

#include "core/Game.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/UI.h"
#include "engine/Wiring.h"
#include "minigame/Ball.h"
#include "minigame/FootballPlayer.h"

#include <cmath>
#include <utility>

namespace {
// An empty kit leaves the figure without a picture, so it is not drawn at all.
void wearKit(SpriteRenderer* sprite, const std::string& kit) {
    if (!sprite) return;
    sprite->picture = kit;
    sprite->setEnabled(!kit.empty());
}

void switchOn(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

// The world rectangle a sprite covers (unturned), or nothing.
struct Box {
    Vec2 min, max;
    bool valid = false;
};
Box boxOf(const GameObject* o) {
    auto* s = o ? o->getComponent<SpriteRenderer>() : nullptr;
    if (!s) return {};
    Vec2 half = s->size * (0.5f * o->worldScale());
    Vec2 c = o->worldPosition();
    return {c - half, c + half, true};
}

float ballRadius(const Ball& b) {
    auto* c = b.circleCollider();
    return c ? c->radius * b.gameObject()->worldScale() : 0.15f;
}
} // namespace

MatchEvent::PositionLayout::PositionLayout(Vec3 goalie, std::vector<Vec3> opponents,
                                           std::vector<Vec3> teamMates)
    : hasGoalie(goalie.x != 0 || goalie.y != 0), goaliePosition(goalie),
      opponentPositions(std::move(opponents)), teamMatePositions(std::move(teamMates)) {}

MatchEvent* MatchEvent::ev() {
    return dynamic_cast<MatchEvent*>(MatchEventBase::ev());
}

void MatchEvent::wire(Wiring& w) const {
    w("game", game);
}

void MatchEvent::awake() {
    anim_ = gameObject()->getComponent<Animator>();
    SharedInstance<MatchEventBase>::claim(this);
}

void MatchEvent::startMatchEvent(Type type, std::shared_ptr<Team> mine, std::shared_ptr<Team> opponent,
                                 std::function<void(bool)> cb) {
    ++eventSerial_;
    type_ = type;
    outcome_ = Outcome::None;
    winner_ = nullptr;
    lastTouch_ = nullptr;
    callback = std::move(cb);
    gameObject()->setActive(true);
    myTeam = std::move(mine);
    opponentTeam = std::move(opponent);
    Log::write(std::string("Type ") + (type == Type::Pass ? "Pass" : "Shoot"));

    if (Ball* old = ball.get()) {
        // Off at once, so the old ball meets nothing in this frame's physics step.
        old->gameObject()->setActive(false);
        old->gameObject()->destroy();
    }
    ball = nullptr;
    if (!ballTemplate) {
        Log::write("MatchEvent: no ball template");
        return;
    }
    GameObject* copy = ballTemplate->instantiate(gameObject());
    copy->position = {0, 0, 0};
    copy->rotation = 0; // the director's own rotation, as its child
    ball = copy->getComponent<Ball>();
    if (type == Type::Shoot)
        startShootEvent();
    else
        startPassEvent();
}

MatchEvent::Kits MatchEvent::findKits() const {
    Kits kits;
    const Game* g = game.get();
    if (!g) return kits;
    std::shared_ptr<Team> current = g->currentTeam ? g->currentTeam : myTeam;
    // The last of several same-named pictures wins, as a walk from first to last gives.
    for (const std::string& name : g->playerSprites) {
        if (opponentTeam && name == opponentTeam->teamSpriteName) kits.opponent = name;
        if (current && name == current->teamSpriteName) kits.mine = name;
    }
    // Two clubs in the same shirts: the opponent changes into the first other kit, as the
    // match screen colours it.
    if (!kits.mine.empty() && kits.opponent == kits.mine)
        for (const std::string& name : g->playerSprites)
            if (name != kits.mine) {
                kits.opponent = name;
                break;
            }
    return kits;
}

void MatchEvent::clearPlayers() {
    if (playersHolder)
        for (auto& child : playersHolder->children()) {
            child->setActive(false);
            child->destroy();
        }
    players.clear();
}

FootballPlayer* MatchEvent::spawnPlayer(Vec3 at, const std::string& kit) {
    GameObject* o = playerTemplate->instantiate(playersHolder.get());
    o->position = {at.x, at.y, 0};
    // Facing somewhere down the pitch until the ball rolls.
    float facing = static_cast<float>(Random::get().range(-160, -20));
    o->rotation = facing + (gameObject()->worldRotation() - playersHolder->worldRotation());
    auto* p = o->getComponent<FootballPlayer>();
    if (p) wearKit(p->spriteRenderer.get(), kit);
    return p;
}

void MatchEvent::startPassEvent() {
    switchOn(passField, true);
    switchOn(shootField, false);
    clearPlayers();
    if (passPositionLayouts.empty() || !ball || !playerTemplate || !playersHolder) {
        Log::write("MatchEvent: no pass layout");
        return;
    }
    Random& rnd = Random::get();
    const PositionLayout& layout =
        passPositionLayouts[rnd.range(0, static_cast<int>(passPositionLayouts.size()))];
    const auto& mates = layout.teamMatePositions;
    int k = rnd.range(0, static_cast<int>(mates.size()));
    if (!mates.empty()) ball->gameObject()->position = mates[k];
    Kits kits = findKits();
    if (goalie) goalie->gameObject()->setActive(false);

    for (const Vec3& at : layout.opponentPositions) {
        FootballPlayer* p = spawnPlayer(at, kits.opponent);
        if (!p) continue;
        players.emplace_back(p);
        p->gameObject()->setActive(true);
    }
    for (int i = 0; i < static_cast<int>(mates.size()); ++i) {
        if (i == k) continue;
        FootballPlayer* p = spawnPlayer(mates[i], kits.mine);
        if (!p) continue;
        p->teamMate = true;
        players.emplace_back(p);
        p->gameObject()->name = "Teammate";
        p->gameObject()->setActive(true);
    }
    wearKit(player.get(), kits.mine);
    ball->gameObject()->setActive(true);
    ball->setEnabled(true);
}

void MatchEvent::startShootEvent() {
    switchOn(passField, false);
    switchOn(shootField, true);
    clearPlayers();
    if (goalie) {
        players.emplace_back(goalie.get());
        goalie->stop();
        goalie->clearReach();
        goalie->gameObject()->setActive(true);
        // A deflection in an earlier event switched it off.
        if (goalie->collider()) goalie->collider()->setEnabled(true);
    }
    if (shootPositionLayouts.empty() || !ball || !playerTemplate || !playersHolder) {
        Log::write("MatchEvent: no shoot layout");
        return;
    }
    Random& rnd = Random::get();
    const PositionLayout& layout =
        shootPositionLayouts[rnd.range(0, static_cast<int>(shootPositionLayouts.size()))];
    if (goalie) {
        GameObject* g = goalie->gameObject();
        g->position = {layout.goaliePosition.x, layout.goaliePosition.y, 0};
    }
    const auto& starts = layout.teamMatePositions;
    int j = rnd.range(0, static_cast<int>(starts.size()));
    if (!starts.empty()) ball->gameObject()->position = starts[j];

    Kits kits = findKits();
    const auto& sprites = game ? game->playerSprites : std::vector<std::string>{};
    int n = static_cast<int>(sprites.size());
    int pick = rnd.range(0, n);
    // The keeper's kit is drawn at random; one that matches either side's shirts would hide
    // him among them, so the next different one is taken instead.
    for (int tries = 0; tries < n && (sprites[pick] == kits.opponent || sprites[pick] == kits.mine); ++tries)
        pick = (pick + 1) % n;
    if (goalie) wearKit(goalie->spriteRenderer.get(), n > 0 ? sprites[pick] : std::string());
    wearKit(player.get(), kits.mine);

    for (const Vec3& at : layout.opponentPositions) {
        FootballPlayer* p = spawnPlayer(at, kits.opponent);
        if (!p) continue;
        players.emplace_back(p);
        p->gameObject()->setActive(true);
    }
    ball->gameObject()->setActive(true);
    ball->setEnabled(true);
}

void MatchEvent::ballRolling() {
    float s = opponentTeam ? static_cast<float>(opponentTeam->difficulty) / 100.0f * 3.0f : 0.0f;
    for (auto& p : players)
        if (p) p->moveTowards(ball.get(), s);
}

bool MatchEvent::takeOutcome(Outcome why) {
    Ball* b = ball.get();
    if (!b || !b->inPlay) return false;
    b->inPlay = false;
    outcome_ = why;
    outcomeAt_ = b->gameObject()->worldPosition();
    // The bend belongs to the play; from here the ball only settles where the outcome says.
    b->stopDrag();
    stopPlayers();
    return true;
}

const MatchEvent::OutcomeText* MatchEvent::textFor(Outcome why, Type kind) const {
    const OutcomeText* any = nullptr;
    for (const OutcomeText& t : outcomeTexts) {
        if (t.outcome != why) continue;
        if (t.type == kind) return &t;
        if (!any) any = &t; // the other kind's words beat words left from an earlier event
    }
    return any;
}

void MatchEvent::goalScored() {
    if (!takeOutcome(Outcome::Goal)) return;
    Audio::play(Sound::net);
    Audio::play(Sound::cheer, 0.15f);
    Audio::buzz(120);
    if (!playingGoalAnimation) {
        ownColors_.clear();
        for (auto& img : imagesToRecolorDuringGoal)
            ownColors_.push_back(img ? img->color : Color{});
    }
    if (anim_) anim_->play("GoalAnimation");
    switchOn(passPanel, false);
    switchOn(missPanel, false);
    switchOn(goalPanel, true);
    switchOn(endOverlay, true);
    if (anim_) anim_->setEnabled(true);
    playingGoalAnimation = true;
    endEvent(true);
}

void MatchEvent::passCompleted() {
    if (!takeOutcome(Outcome::Reached)) return;
    switchOn(endOverlay, true);
    switchOn(passPanel, true);
    switchOn(missPanel, false);
    switchOn(goalPanel, false);
    endEvent(true);
}

void MatchEvent::lostBall() {
    lostBall(outOfPlay());
}

void MatchEvent::ballWon(FootballPlayer& by) {
    Ball* b = ball.get();
    if (!b || !b->inPlay) return;
    winner_ = &by;
    lostBall(&by == goalie.get() ? Outcome::Saved : Outcome::Blocked);
}

void MatchEvent::ballGlanced(FootballPlayer& by) {
    lastTouch_ = &by;
}

MatchEvent::Outcome MatchEvent::outOfPlay() const {
    if (FootballPlayer* p = lastTouch_.get())
        return p == goalie.get() ? Outcome::KeeperOut : Outcome::DefenderOut;
    Ball* b = ball.get();
    Box net = boxOf(goalNet.get());
    // Past the goal line, beside the goal: wide.
    if (type_ == Type::Shoot && b && net.valid && b->gameObject()->worldPosition().y >= net.min.y)
        return Outcome::Wide;
    return Outcome::Out;
}

void MatchEvent::lostBall(Outcome why) {
    if (!takeOutcome(why)) return;
    Audio::play(Sound::miss);
    switchOn(passPanel, false);
    switchOn(missPanel, true);
    switchOn(goalPanel, false);
    switchOn(endOverlay, true);
    endEvent(false);
}

void MatchEvent::stopPlayers() {
    for (auto& p : players)
        if (p) p->stop();
}

void MatchEvent::endEvent(bool success) {
    Scene* s = scene();
    if (!s) return;
    Ref<MatchEvent> self(this);
    int serial = eventSerial_;
    std::function<void(bool)> cb = callback;
    s->after(2.0f, [self, serial, success, cb] {
        if (self && self->eventSerial_ == serial) {
            self->doEndEvent(success);
        } else if (cb) {
            // A newer event has taken the stage; this one's caller still gets its answer.
            cb(success);
        }
    });
}

void MatchEvent::doEndEvent(bool success) {
    if (anim_) anim_->setEnabled(false);
    switchOn(endOverlay, false);
    if (playingGoalAnimation) {
        // The goal colours belong to the goal; the images get their own back.
        for (size_t i = 0; i < imagesToRecolorDuringGoal.size() && i < ownColors_.size(); ++i)
            if (auto* img = imagesToRecolorDuringGoal[i].get()) img->color = ownColors_[i];
        playingGoalAnimation = false;
    }
    int serial = eventSerial_;
    // Taken out first: the caller may start the next event from inside its callback.
    std::function<void(bool)> cb = std::exchange(callback, nullptr);
    if (cb) cb(success);
    if (eventSerial_ != serial) return; // the next event is already running
    if (ball) ball->gameObject()->setActive(false);
    gameObject()->setActive(false);
}

void MatchEvent::update(float dt) {
    if (playingGoalAnimation)
        for (auto& img : imagesToRecolorDuringGoal)
            if (img) img->color = goalColor;
    if (deadBall()) {
        Log::write("Dead ball");
        lostBall(Outcome::Dead);
    }
    if (outcome_ != Outcome::None) settleBall(dt);
}

void MatchEvent::settleBall(float dt) {
    // What the player sees agrees with the card: a scored ball stays in the net, a won ball
    // goes to the player who won it, any other comes to rest near where it was lost and never
    // in the net.
    Ball* b = ball.get();
    Rigidbody2D* body = b ? b->body() : nullptr;
    if (!body || !b->moving || !b->gameObject()->activeInHierarchy() || dt <= 0) return;
    Vec2 p = b->gameObject()->worldPosition();
    Vec2 v = body->velocity();
    float r = ballRadius(*b);
    Box net = boxOf(goalNet.get());
    if (!net.valid || !goalNet->activeInHierarchy()) net = {};
    if (outcome_ == Outcome::Goal) {
        v = v * std::exp(-3.0f * dt);
        if (net.valid) {
            // The net gives a little and sends the ball back a touch.
            Vec2 next = p + v * dt;
            if ((next.y > net.max.y - r && v.y > 0) || (next.y < net.min.y + r && v.y < 0)) v.y = -0.3f * v.y;
            if ((next.x > net.max.x - r && v.x > 0) || (next.x < net.min.x + r && v.x < 0)) v.x = -0.3f * v.x;
        }
    } else if (FootballPlayer* w = winner_.get();
               w && (outcome_ == Outcome::Saved || outcome_ == Outcome::Blocked)) {
        // Into his hands, or at his feet.
        GameObject* fig = w->spriteRenderer ? w->spriteRenderer->gameObject() : w->gameObject();
        Vec2 at = fig->worldPosition();
        Vec2 away = (p - at).normalized();
        Vec2 hold = at + away * (w->reachRadius() + r * 0.5f);
        v = (hold - p) * 10.0f;
    } else {
        v = v * std::exp(-10.0f * dt);
        // It stops in sight: a ball that went out is not carried off the edge of the screen.
        if (Camera* cam = Camera::main()) {
            float left = cam->screenToWorld({0, 0}).x + r, right = cam->screenToWorld({kRefWidth, 0}).x - r;
            float nx = p.x + v.x * dt;
            if ((nx < left && v.x < 0) || (nx > right && v.x > 0)) v.x = 0;
        }
        if (net.valid) {
            Vec2 next = p + v * dt;
            bool inNet = next.x > net.min.x - r && next.x < net.max.x + r && next.y > net.min.y - r &&
                         next.y < net.max.y + r;
            if (inNet) v = {};
        }
    }
    body->setVelocity(v);
}

bool MatchEvent::deadBall() const {
    // Deflections switch players off one by one; once nobody is left who could touch the
    // ball and it has all but stopped, no outcome could ever come and the match would wait
    // for ever.
    Ball* b = ball.get();
    if (!b || !b->inPlay || !b->moving || !b->body()) return false;
    if (b->body()->velocity().length() >= kDeadBallSpeed) return false;
    for (const auto& p : players)
        if (p && p->chaseTarget() && p->speed > 0 && p->collider() && p->collider()->enabled() &&
            p->gameObject()->activeInHierarchy())
            return false;
    return true;
}

std::vector<Vec3> MatchEvent::capture(const std::vector<Ref<GameObject>>& markers) const {
    std::vector<Vec3> out;
    for (const auto& m : markers) {
        if (!m || !m->activeInHierarchy()) continue;
        Vec2 w = m->worldPosition();
        out.push_back({w.x, w.y, 0});
    }
    return out;
}

void MatchEvent::addCurrentShootPositions() {
    Vec3 keeper;
    if (goalie) {
        Vec2 w = goalie->gameObject()->worldPosition();
        keeper = {w.x, w.y, 0};
    }
    shootPositionLayouts.emplace_back(keeper, capture(opponentEditorObjs), capture(teammateEditorObjs));
}

void MatchEvent::addCurrentPassPositions() {
    passPositionLayouts.emplace_back(Vec3{0, 0, 0}, capture(opponentEditorObjs), capture(teammateEditorObjs));
}
