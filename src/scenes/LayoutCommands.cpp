#include "scenes/LayoutCommands.h"

#include "engine/UI.h"
#include "scenes/ScriptCommands.h"

#include <cmath>
#include <ostream>

void registerLayoutCommands() {
    // Tools that drive the real window (tools/bench.sh) ask here where a control is, so they
    // keep working when a layout moves it.
    ScriptCommands::add({"rect", "PATH",
                         "print the rectangle of the object at PATH as PATH at X Y W H, in reference pixels",
                         [](ScriptContext& c, const ScriptLine& l, std::string& why) {
                             GameObject* o = l.hasWord && !l.hasRest ? c.driver.find(l.word) : nullptr;
                             if (!o) {
                                 why = "no object at " + l.word;
                                 return false;
                             }
                             Rect r = UISystem::rectOf(*o);
                             auto px = [](float v) { return std::lround(v); };
                             c.out << l.word << " at " << px(r.x) << " " << px(r.y) << " " << px(r.w) << " "
                                   << px(r.h) << "\n";
                             return true;
                         }});
}
