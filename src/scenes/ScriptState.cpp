#include "scenes/ScriptState.h"

#include "core/CareerState.h"

#include <nlohmann/json.hpp>

std::string scriptState(const std::string& sceneName) {
    nlohmann::ordered_json out;
    out["scene"] = sceneName;
    const auto career = careerState();
    for (auto& [k, v] : career.items())
        out[k] = v;
    // Whatever a name holds, the line is printed: bytes that are not UTF-8 become U+FFFD
    // instead of an exception out of the JSON writer.
    return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
