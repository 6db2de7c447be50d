#pragma once

// The runner's `fault` command, for scenarios of a full disk or an unreadable save.
void registerSaveCommands();
