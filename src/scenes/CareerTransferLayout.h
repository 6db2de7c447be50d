#pragma once
#include "engine/GameObject.h"
#include "save/CareerTransfer.h"

// The settings screen's card for the career as a file (export, import, whether the device
// keeps it) at `y` on `screen`, and its confirmation panel. The caller links `game`.
CareerTransfer* buildCareerTransfer(GameObject* screen, float y);
