#pragma once
// The runner's side of the mini-game: what `dump` lists of a running event, the `kick` play
// and the `autoplay` bot. Both play with real pointer events through the driver, as a thumb
// would.
#include "engine/Driver.h"

#include <optional>
#include <string>

// One line per object of a running event, "PATH ball|teammate|defender|keeper at X Y", in
// reference pixels; empty between events.
std::string miniGameDump(Driver& d);

// The whole two-touch play on the ball that waits for its kick: press, drag so that the ball
// is aimed at screen point `target` at full power, release, and the curve press when the
// marker stands at `curve` in [-1, 1] of its swing (+1 on the left of the aim, bending the
// ball to the right). The swing turns a little short of its ends, so +-1 take the turn.
// Answers false with the reason when no ball waits.
bool miniGameKick(Driver& d, Vec2 target, float curve, std::string* why = nullptr);

// How the bot takes a shot: its best (either post or the middle, with the curve that keeps the
// ball furthest from the keeper and the defenders), or as a beginner would, at the middle of
// the goal or at the far post, with a quick tap for the curve.
enum class MiniGameStrategy { Best, Centre, FarPost };

// A bot that plays every event that comes: a pass to the most open team-mate, a shot as
// `shots` says.
void miniGameAutoplay(Driver& d, bool on, MiniGameStrategy shots = MiniGameStrategy::Best);

// The runner's commands "kick X Y CURVE" and "autoplay on|off", with their arguments as one
// string. Empty when `cmd` is neither; otherwise whether it was carried out.
std::optional<bool> miniGameCommand(Driver& d, const std::string& cmd, const std::string& args,
                                    std::string* why);

struct MiniGameKickChoice {
    Vec2 target; // screen point to aim at, reference pixels
    float curve = 0;
};
// What the bot would play now; empty when no ball waits.
std::optional<MiniGameKickChoice> miniGameChooseKick(MiniGameStrategy shots = MiniGameStrategy::Best);

// Adds `kick`, `autoplay` and the mini-game's `dump` lines to the runner's command table.
void registerMiniGameCommands();
