#pragma once
// The scenario runner's commands: one table of name, arguments, help and handler, so a
// feature adds its commands where it lives and `help` lists them all.
#include "engine/Draw.h"
#include "engine/Driver.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

// One line of a scenario, split at single spaces: the command, its first word and the rest,
// kept exactly (inner and trailing spaces included).
struct ScriptLine {
    std::string cmd, word, rest;
    bool hasWord = false, hasRest = false;
    static ScriptLine split(const std::string& line);
};

struct ScriptContext {
    Driver& driver;
    std::ostream& out;
    std::string shotsDir;
    // Writes a `shot` (engine/PngShot.h's writePng); set by the program that links the PNG
    // writer, so the game, which also carries this table, needs no image library.
    std::function<bool(const DrawList&, const std::string& path, int width, int height, std::string* error)>
        writeShot;
};

struct ScriptCommand {
    std::string name;
    std::string args; // as `help` shows them, e.g. "PATH TEXT"
    std::string help;
    // Answers false with the reason in `why` when the line fails.
    std::function<bool(ScriptContext&, const ScriptLine&, std::string& why)> run;
};

class ScriptCommands {
public:
    // Every command, the built-in ones first.
    static const std::vector<ScriptCommand>& all();
    static const ScriptCommand* find(const std::string& name);
    // Adds (or replaces) a command; features register theirs before a run.
    static void add(ScriptCommand c);
    // More lines for `dump`, after the labels and buttons (e.g. the players of a mini-game).
    static void addDumpSection(std::function<void(Driver&, std::ostream&)> section);
    static void dumpExtras(Driver& d, std::ostream& out);

    // Runs a scenario: 0 when every line passed, else 1 after printing "line N: reason".
    static int run(std::istream& in, ScriptContext& ctx);

    // A frame or wait count beyond this much game time is refused.
    static constexpr float kMaxSeconds = 3600;
};
