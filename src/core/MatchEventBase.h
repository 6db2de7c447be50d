#pragma once
#include "core/Team.h"
#include "engine/GameObject.h"

#include <functional>
#include <memory>

// What the match screen needs of the mini-game director: play one pass or shot event and
// answer once, with success or failure. The mini-game layer implements it; one shared
// instance, MatchEventBase::ev().
class MatchEventBase : public Component {
public:
    enum class Type { Pass = 0, Shoot = 1 };

    static MatchEventBase* ev() { return SharedInstance<MatchEventBase>::get(); }

    // Calls `callback` exactly once per event, with true when the pass reached a team-mate or
    // the shot went in.
    virtual void startMatchEvent(Type type, std::shared_ptr<Team> myTeam, std::shared_ptr<Team> opponentTeam,
                                 std::function<void(bool)> callback) = 0;
};
