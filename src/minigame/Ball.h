#pragma once
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Sprite.h"

#include <vector>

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
    // While the marker swings, dots along the flight the curve would give now (optional):
    // each child of this object is one dot, spread `previewSpacing` world units apart.
    Ref<GameObject> curvePreview;
    float previewSpacing = 0.4f;

    // The push a launch at `speed` (world units per second) with the marker at `markerWorld`
    // would fix: from the marker towards the ball's centre. A ball faster than a starting
    // footballer's full-power kick gets a push grown with the square of its speed, so it bends
    // as far over the same distance instead of less.
    Vec2 pushFor(Vec2 markerWorld, float speed) const;
    // The same for the launch velocity held in `direction` once the pull is released.
    Vec2 pushFor(Vec2 markerWorld) const;
    // One frame of free flight as the physics steps it: the push (none in the launch frame),
    // the body's damping, the move.
    static void stepFlight(Vec2& position, Vec2& velocity, Vec2 push, float damping, float dt);
    // The points of the free flight (nothing in the way) from `from` launched at `velocity`
    // with `push`, one a frame, for at most `frames` frames or until `length` world units
    // have been covered.
    static std::vector<Vec2> flightPath(Vec2 from, Vec2 velocity, Vec2 push, float damping, float length,
                                        int frames);
    // The same into `points` (cleared first), so a caller every frame can keep its buffer.
    static void flightPath(Vec2 from, Vec2 velocity, Vec2 push, float damping, float length, int frames,
                           std::vector<Vec2>& points);

    Rigidbody2D* body() const { return body_; }
    CircleCollider2D* circleCollider() const { return collider_; }

    void stopDrag() { drag = {}; }

    void awake() override;
    void update(float dt) override;

private:
    void release();
    void showPullGuide();
    void launch();
    void showCurvePreview();

    std::vector<Vec2> previewPath_; // the preview's buffer, kept from frame to frame
    Rigidbody2D* body_ = nullptr;   // on our own object
    CircleCollider2D* collider_ = nullptr;
};
