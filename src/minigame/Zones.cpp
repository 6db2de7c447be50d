/*
 * Passes the ball's entry into a trigger zone to the running director as a goal or a lost ball;
 * other colliders are ignored.
 */
#include "minigame/Zones.h"

#include "minigame/MatchEvent.h"

namespace {
bool isBall(const Collider2D& other) {
    return other.gameObject() && other.gameObject()->tag == "Ball";
}
} // namespace

void Goal::onTriggerEnter2D(Collider2D& other) {
    if (!isBall(other)) return;
    if (MatchEvent* ev = MatchEvent::ev()) ev->goalScored();
}

void OutOfBounds::onTriggerEnter2D(Collider2D& other) {
    if (!isBall(other)) return;
    if (MatchEvent* ev = MatchEvent::ev()) ev->lostBall();
}
