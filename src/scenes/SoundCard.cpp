#include "scenes/SoundCard.h"

#include "scenes/Kit.h"
#include "screens/SoundSwitch.h"

GameObject* buildSoundCard(GameObject* parent, float top, Button** hints) {
    const kit::Theme& t = kit::theme();
    Image* card = kit::card(parent, "soundCard", 32);
    kit::top(card, top, 330, kit::kMargin, kit::kMargin);
    GameObject* c = card->gameObject();
    Label* title = kit::label(c, "soundTitle", "SOUND", kit::kTitle, TextAlign::Left);
    title->bold = true;
    Button* toggle = kit::button(c, "toggleSound", SoundSwitch::kOn, kit::Style::Secondary);
    auto* sw = toggle->gameObject()->addComponent<SoundSwitch>();
    toggle->addListener([sw] { sw->toggle(); });
    Label* note =
        kit::label(c, "soundNote", "Match sounds, and a buzz on the kick and the goal where the phone can.",
                   kit::kBody, TextAlign::Left);
    note->wrap = true;
    note->color = t.textDim;
    // The title and its switch on one line, the note below.
    kit::Line line = kit::row().fill(title);
    if (hints) {
        *hints = kit::button(c, "showHints", "Show tips", kit::Style::Secondary);
        line.add(*hints, 290).space(20);
    }
    line.add(toggle, 300);
    kit::column(c, 15, {48, 30, 48, 20}).add(line, kit::kButtonHeight).fill(note);
    return c;
}
