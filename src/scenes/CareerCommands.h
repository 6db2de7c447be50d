#pragma once
// Runner commands that put the career in a situation a scenario wants to look at, where playing
// there would take a season: `money N`, `energy N` and `endseason`.
void registerCareerCommands();
