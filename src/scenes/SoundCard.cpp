#include "scenes/SoundCard.h"

#include "scenes/Kit.h"
#include "screens/SoundSwitch.h"

GameObject* buildSoundCard(GameObject* parent, float top) {
    const kit::Theme& t = kit::theme();
    Image* card = kit::card(parent, "soundCard", 32);
    kit::top(card, top, 330, kit::kMargin, kit::kMargin);
    GameObject* c = card->gameObject();
    Label* title =
        kit::at(kit::label(c, "soundTitle", "SOUND", kit::kTitle, TextAlign::Left), 48, 60, 520, 90);
    title->bold = true;
    Button* toggle = kit::button(c, "toggleSound", SoundSwitch::kOn, kit::Style::Secondary);
    // The card spans the canvas less its margins; the switch stands at its right.
    kit::at(toggle, 1080 - 2 * kit::kMargin - 48 - 300, 30, 300, kit::kButtonHeight);
    auto* sw = toggle->gameObject()->addComponent<SoundSwitch>();
    toggle->addListener([sw] { sw->toggle(); });
    Label* note = kit::label(c, "soundNote",
                             "Match sounds, and a buzz on the kick and the goal where the phone can.",
                             kit::kBody, TextAlign::Left);
    kit::top(note, 195, 115, 48, 48);
    note->wrap = true;
    note->color = t.textDim;
    return c;
}
