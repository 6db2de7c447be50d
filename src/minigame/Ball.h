#pragma once
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Sprite.h"

class Game;

// The ball of one pass or shot, played in two touches: a drag aims it and sets the power (the
// arrow turns from white to red as the pull grows), then a press while the curve marker swings
// launches it with a sideways push that bends its flight.
class Ball : public ComponentOf<Ball> {
public:
    // Which of the footballer's skills scales the launch.
    enum class Type { Shot = 0, Pass = 1 };

    void wire(Wiring& w) const override;
    // Whose footballer kicks: his trained level scales the launch.
    Ref<Game> game;

    Ref<GameObject> pivot;     // the aim arrow's pivot, turned to the aim
    Ref<SpriteRenderer> arrow; // the aim arrow, shown while dragging
    int maxDistance = 30;      // reference pixels of pull at which power and tint stop growing
    // A shorter pull is no kick: the ball goes on waiting, so a stray tap wastes nothing.
    int minDistance = 0;
    // While aiming, a ring round the press point whose edge is full power (optional); its
    // picture has radius 1 at scale 1.
    Ref<GameObject> pullGuide;
    Ref<GameObject> curveArrowPivot;
    Ref<GameObject> curveArrow; // moves along its pivot's local y axis
    bool inPlay = false;        // from the launch to the event's first outcome
    bool dragging = false;
    Vec3 dragStartVector; // reference pixels
    Type type = Type::Shot;
    // While aiming the unit aim direction; from the release on the launch velocity.
    Vec3 direction;
    bool waitForCurveClick = false;
    float curveAnimSpeed = 0; // marker speed, local units per second
    Vec3 curveTarget;         // the end of the swing the marker heads for
    bool moving = false;
    // While aiming: the pull as a fraction of full power (0..1).
    float pullFraction = 0;
    // The last release was shorter than minDistance; cleared by the next press.
    bool shortPull = false;
    // The push fixed at the launch, added to the velocity once per frame; cleared at the
    // first touch of any player.
    Vec2 drag;

    Rigidbody2D* body() const { return body_; }
    CircleCollider2D* circleCollider() const { return collider_; }

    void stopDrag() { drag = {}; }

    void awake() override;
    void update(float dt) override;

private:
    void release();
    void showPullGuide();
    void launch();

    Rigidbody2D* body_ = nullptr; // on our own object
    CircleCollider2D* collider_ = nullptr;
};
