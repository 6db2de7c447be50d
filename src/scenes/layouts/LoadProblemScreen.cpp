/*
 * Builds the screen shown in place of a career that could not be opened: a header, a message card
 * whose text starts empty, and one button that calls the screen's tryAgain.
 */
#include "scenes/layouts/Layouts.h"

#include "screens/LoadProblemScreen.h"

namespace layouts {
LoadProblemScreen* buildLoadProblem(Scene& scene) {
    GameObject* o = kit::screen(scene, "LoadProblemScreen", 10);
    auto* s = o->addComponent<LoadProblemScreen>();
    kit::header(o, "CAREER NOT OPENED", "");
    GameObject* card = kit::top(kit::image(o, "MessageCard", theme().panel, 28)->gameObject(), 250, 760,
                                kit::kMargin, kit::kMargin);
    auto* msg =
        kit::stretch(kit::label(card, "messageText", "", kit::kBody, TextAlign::Left), 40, 30, 40, 30);
    msg->wrap = true;
    msg->richText = false;
    s->messageText = msg;
    Button* again = kit::bottom(kit::button(o, "tryAgain", "Try again"), 80, 210, kit::kMargin, kit::kMargin);
    again->gameObject()->findComponent<Label>("Text")->fontSize = kit::kTitle;
    // The listener holds a Ref and tests it on each tap, as the bind helper does, so it calls
    // nothing once the Ref is empty.
    Ref<LoadProblemScreen> self(s);
    again->addListener([self] {
        if (self) self->tryAgain();
    });
    return s;
}

} // namespace layouts
