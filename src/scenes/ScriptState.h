#pragma once
#include <string>

// The runner's `state` line: the scene's name and the whole career as one line of JSON.
std::string scriptState(const std::string& sceneName);
