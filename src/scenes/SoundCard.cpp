/*
 * Builds a card with a title, a note and a switch button, and wires the button to a SoundSwitch
 * component placed on the button's own object, so that a tap flips the sound through that
 * component.
 */
#include "scenes/SoundCard.h"

#include "scenes/Kit.h"
#include "screens/SoundSwitch.h"

GameObject* buildSoundCard(GameObject* parent, float top) {
    const kit::Theme& t = kit::theme();
    Image* card = kit::card(parent, "soundCard", 32);
    kit::top(card, top, 250, kit::kMargin, kit::kMargin);
    GameObject* c = card->gameObject();
    Label* title = kit::label(c, "soundTitle", "SOUND", kit::kTitle, TextAlign::Left);
    title->bold = true;
    Button* toggle = kit::button(c, "toggleSound", SoundSwitch::kOn, kit::Style::Secondary);
    auto* sw = toggle->gameObject()->addComponent<SoundSwitch>();
    // The listener keeps a bare pointer to the switch; both belong to the same object, so they go
    // together.
    toggle->addListener([sw] { sw->toggle(); });
    Label* note =
        kit::label(c, "soundNote", "Match sounds and the phone's buzz.", kit::kSmall, TextAlign::Left);
    note->wrap = true;
    note->color = t.textDim;
    // The title with what it covers below it, the switch beside them.
    kit::row(c, 24, {44, 30, 44, 30})
        .fill(kit::column(6).add(title, 80).fill(note))
        .add(toggle, 300, kit::kButtonHeight);
    return c;
}
