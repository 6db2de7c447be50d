#pragma once
#include "engine/GameObject.h"

// The card with the Sound switch ("toggleSound"), a strip `top` px down its parent.
GameObject* buildSoundCard(GameObject* parent, float top);
