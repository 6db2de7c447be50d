/*
 * Plays the pass and shot mini-game through pointer events, either from a script command or from a
 * bot that plays on its own. A kick starts from a ball at rest and a screen point with a curve;
 * KickPlan turns these into touches, one step a frame, and miniGameKick or the autopilot feeds
 * them to the Driver. The bot first takes a Reading of the pitch, then simulates flights with the
 * ball's own push and step functions and picks the one the rivals are latest to reach. World
 * positions are used for choosing and reference pixels for touching, so the main camera converts
 * between the two.
 */
#include "scenes/MiniGameCommands.h"

#include "scenes/ScriptCommands.h"

#include "core/Game.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Rotation.h"
#include "engine/UI.h"
#include "minigame/Ball.h"
#include "minigame/FootballPlayer.h"
#include "minigame/MatchEvent.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <vector>

namespace {

// The marker forecast and the simulated flights advance by the engine's own frame; another step
// would press the curve at the wrong moment and bend the flights differently from the game.
constexpr float kDt = Engine::kFrameTime;

// An event whose object is switched off counts as none, so callers need no check of their own.
MatchEvent* runningEvent() {
    MatchEvent* ev = MatchEvent::ev();
    return ev && ev->gameObject()->activeInHierarchy() ? ev : nullptr;
}

// The ball of the running event while it rests, waiting for the first touch.
Ball* waitingBall() {
    MatchEvent* ev = runningEvent();
    Ball* b = ev ? ev->ball.get() : nullptr;
    if (!b || !b->enabled() || !b->gameObject()->activeInHierarchy()) return nullptr;
    // A ball being dragged, waiting for its curve or already moving is in the middle of a kick,
    // and a second plan must not start on it.
    if (b->dragging || b->waitForCurveClick || b->moving) return nullptr;
    return b;
}

// Keeps touches 8 reference pixels inside the edges. The height is asked for on each call, while
// the width is a constant.
bool onCanvas(Vec2 p) {
    return p.x >= 8 && p.x <= kRefWidth - 8 && p.y >= 8 && p.y <= canvasHeight() - 8;
}

// The collider's radius is in local units, so the world scale is applied. An object without a
// circle collider counts as 0.3 units.
float radiusOf(const GameObject& o) {
    auto* c = o.getComponent<CircleCollider2D>();
    return c ? c->radius * o.worldScale() : 0.3f;
}

// Lands exactly on `to` when it is within one step, so the result never overshoots: from 0.05 to
// 0.058 with a step of 0.02 gives 0.058.
float moveTowards1(float from, float to, float step) {
    return std::abs(to - from) <= step ? to : from + (to > from ? step : -step);
}

// The two touches, one pointer event a frame (or none while the marker swings).
class KickPlan {
public:
    KickPlan(Ball* ball, Vec2 target, float curve) : ball_(ball), target_(target), curve_(curve) {}

    // True after a failure as well as after the last touch; failure() tells the two apart by being
    // non-empty.
    bool done() const { return step_ == Step::Done; }
    const std::string& failure() const { return why_; }

    // Call it once a frame. An empty answer means either wait a frame or the plan has failed, so
    // check done() next. The last touch comes back with done() already true, so the event must
    // still be sent.
    std::optional<InputEvent> next() {
        Ball* b = ball_.get();
        Camera* cam = Camera::main();
        if (!b || !cam) return fail("the ball is gone");
        switch (step_) {
        case Step::Press: {
            Vec2 at = cam->worldToScreen(b->gameObject()->worldPosition());
            Vec2 u = (target_ - at).normalized();
            if (u == Vec2{}) return fail("the target is the ball itself");
            // Let go behind the ball, so that it points at the target; press far enough
            // away from there for full power, wherever that fits on the screen.
            release_ = at - u * 90.0f;
            // A quarter more than the full-power pull plus 10 pixels, as a margin: a maxDistance
            // of 360 gives 460.
            float pull = b->maxDistance * 1.25f + 10;
            bool found = false;
            // Tries a full circle around the release point in 15 degree steps, starting in the
            // direction of the target, and takes the first spot on the screen. The pull's
            // direction is free because the aim comes from where the release lies relative to the
            // ball.
            for (int k = 0; k < 24 && !found; ++k) {
                Vec2 p = release_ + vectorFromAngle(angleOf(u) + k * 15.0f) * pull;
                if (onCanvas(p)) {
                    press_ = p;
                    found = true;
                }
            }
            // The release point cannot be moved without changing the aim, so a ball too close to
            // the edge opposite the target ends the plan.
            if (!found || !onCanvas(release_)) return fail("no room on the screen for the pull");
            step_ = Step::Move;
            return InputEvent{InputEvent::PointerDown, press_, {}};
        }
        case Step::Move:
            step_ = Step::Release;
            return InputEvent{InputEvent::PointerMove, release_, {}};
        case Step::Release:
            step_ = Step::Curve;
            return InputEvent{InputEvent::PointerUp, release_, {}};
        case Step::Curve: {
            // The first touch must have left the ball waiting with its marker shown; if the pull
            // was not taken as a kick, there is no curve to press.
            if (!b->waitForCurveClick || !b->curveArrow) return fail("the ball did not wait for the curve");
            // Where the marker will stand in the coming frame, which moves it before it
            // reads the press.
            float y = b->curveArrow->position.y, aim = b->curveTarget.y;
            float stepLen = b->curveAnimSpeed * kDt;
            float next = moveTowards1(y, aim, stepLen);
            // The marker swings between a positive and a negative end, so the size of its current
            // target gives the scale: a curve of -0.5 with an end at 0.058 means y = -0.029.
            float goal = curve_ * std::abs(aim);
            bool turning = std::abs(next - aim) <= 0.01f;
            bool beyond = aim > 0 ? goal >= next : goal <= next;
            // The marker moves one step a frame, so a place it passes is within half a step of
            // some frame; the tiny extra covers rounding. Near an end it may turn before reaching
            // the goal, so a goal at or past the marker is pressed there. With an end at 0.058, a
            // curve of 1 is pressed once the marker is forecast at 0.048 or more.
            if (std::abs(next - goal) <= stepLen * 0.5f + 1e-6f || (turning && beyond)) {
                step_ = Step::Launch;
                return InputEvent{InputEvent::PointerDown, release_, {}};
            }
            // Gives up after 600 frames of waiting, so that miniGameKick's loop is sure to end.
            if (++waited_ > 600) return fail("the marker never reached its place");
            return std::nullopt;
        }
        case Step::Launch:
            step_ = Step::Done;
            return InputEvent{InputEvent::PointerUp, release_, {}};
        case Step::Done:
            break;
        }
        return std::nullopt;
    }

private:
    enum class Step { Press, Move, Release, Curve, Launch, Done };
    std::optional<InputEvent> fail(std::string why) {
        why_ = std::move(why);
        step_ = Step::Done;
        return std::nullopt;
    }
    // The plan lives across frames in which the ball may disappear, so next() checks this before
    // each step.
    Ref<Ball> ball_;
    Vec2 target_;
    float curve_;
    Step step_ = Step::Press;
    Vec2 press_, release_;
    int waited_ = 0;
    std::string why_;
};

// --- the bot's reading of the pitch ----------------------------------------------------------

struct Rival {
    Vec2 at;
    float reach; // touching distance to the ball
};

// A snapshot in world units, taken once per choice. `swing` is the marker's furthest local y;
// times pivotScale it is the offset in the world, 0.058 * 1.1 = about 0.064.
struct Reading {
    Ball* ball = nullptr;
    Vec2 from;
    float ballSpeed = 0, runSpeed = 0, damping = 0, swing = 0.058f, pivotScale = 1, ballRadius = 0.15f;
    std::vector<Rival> rivals, mates;
};

Reading read(Ball* b, MatchEvent& ev) {
    Reading r;
    r.ball = b;
    r.from = b->gameObject()->worldPosition();
    r.ballRadius = radiusOf(*b->gameObject());
    // Without a game, a player or the skill the level stays 0, and so does the ball's speed.
    int level = 0;
    if (const Game* g = b->game.get(); g && g->player) {
        auto skill =
            b->type == Ball::Type::Pass ? Player::SkillName::PassingPower : Player::SkillName::ShootingPower;
        auto it = g->player->skills.find(skill);
        if (it != g->player->skills.end()) level = it->second.level;
    }
    // World units per second at full pull: 360 / 2000 * 23 = 4.14 for a level 23 footballer.
    r.ballSpeed = b->maxDistance / 2000.0f * level;
    // A difficulty of 50 gives 1.5 units per second. Without an opposing team the rivals are taken
    // to stand still.
    r.runSpeed = ev.opponentTeam ? ev.opponentTeam->difficulty / 100.0f * 3.0f : 0;
    if (b->body()) r.damping = b->body()->linearDamping;
    if (b->curveArrowPivot) r.pivotScale = b->curveArrowPivot->worldScale();
    for (auto& p : ev.players) {
        // Players who are switched off or have no enabled collider cannot touch the ball, so they
        // neither block a flight nor receive a pass.
        if (!p || !p->gameObject()->activeInHierarchy() || !p->collider() || !p->collider()->enabled())
            continue;
        Rival one{p->gameObject()->worldPosition(), radiusOf(*p->gameObject()) + r.ballRadius};
        (p->teamMate ? r.mates : r.rivals).push_back(one);
    }
    return r;
}

// Steps the ball's flight as the game does (push, damping, move), for aim angle `deg` and a
// marker at `markerY` of its swing, calling `visit(t, p)` until it answers false.
template <class Visit> void fly(const Reading& r, float deg, float markerY, Visit visit) {
    Vec2 dir = vectorFromAngle(deg);
    // The aim turned 90 degrees to the left: for an aim straight up it is (-1, 0), so a positive
    // markerY stands left of the flight.
    Vec2 perp{-dir.y, dir.x};
    // The marker stands on the pivot's local y axis, turned to the aim.
    Vec2 push = r.ball->pushFor(r.from + perp * (markerY * r.pivotScale), r.ballSpeed);
    Vec2 p = r.from, v = dir * r.ballSpeed;
    for (int f = 1; f <= 240; ++f) {
        // The push starts with the second step, so the first frame flies straight. It is worked
        // out once, before the loop, and stays the same throughout.
        Ball::stepFlight(p, v, f == 1 ? Vec2{} : push, r.damping, kDt);
        if (!visit(f * kDt, p)) return;
    }
}

// How much time the rivals are short of reaching the flight, at the worst moment (in
// seconds; negative: someone gets there first). `stop` ends the flight.
template <class Stop> float clearance(const Reading& r, float deg, float markerY, Stop stop) {
    float worst = std::numeric_limits<float>::max();
    fly(r, deg, markerY, [&](float t, Vec2 p) {
        for (const Rival& o : r.rivals) {
            float gap = Vec2::distance(o.at, p) - o.reach;
            // The rival's running time to touch the ball at this point, less the ball's own time:
            // a gap of 3 at speed 1.5 needs 2 s, so a ball arriving after 1.2 s leaves 0.8. For
            // rivals who cannot run, 100 and -100 stand for out of reach and in the way.
            float need = r.runSpeed > 0 ? gap / r.runSpeed : (gap > 0 ? 100.0f : -100.0f);
            worst = std::min(worst, need - t);
        }
        // `stop` is asked after the point has been scored, so the place where the flight ends
        // counts too.
        return !stop(t, p);
    });
    return worst;
}

// Scores a straight pass to each team-mate by its clearance. On equal scores the first one stays,
// which is also the result when there are no rivals and every score is the float maximum.
std::optional<MiniGameKickChoice> choosePass(const Reading& r) {
    if (r.mates.empty()) return std::nullopt;
    float best = -std::numeric_limits<float>::max();
    Vec2 pick = r.mates.front().at;
    for (const Rival& m : r.mates) {
        float deg = angleTowards(r.from, m.at);
        // The team-mate runs to meet the ball too.
        float score = clearance(r, deg, 0, [&](float t, Vec2 p) {
            return Vec2::distance(p, m.at) <= m.reach + r.runSpeed * t || t > 6;
        });
        if (score > best) {
            best = score;
            pick = m.at;
        }
    }
    Camera* cam = Camera::main();
    return MiniGameKickChoice{cam ? cam->worldToScreen(pick) : pick, 0};
}

// Where the curve is pressed when it is not chosen: a quick tap, a moment after the release,
// when the marker has swung a fifth of the way to the left.
constexpr float kQuickTap = 0.2f;

std::optional<MiniGameKickChoice> chooseShot(const Reading& r, MatchEvent& ev, MiniGameStrategy strategy) {
    GameObject* zone = ev.shootField ? ev.shootField->find("goalZone") : nullptr;
    auto* box = zone ? zone->getComponent<BoxCollider2D>() : nullptr;
    if (!box) return std::nullopt;
    Vec2 mouth = zone->worldPosition();
    // Just above the lower edge of the goal zone, so a flight that gets this far is inside it. The
    // ball is expected to come from below.
    float lineY = mouth.y - box->height / 2 + 0.05f;
    float half = box->width / 2;
    Camera* cam = Camera::main();
    auto choice = [&](Vec2 point, float curve) {
        return MiniGameKickChoice{cam ? cam->worldToScreen(point) : point, curve};
    };
    // The far post: away from the side the ball is on (or from the keeper when central).
    float side = r.from.x < -0.2f ? 1.0f : r.from.x > 0.2f ? -1.0f : 1.0f;
    // The middle band is 0.2 units either side of x = 0. There the first rival in the list
    // decides: standing at x = 0.5, it sends the shot to the left post.
    if (std::abs(r.from.x) <= 0.2f && !r.rivals.empty() && r.rivals.front().at.x > 0) side = -1;
    Vec2 farPost{side * (half - 0.3f), lineY};
    if (strategy == MiniGameStrategy::Centre) return choice({mouth.x, lineY}, kQuickTap);
    if (strategy == MiniGameStrategy::FarPost) return choice(farPost, kQuickTap);

    // The best: every curve at either post and the middle, each aimed so that the bent flight
    // crosses the line at its place; the one the rivals are furthest from reaching wins.
    float bestScore = -std::numeric_limits<float>::max(), bestDeg = angleTowards(r.from, farPost),
          bestCurve = 0;
    for (Vec2 aimAt : {farPost, Vec2{-farPost.x, lineY}, Vec2{mouth.x, lineY}})
        for (float curve : {-1.0f, -0.6f, -0.3f, 0.0f, 0.3f, 0.6f, 1.0f}) {
            // The marker turns a little short of its ends.
            float markerY = std::clamp(curve * r.swing, -0.85f * r.swing, 0.85f * r.swing);
            // Turn the aim until the bent flight crosses the goal line where it should.
            float deg = angleTowards(r.from, aimAt);
            bool reaches = false;
            // Each round flies the ball, measures how far from its place it crosses the line and
            // turns the aim against that. If the rounds run out, the last aim is scored as it
            // stands.
            for (int i = 0; i < 30; ++i) {
                Vec2 cross;
                reaches = false;
                fly(r, deg, markerY, [&](float, Vec2 p) {
                    if (p.y < lineY) return true;
                    cross = p;
                    reaches = true;
                    return false;
                });
                // The ball never got to the line within the simulated frames, so turning the aim
                // has nothing to measure and this curve is dropped.
                if (!reaches) break;
                float miss = cross.x - aimAt.x;
                if (std::abs(miss) < 0.01f) break;
                float dist = std::max(1.0f, Vec2::distance(r.from, aimAt));
                // The miss over the distance is roughly the angle in radians; taking 0.8 of it
                // keeps the correction from swinging past. A miss of 0.5 at distance 5 turns the
                // aim by about 4.6 degrees.
                deg += miss / dist * kRad2Deg * 0.8f; // a miss to the right turns the aim left
            }
            if (!reaches) continue;
            float score = clearance(r, deg, markerY, [&](float, Vec2 p) { return p.y >= lineY; });
            if (score > bestScore) {
                bestScore = score;
                bestDeg = deg;
                // Keeps the wanted curve, not the clamped one: KickPlan presses at the turn for a
                // curve the marker cannot quite reach.
                bestCurve = curve;
            }
        }
    // Any point along the aim will do, since KickPlan uses just its direction from the ball. If no
    // flight reached the line, this is still the straight shot at the far post.
    return choice(r.from + vectorFromAngle(bestDeg) * 4.0f, bestCurve);
}

// What the bot remembers between frames: the kick in progress, if any, and how many frames a
// waiting ball has been looked at.
struct AutoBot {
    std::unique_ptr<KickPlan> plan;
    int thinking = 0;
};

} // namespace

// An active shooting field makes it a shot; otherwise it is a pass, and `shots` has no effect.
std::optional<MiniGameKickChoice> miniGameChooseKick(MiniGameStrategy shots) {
    Ball* b = waitingBall();
    MatchEvent* ev = runningEvent();
    if (!b || !ev) return std::nullopt;
    Reading r = read(b, *ev);
    bool shot = ev->shootField && ev->shootField->activeSelf();
    return shot ? chooseShot(r, *ev, shots) : choosePass(r);
}

// One line per object, such as "<path> ball at 320 512", in whole reference pixels. The ball is
// listed in flight too, and the text is empty when no event runs.
std::string miniGameDump(Driver&) {
    MatchEvent* ev = runningEvent();
    Camera* cam = Camera::main();
    if (!ev || !cam) return {};
    std::ostringstream out;
    auto line = [&](const GameObject& o, const char* kind) {
        Vec2 s = cam->worldToScreen(o.worldPosition());
        out << Driver::pathOf(o) << " " << kind << " at " << std::lround(s.x) << " " << std::lround(s.y)
            << "\n";
    };
    if (Ball* b = ev->ball.get(); b && b->gameObject()->activeInHierarchy()) line(*b->gameObject(), "ball");
    for (auto& p : ev->players) {
        if (!p || !p->gameObject()->activeInHierarchy()) continue;
        // The goalkeeper is one of the players, so it is tested first, before its team-mate flag
        // is looked at.
        const char* kind = p.get() == ev->goalie.get() ? "keeper" : p->teamMate ? "teammate" : "defender";
        line(*p->gameObject(), kind);
    }
    return out.str();
}

// Blocks until both touches are made and returns without waiting for the ball to arrive. A failure
// at the curve comes after the first touch has been sent, and that touch is not undone.
bool miniGameKick(Driver& d, Vec2 target, float curve, std::string* why) {
    Ball* b = waitingBall();
    if (!b) {
        if (why) *why = "no ball waits for a kick";
        return false;
    }
    KickPlan plan(b, target, curve);
    while (!plan.done()) {
        std::optional<InputEvent> e = plan.next();
        if (!e) {
            // While the marker swings there is no event to send, so the frame has to be run here
            // or the marker would stand still.
            if (!plan.done()) d.frames(1);
            continue;
        }
        if (e->kind == InputEvent::PointerDown)
            d.press(e->pos);
        else if (e->kind == InputEvent::PointerMove)
            d.move(e->pos);
        else
            d.release(e->pos);
    }
    if (!plan.failure().empty()) {
        if (why) *why = "kick: " + plan.failure();
        return false;
    }
    return true;
}

void miniGameAutoplay(Driver& d, bool on, MiniGameStrategy shots) {
    if (!on) {
        d.setAutopilot(nullptr);
        return;
    }
    // The lambda shares the bot, so its state lasts as long as the autopilot does. AutoBot owns a
    // unique_ptr, so it could not be captured by value in a lambda that must be copied.
    auto bot = std::make_shared<AutoBot>();
    d.setAutopilot([bot, shots](Driver&) -> std::vector<InputEvent> {
        if (bot->plan) {
            std::optional<InputEvent> e = bot->plan->next();
            // The final touch arrives together with done(), so the plan is dropped first and the
            // event, a separate copy, is still returned below.
            if (bot->plan->done()) bot->plan.reset();
            if (e) return {*e};
            return {};
        }
        Ball* b = waitingBall();
        if (!b) {
            bot->thinking = 0;
            return {};
        }
        // A moment to look before the first touch.
        if (++bot->thinking < 4) return {};
        bot->thinking = 0;
        std::optional<MiniGameKickChoice> choice = miniGameChooseKick(shots);
        if (!choice) return {};
        bot->plan = std::make_unique<KickPlan>(b, choice->target, choice->curve);
        // The first press goes out in the same frame as the choice. If the plan fails at once it
        // stays set, and the next frame clears it.
        std::optional<InputEvent> e = bot->plan->next();
        if (e) return {*e};
        return {};
    });
}

// An empty answer means the command is not one of these two; false means it was refused or failed,
// with the reason in `why`.
std::optional<bool> miniGameCommand(Driver& d, const std::string& cmd, const std::string& args,
                                    std::string* why) {
    auto fail = [&](const std::string& text) {
        if (why) *why = text;
        return false;
    };
    if (cmd == "autoplay") {
        if (args != "on" && args != "off") return fail("autoplay takes on or off");
        miniGameAutoplay(d, args == "on");
        return true;
    }
    if (cmd != "kick") return std::nullopt;
    std::istringstream in(args);
    float x, y, curve;
    std::string extra;
    // Anything after the third number is refused, so "kick 320 200 0.5 7" fails instead of
    // ignoring the 7.
    if (!(in >> x >> y >> curve) || (in >> extra) || !std::isfinite(x) || !std::isfinite(y) || curve < -1 ||
        curve > 1)
        return fail("kick needs X Y in reference pixels and CURVE from -1 to 1");
    return miniGameKick(d, {x, y}, curve, why);
}

void registerMiniGameCommands() {
    auto run = [](ScriptContext& c, const ScriptLine& l, std::string& why) {
        // The script line arrives split into its first word and the rest; they are joined again
        // because miniGameCommand parses the whole argument text.
        std::string args = l.hasRest ? l.word + " " + l.rest : l.word;
        return miniGameCommand(c.driver, l.cmd, args, &why).value_or(false);
    };
    ScriptCommands::add({"kick", "X Y CURVE",
                         "in a mini-game event: the whole two-touch play aimed at screen point X Y at full "
                         "power, the curve pressed when the marker stands at CURVE in [-1, 1] of its swing",
                         run});
    ScriptCommands::add({"autoplay", "on|off",
                         "a bot plays every mini-game event that comes (the most open team-mate, or a shot "
                         "at either post or the middle with the curve that keeps it clear)",
                         run});
    ScriptCommands::addDumpSection([](Driver& d, std::ostream& out) { out << miniGameDump(d); });
}
