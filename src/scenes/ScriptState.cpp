#include "scenes/ScriptState.h"

#include "core/CareerState.h"

#include <nlohmann/json.hpp>

std::string scriptState(const std::string& sceneName) {
    nlohmann::ordered_json out;
    out["scene"] = sceneName;
    const auto career = careerState();
    for (auto& [k, v] : career.items())
        out[k] = v;
    return out.dump();
}
