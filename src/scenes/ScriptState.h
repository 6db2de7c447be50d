#pragma once
#include <string>

// The runner's `state` line: the scene's name, the whole career, what the ad services hold and
// the consent preferences, as one line of JSON, ending with "sounds": the names of the sounds
// started since the last look at them (a whole `state` or `state sounds`).
std::string scriptState(const std::string& sceneName);
// One top-level part of it ("ads", "player", ...); false when there is none of that name.
bool scriptStatePart(const std::string& sceneName, const std::string& key, std::string& out);
