#include "screens/SoundSwitch.h"

#include "engine/Audio.h"
#include "engine/UI.h"

void SoundSwitch::toggle() {
    Audio::setEnabled(!Audio::enabled());
    // Switched on, the switch answers with the sound it brings back.
    if (Audio::enabled()) Audio::play(Sound::tap);
    refresh();
}

void SoundSwitch::refresh() {
    if (auto* caption = gameObject()->findComponent<Label>("Text"))
        caption->text = Audio::enabled() ? kOn : kOff;
}
