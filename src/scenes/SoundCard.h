#pragma once
#include "engine/GameObject.h"

// The card with the Sound switch ("toggleSound"), a strip `top` px down its parent (in a list,
// the list places it).
GameObject* buildSoundCard(GameObject* parent, float top = 0);
