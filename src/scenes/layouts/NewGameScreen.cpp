/*
 * Builds the new-career screen, where a name is typed and startNewGame is bound to the button, and
 * adds the saved-career note to it. Rows sit at fixed heights from the top, so moving one means
 * checking its neighbours. addLoadNote needs a screen that is already built, since it hangs its
 * card on that object and fills in its note fields.
 */
#include "scenes/layouts/Layouts.h"

#include "screens/NewGameScreen.h"

namespace layouts {
NewGameScreen* buildNewGame(Scene& scene) {
    // Switched on by the controller rather than shown, so its layer is always on.
    GameObject* o = kit::screen(scene, "NewGameScreen", 20);
    auto* layer = o->getComponent<Layer>();
    // With both flags set here, the object's active state is what shows or hides the screen; it is
    // switched off at the end of the build.
    layer->drawn = layer->touchable = true;
    auto* s = o->addComponent<NewGameScreen>();
    kit::header(o, "NEW CAREER", "");
    auto* intro =
        kit::top(kit::label(o, "Intro",
                            "A young footballer, seventeen years old, is waiting for his first contract. "
                            "What is his name?",
                            kit::kBody),
                 290, 220, kit::kMargin + 20, kit::kMargin + 20);
    intro->wrap = true;
    kit::top(kit::caption(o, "NameCaption", "Name"), 560, 70, kit::kMargin, kit::kMargin);
    s->nameInput =
        kit::top(kit::input(o, "nameInput", "Type a name", 24), 640, 150, kit::kMargin, kit::kMargin);
    auto* tooShort = kit::top(
        kit::label(o, "nameTooShortText", "The name is too short", kit::kBody, TextAlign::Left, theme().warn),
        800, 80, kit::kMargin, kit::kMargin);
    s->nameTooShortText = tooShort->gameObject();
    tooShort->gameObject()->setActive(false);
    // Where the too-short message stands; the screen shows one of the two.
    auto* hint = kit::top(kit::label(o, "nameHintText", "", kit::kBody, TextAlign::Left, theme().textDim),
                          800, 130, kit::kMargin, kit::kMargin);
    hint->wrap = true;
    s->nameHintText = hint;
    Button* go =
        kit::top(kit::button(o, "startNewGame", "Find a club"), 970, 170, kit::kMargin, kit::kMargin);
    go->gameObject()->findComponent<Label>("Text")->fontSize = kit::kTitle;
    bind(go, s, &NewGameScreen::startNewGame);
    o->setActive(false);
    return s;
}

void addLoadNote(NewGameScreen& newGame) {
    // Below the name and its button, where the new-career screen has room.
    GameObject* card = kit::image(newGame.gameObject(), "loadNote", theme().panel, 28)->gameObject();
    // The button ends at 970 + 170 = 1140, which leaves a gap of 70 above this card.
    kit::top(card, 1210, 560, kit::kMargin, kit::kMargin);
    kit::top(kit::label(card, "LoadNoteCaption", "YOUR SAVED CAREER", kit::kSmall, TextAlign::Left,
                        theme().accent),
             24, 60, 40, 40);
    auto* text = kit::label(card, "loadNoteText", "", kit::kBody, TextAlign::Left);
    text->wrap = true;
    text->richText = false;
    // The top inset of 90 clears the caption, which ends at 24 + 60 = 84.
    kit::stretch(text, 40, 90, 40, 30);
    newGame.loadNote = card;
    newGame.loadNoteText = text;
    card->setActive(false);
}

} // namespace layouts
