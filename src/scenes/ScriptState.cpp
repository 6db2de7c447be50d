#include "scenes/ScriptState.h"

#if __has_include("core/CareerState.h")
#include "core/CareerState.h"
#define PITCHLIFE_HAS_STATE 1
#endif

#include <nlohmann/json.hpp>

std::string scriptState(const std::string& sceneName) {
    nlohmann::ordered_json out;
    out["scene"] = sceneName;
#ifdef PITCHLIFE_HAS_STATE
    for (auto& [k, v] : careerState().items()) out[k] = v;
#endif
    return out.dump();
}
