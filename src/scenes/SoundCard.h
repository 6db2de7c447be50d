#pragma once
#include "engine/GameObject.h"

class Button;

// The card with the Sound switch ("toggleSound"), a strip `top` px down its parent. With
// `hints`, a button to see the first career's hints again ("showHints") shares its line.
GameObject* buildSoundCard(GameObject* parent, float top, Button** hints = nullptr);
