/*
 * Reads a scenario line by line, looks up each line's first word in a command table and lets the
 * handler drive the game through the Driver. Handlers check their arguments before they touch the
 * driver, and answer false with a reason that run() prints with the line number before it stops.
 * The table starts with the built-in commands and grows through add(), while `dump` has its own
 * list of extra sections. Both lists are shared by the whole program, so features register before
 * a run starts.
 */
#include "scenes/ScriptCommands.h"

#include "engine/Draw.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "scenes/ScriptState.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <istream>
#include <ostream>

namespace {
// The whole string must be the number: "12x" leaves the end pointer short and a value too large
// for long long sets an error, so both are refused. A minus sign is accepted, which leaves the
// range check to the caller.
bool parseInt(const std::string& s, long long& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// A plain decimal number (no sign, no exponent, no inf or nan) within [0, max].
bool parseSeconds(const std::string& s, float max, float& out) {
    // The length limit and the character check come first because strtof alone would also take
    // signs, exponents, "inf" and leading spaces.
    if (s.empty() || s.size() > 16) return false;
    for (char c : s)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.')) return false;
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    // Catches what the character check lets through: "1.2.3" stops at the second dot, and "."
    // converts nothing.
    return end == s.c_str() + s.size() && out >= 0 && out <= max;
}

bool parseCoordinate(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    // An empty string needs its own test, since strtof then stops at the start, which is also the
    // end. The range comparisons also turn away infinity, and nan too, because any comparison with
    // nan is false.
    return !s.empty() && end == s.c_str() + s.size() && out > -1e5f && out < 1e5f;
}

// The name becomes part of a path, so slashes are refused, and so are "." and "..", which would
// pass the character check.
bool safeShotName(const std::string& n) {
    if (n.empty() || n.size() > 100 || n == "." || n == "..") return false;
    for (char c : n)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.')) return false;
    return true;
}

using Run = std::function<bool(ScriptContext&, const ScriptLine&, std::string&)>;

// A command that takes a path and nothing or the rest of the line.
Run withPath(Run fn) {
    return [fn = std::move(fn)](ScriptContext& c, const ScriptLine& l, std::string& why) {
        if (!l.hasWord) {
            why = l.cmd + " needs a path";
            return false;
        }
        return fn(c, l, why);
    };
}

// Makes one handler out of any Driver method that takes a point. X is the line's word and Y the
// whole rest, so a third number or a trailing space makes Y fail to parse, and the pointer does
// not move.
Run pointer(void (Driver::*op)(Vec2)) {
    return [op](ScriptContext& c, const ScriptLine& l, std::string& why) {
        float x, y;
        if (!parseCoordinate(l.word, x) || !parseCoordinate(l.rest, y)) {
            why = l.cmd + " needs X Y in reference pixels";
            return false;
        }
        (c.driver.*op)({x, y});
        return true;
    };
}

std::vector<ScriptCommand> builtIns() {
    // 3600 seconds at 30 frames each give 108000 frames. The handler below captures the value by
    // copy, as it outlives this function.
    const float maxFrames = ScriptCommands::kMaxSeconds * 30;
    return {
        {"frames", "N", "run N frames at 30 frames per second",
         [maxFrames](ScriptContext& c, const ScriptLine& l, std::string& why) {
             long long n;
             // The upper bound also makes the later cast to int lossless.
             if (!parseInt(l.word, n) || n < 0 || n > maxFrames || l.hasRest) {
                 why = "frames needs a count from 0 to " + std::to_string(static_cast<long long>(maxFrames));
                 return false;
             }
             c.driver.frames(static_cast<int>(n));
             return true;
         }},
        {"wait", "S", "run S seconds of game time",
         [](ScriptContext& c, const ScriptLine& l, std::string& why) {
             float s;
             if (!parseSeconds(l.word, ScriptCommands::kMaxSeconds, s) || l.hasRest) {
                 why = "wait needs seconds from 0 to " +
                       std::to_string(static_cast<int>(ScriptCommands::kMaxSeconds));
                 return false;
             }
             c.driver.wait(s);
             return true;
         }},
        {"tap", "PATH", "press and release on the visible, touchable, interactable button at PATH",
         withPath([](ScriptContext& c, const ScriptLine& l, std::string& why) {
             return c.driver.tap(l.word, &why);
         })},
        {"type", "PATH TEXT", "set the text of the input field at PATH to the rest of the line",
         withPath([](ScriptContext& c, const ScriptLine& l, std::string& why) {
             // Without text after the path, rest is empty and the field is set to an empty string.
             return c.driver.type(l.word, l.rest, &why);
         })},
        {"expect", "PATH TEXT", "the visible label at PATH reads exactly the rest of the line",
         withPath([](ScriptContext& c, const ScriptLine& l, std::string& why) {
             return c.driver.expect(l.word, l.rest, &why);
         })},
        {"visible", "PATH", "the object is active and on a shown layer",
         withPath([](ScriptContext& c, const ScriptLine& l, std::string& why) {
             if (c.driver.visible(l.word)) return true;
             why = l.word + " is not visible";
             return false;
         })},
        {"hidden", "PATH", "the object is not active or not on a shown layer",
         withPath([](ScriptContext& c, const ScriptLine& l, std::string& why) {
             if (!c.driver.visible(l.word)) return true;
             why = l.word + " is visible";
             return false;
         })},
        {"until", "PATH [S]", "run frames until PATH is visible; fail after S seconds (default 600)",
         withPath([](ScriptContext& c, const ScriptLine& l, std::string& why) {
             float s = 600;
             // "until PATH" keeps the 600 seconds, but a trailing space counts as a rest and fails
             // as an empty number.
             if (l.hasRest && !parseSeconds(l.rest, ScriptCommands::kMaxSeconds, s)) {
                 why = "until takes a path and seconds up to " +
                       std::to_string(static_cast<int>(ScriptCommands::kMaxSeconds));
                 return false;
             }
             return c.driver.until(l.word, s, &why);
         })},
        {"press", "X Y", "the primary pointer goes down at X Y (reference pixels), one frame",
         pointer(&Driver::press)},
        {"move", "X Y", "the primary pointer moves to X Y, one frame", pointer(&Driver::move)},
        {"release", "X Y", "the primary pointer goes up at X Y, one frame", pointer(&Driver::release)},
        {"back", "", "the back key (Escape, the phone's back button), one frame",
         [](ScriptContext& c, const ScriptLine&, std::string&) {
             c.driver.back();
             return true;
         }},
        {"dump", "", "print each visible label as PATH = TEXT and each visible button",
         [](ScriptContext& c, const ScriptLine&, std::string&) {
             c.out << c.driver.dump();
             // Comes after the labels and buttons, in the order in which the sections were added.
             ScriptCommands::dumpExtras(c.driver, c.out);
             return true;
         }},
        {"state", "[KEY]",
         "print the whole career as one line of JSON, or only its part KEY (ads, player, sounds, ...)",
         [](ScriptContext& c, const ScriptLine& l, std::string& why) {
             const std::string scene = c.driver.scene() ? c.driver.scene()->name() : std::string();
             if (!l.hasWord) {
                 c.out << scriptState(scene) << "\n";
                 return true;
             }
             std::string part;
             // A second word is refused before the part is looked up, and gets the same message as
             // an unknown part.
             if (l.hasRest || !scriptStatePart(scene, l.word, part)) {
                 why = "state has no part named " + l.word;
                 return false;
             }
             c.out << part << "\n";
             return true;
         }},
        {"shot", "NAME", "write the frame, drawn by the software renderer, to DIR/NAME.png",
         [](ScriptContext& c, const ScriptLine& l, std::string& why) {
             if (!safeShotName(l.word) || l.hasRest) {
                 why = "shot needs a plain file name";
                 return false;
             }
             // Programs that link no PNG writer leave this function empty, and calling it then
             // would throw.
             if (!c.writeShot) {
                 why = "this program writes no screenshots";
                 return false;
             }
             // With the error code, a directory that can't be made doesn't throw here; the result
             // of the command is that of writeShot.
             std::error_code ec;
             std::filesystem::create_directories(c.shotsDir, ec);
             // The screen as it stands once any fade between screens is over, 540 pixels wide in
             // the window's shape.
             Scene* scene = c.driver.scene();
             const int w = 540;
             // Keeps the window's proportions: a 1080 by 1920 window gives 540 * 1920 / 1080 =
             // 960. The max avoids a division by zero while the width is still 0.
             const int h = static_cast<int>(std::lround(static_cast<double>(w) * Platform::screenHeight() /
                                                        std::max(1, Platform::screenWidth())));
             return c.writeShot(scene ? buildDrawList(*scene, true) : c.driver.engine().drawList(),
                                c.shotsDir + "/" + l.word + ".png", w, h, &why);
         }},
        {"restart", "", "close the app and start it again with the same data directory",
         [](ScriptContext& c, const ScriptLine&, std::string&) {
             c.driver.restart();
             return true;
         }},
        {"log", "", "print the diagnostic lines logged since the last log",
         [](ScriptContext& c, const ScriptLine&, std::string&) {
             for (auto& s : Log::take())
                 c.out << s << "\n";
             return true;
         }},
        {"help", "", "list the commands with their arguments",
         [](ScriptContext& c, const ScriptLine&, std::string&) {
             for (const auto& cmd : ScriptCommands::all())
                 c.out << cmd.name << (cmd.args.empty() ? "" : " " + cmd.args) << "  -- " << cmd.help << "\n";
             return true;
         }},
    };
}

// Built on first use, so a feature may add commands at any time during start-up and the built-in
// ones still come first.
std::vector<ScriptCommand>& table() {
    static std::vector<ScriptCommand> t = builtIns();
    return t;
}

std::vector<std::function<void(Driver&, std::ostream&)>>& dumpSections() {
    static std::vector<std::function<void(Driver&, std::ostream&)>> s;
    return s;
}
} // namespace

// "type A/B hi  you" gives the command "type", the word "A/B" and the rest "hi  you" with both
// spaces. Two spaces after the command leave the word empty and hasWord false, and what follows
// the second becomes the rest. hasRest tells that a second space was there, even when nothing
// comes after it.
ScriptLine ScriptLine::split(const std::string& s) {
    ScriptLine l;
    size_t a = s.find(' ');
    l.cmd = s.substr(0, a);
    if (a == std::string::npos) return l;
    size_t b = s.find(' ', a + 1);
    l.word = s.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
    l.hasWord = !l.word.empty();
    if (b != std::string::npos) {
        l.rest = s.substr(b + 1);
        l.hasRest = true;
    }
    return l;
}

const std::vector<ScriptCommand>& ScriptCommands::all() {
    return table();
}

// The pointer leads into the table's vector, so a later add() may leave it dangling; use it at
// once, as run() does.
const ScriptCommand* ScriptCommands::find(const std::string& name) {
    for (const auto& c : table())
        if (c.name == name) return &c;
    return nullptr;
}

void ScriptCommands::add(ScriptCommand c) {
    // A command with a known name replaces the old one in its place, so `help` keeps its order and
    // a repeated registration adds no second entry.
    for (auto& existing : table())
        if (existing.name == c.name) {
            existing = std::move(c);
            return;
        }
    table().push_back(std::move(c));
}

// Appends without comparing, so a section registered twice prints its lines twice.
void ScriptCommands::addDumpSection(std::function<void(Driver&, std::ostream&)> section) {
    dumpSections().push_back(std::move(section));
}

void ScriptCommands::dumpExtras(Driver& d, std::ostream& out) {
    for (auto& s : dumpSections())
        s(d, out);
}

int ScriptCommands::run(std::istream& in, ScriptContext& ctx) {
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // Lets scenarios with Windows line ends run; the stray character would otherwise end up in
        // the last argument.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        size_t first = raw.find_first_not_of(' ');
        // Blank lines and comments are skipped after lineNo has counted them, so the number
        // printed on a failure matches the file.
        if (first == std::string::npos || raw[first] == '#') continue;
        ScriptLine l = ScriptLine::split(raw.substr(first));
        std::string why;
        const ScriptCommand* c = find(l.cmd);
        // The null test guards the call, so an unknown command counts as a failed line and gets
        // its reason just below.
        bool ok = c && c->run(ctx, l, why);
        if (!c) why = "unknown command " + l.cmd + " (help lists them)";
        if (!ok) {
            ctx.out << "line " << lineNo << ": " << why << "\n";
            ctx.out.flush();
            return 1;
        }
    }
    ctx.out.flush();
    return 0;
}
