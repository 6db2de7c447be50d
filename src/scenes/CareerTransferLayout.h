#pragma once
#include "engine/GameObject.h"
#include "save/CareerTransfer.h"

// The settings screen's card for the career as a file (export, import, whether the device
// keeps it) in the screen's `list`, and its confirmation panel over the whole `screen`. The
// caller links `game`.
CareerTransfer* buildCareerTransfer(GameObject* screen, GameObject* list);
