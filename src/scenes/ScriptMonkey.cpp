#include "scenes/ScriptMonkey.h"

#include "engine/UI.h"
#include "scenes/ScriptCommands.h"

#include <charconv>
#include <random>
#include <vector>

namespace {
struct Targets {
    std::vector<Ref<Button>> buttons;
    std::vector<Ref<InputField>> fields;
    std::vector<Ref<Button>> forward; // the controls that move a career on
};

// A restless user still mostly presses on: so the runs get through match days and seasons.
bool movesOn(const std::string& name) {
    static const char* names[] = {"nextDay",          "startNewGame", "confirmSelection", "showTable",
                                  "lowerRightButton", "setSpeed",     "speed3x",          "continueButton",
                                  "showPostGame",     "advance",      "closeAd",          "onYesClick",
                                  "onCloseClick",     "Hide"};
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

Targets targets(Driver& d) {
    Targets t;
    if (!d.scene()) return t;
    d.scene()->root().visit([&](GameObject& o) {
        if (o.pendingDestroy() || !UISystem::touchable(o)) return;
        if (auto* b = o.getComponent<Button>(); b && b->enabled() && b->interactable) {
            t.buttons.emplace_back(b);
            if (movesOn(o.name)) t.forward.emplace_back(b);
        }
        if (auto* f = o.getComponent<InputField>(); f && f->enabled()) t.fields.emplace_back(f);
    });
    return t;
}

// Bytes a hostile keyboard or paste might deliver: words, long runs, mark-up, broken UTF-8.
std::string randomText(std::mt19937_64& rng) {
    static const char* samples[] = {"Alex",
                                    " ",
                                    "<color=#FF0000>red</color>",
                                    "Ünïcødé 李 ⚽",
                                    "\xC0\xAF",
                                    "\xED\xA0\x80",
                                    "\xF4\x90\x80\x80",
                                    "\xE2\x82",
                                    "a very long name that goes on and on past any limit"};
    std::string s = samples[rng() % std::size(samples)];
    if (rng() % 4 == 0)
        for (int i = 0; i < 8; ++i)
            s.push_back(static_cast<char>(rng() % 256));
    return s;
}

bool monkey(ScriptContext& c, const ScriptLine& l, std::string& why) {
    long long n = 0, seed = 1;
    auto number = [](const std::string& s, long long& out) {
        auto r = std::from_chars(s.data(), s.data() + s.size(), out);
        return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
    };
    if (!number(l.word, n) || n < 0 || n > 1'000'000 || (l.hasRest && !number(l.rest, seed))) {
        why = "monkey needs a count of actions and, if given, a seed";
        return false;
    }
    Driver& d = c.driver;
    // Its own generator: the game's draws stay those of the run's seed.
    std::mt19937_64 rng(0x5eed ^ static_cast<unsigned long long>(seed));
    constexpr int kStuckFrames = 30 * 120; // two minutes of game time with nothing to touch
    int stuck = 0;
    for (long long i = 0; i < n; ++i) {
        Targets t = targets(d);
        const unsigned pick = rng() % 100;
        // Raw touches land anywhere on the canvas, however tall the window makes it.
        const auto wide = static_cast<unsigned long long>(kRefWidth);
        const auto high = static_cast<unsigned long long>(canvasHeight());
        if (t.buttons.empty() && t.fields.empty()) {
            // Nothing to tap: a timed step, a mini-game or a transition; raw touches and time.
            if (++stuck > kStuckFrames / 10) {
                why = "no way on: nothing to tap for two minutes of game time (after " + std::to_string(i) +
                      " actions)";
                return false;
            }
            // A drag let go where it ended: a pull in the mini-game, a swipe elsewhere.
            Vec2 p{static_cast<float>(rng() % wide), static_cast<float>(rng() % high)};
            const Vec2 to{p.x + static_cast<float>(rng() % 400) - 200, p.y + static_cast<float>(rng() % 400)};
            d.press(p);
            d.move(to);
            d.release(to);
            d.frames(7);
            continue;
        }
        stuck = 0;
        if (pick < 35 && !t.forward.empty()) {
            if (Button* b = t.forward[rng() % t.forward.size()].get()) d.tapButton(*b);
        } else if (pick < 70 && !t.buttons.empty()) {
            Button* b = t.buttons[rng() % t.buttons.size()].get();
            if (b) d.tapButton(*b);
        } else if (pick < 80 && !t.fields.empty()) {
            if (InputField* f = t.fields[rng() % t.fields.size()].get()) {
                f->setText(randomText(rng));
                d.frames(1);
            }
        } else if (pick < 88) {
            d.back();
        } else if (pick < 96) {
            Vec2 p{static_cast<float>(rng() % wide), static_cast<float>(rng() % high)};
            d.press(p);
            d.move({static_cast<float>(rng() % wide), static_cast<float>(rng() % high)});
            d.release({static_cast<float>(rng() % wide), static_cast<float>(rng() % high)});
        } else {
            d.frames(static_cast<int>(rng() % 90));
        }
    }
    return true;
}
} // namespace

void registerMonkeyCommand() {
    ScriptCommands::add(
        {"monkey", "N [SEED]",
         "N random actions of a restless user: taps, text, back, drags; fails when the game is "
         "left with no way on",
         monkey});
}
