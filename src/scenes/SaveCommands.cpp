/*
 * Adds the `fault` command, which turns a word pair such as "save full" into an AtomicFile step
 * and an errno value to fail with. The fault stays set across later script lines until another
 * `fault` line changes it.
 */
#include "scenes/SaveCommands.h"

#include "engine/AtomicFile.h"
#include "scenes/ScriptCommands.h"

#include <cerrno>

void registerSaveCommands() {
    ScriptCommands::add(
        {"fault", "save|load KIND",
         "from now on saves (save) or reading the save (load) fail as on a device: full, denied, io, "
         "readonly; `fault off` ends it",
         [](ScriptContext&, const ScriptLine& l, std::string& why) {
             using Step = AtomicFile::Step;
             if (l.word == "off" && !l.hasRest) {
                 AtomicFile::injectFault(Step::None, 0);
                 return true;
             }
             // Each kind has one step for saving and one for loading: "denied" fails a save at
             // Create but a load at Open, both with EACCES.
             struct Kind {
                 const char* name;
                 Step save, load;
                 int error;
             } kinds[] = {{"full", Step::Write, Step::Read, ENOSPC},
                          {"denied", Step::Create, Step::Open, EACCES},
                          {"io", Step::Write, Step::Read, EIO},
                          {"readonly", Step::Create, Step::Open, EROFS}};
             // The rest must match exactly, so "full " with a trailing space is refused.
             for (const Kind& k : kinds)
                 if (l.rest == k.name && (l.word == "save" || l.word == "load")) {
                     AtomicFile::injectFault(l.word == "save" ? k.save : k.load, k.error, "savefile.gd");
                     return true;
                 }
             why = "fault takes save|load and full|denied|io|readonly, or off";
             return false;
         }});
}
