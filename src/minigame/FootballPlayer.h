#pragma once
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Sprite.h"

class Ball;

// A computer-controlled player of a pass or shot event: a defender, the goalkeeper or one of
// the user's team-mates. Once it has the ball as its chase target it runs on an intercept
// course and turns to face it. A team-mate's touch completes the pass; a defender's touch wins
// the ball three times in four and otherwise glances it off.
class FootballPlayer : public ComponentOf<FootballPlayer> {
public:
    bool teamMate = false;
    float speed = 0; // world units per second
    Ref<SpriteRenderer> spriteRenderer;

    void moveTowards(Ball* target, float newSpeed);
    void stop();
    Ball* chaseTarget() const;

    // The touch seen: the figure stretches out (lifted off its shadow) towards `at` for the
    // rest of the event, so a save looks like a dive and a block like a lunge.
    void reachFor(Vec2 at);
    void clearReach();
    bool reaching() const { return reaching_; }
    // How far from its body the figure's hands are: the ball it holds sits there.
    float reachRadius() const;
    static constexpr float kReachLength = 0.32f; // world units the figure stretches out
    static constexpr float kReachTime = 0.16f;   // seconds to full stretch

    Rigidbody2D* body() const { return body_; }
    Collider2D* collider() const { return collider_; }

    void awake() override;
    void update(float dt) override;
    void onCollisionEnter2D(const Collision2D& collision) override;

private:
    friend class MatchEvent;
    Ref<Ball> ball; // the chase target; empty while standing still
    Rigidbody2D* body_ = nullptr;
    Collider2D* collider_ = nullptr;
    void pose(float dt);
    bool reaching_ = false;
    float reachT_ = 0; // 0..1 of the stretch
    float reachAge_ = 0;
    Vec2 reachAt_;
};
