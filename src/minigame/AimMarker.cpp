/*
 * Each frame picks the team-mate nearest in angle to the current aim, then moves the ring onto him
 * or hides it. It reads the ball and players from the running MatchEvent and changes neither.
 */
#include "minigame/AimMarker.h"

#include "engine/Rotation.h"
#include "minigame/Ball.h"
#include "minigame/FootballPlayer.h"
#include "minigame/MatchEvent.h"

#include <cmath>

void AimMarker::update(float) {
    GameObject* ring = gameObject()->find("ring");
    MatchEvent* ev = MatchEvent::ev();
    Ball* b = ev ? ev->ball.get() : nullptr;
    GameObject* pick = nullptr;
    if (b && ev->type() == MatchEvent::Type::Pass && !b->moving && (b->dragging || b->waitForCurveClick) &&
        b->gameObject()->activeInHierarchy()) {
        // Normalised because direction is a unit vector while dragging but the launch velocity
        // once the curve marker swings.
        Vec2 aim = b->direction.xy().normalized();
        Vec2 from = b->gameObject()->worldPosition();
        float best = cone;
        for (const auto& p : ev->players) {
            if (!p || !p->teamMate || !p->gameObject()->activeInHierarchy() || aim == Vec2{}) continue;
            Vec2 to = p->gameObject()->worldPosition() - from;
            float off = std::abs(deltaAngle(angleOf(aim), angleOf(to)));
            // With a cone of 15, mates 10 and then 7 degrees off are each taken in turn and the
            // second stays; one 20 degrees off is passed over.
            if (Vec2::dot(to, aim) > 0 && off <= best) {
                best = off;
                pick = p->gameObject();
            }
        }
    }
    marked_ = pick;
    if (!ring) return;
    if (pick) {
        // The marker's parent may stand anywhere: place the ring in its axes.
        Vec2 w = pick->worldPosition();
        Vec2 local = rotate(w - gameObject()->worldPosition(), -gameObject()->worldRotation());
        float s = gameObject()->worldScale();
        if (s > 0) local = local * (1 / s);
        ring->position = {local.x, local.y, ring->position.z};
    }
    if (ring->activeSelf() != (pick != nullptr)) ring->setActive(pick != nullptr);
}
