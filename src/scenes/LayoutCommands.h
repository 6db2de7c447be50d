#pragma once

// Runner commands about where things stand on the screen: `rect PATH`.
void registerLayoutCommands();
