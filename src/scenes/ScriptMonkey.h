#pragma once

// Registers the runner's `monkey N`: N random actions of a restless user (taps on whatever
// can be tapped, random text in fields, the back key, drags anywhere), failing when the game
// is left with no way on.
void registerMonkeyCommand();
