/*
 * Lays out what the player sees when the save file fails: a banner over everything, a full screen
 * with a retry button, and a note card on the new-career screen. Each builder makes the objects,
 * stores the labels in the component that will fill them, and wires the button to that component.
 * buildSaveScreens runs all three and returns the two components its caller has to drive. The
 * `fault` command at the end provokes such failures from a script.
 */
#include "scenes/SaveScreens.h"

#include "engine/AtomicFile.h"
#include "scenes/Kit.h"
#include "scenes/ScriptCommands.h"

#include <cerrno>

namespace {
using kit::theme;

Notice* buildNotice(Scene& scene) {
    // Over every screen and overlay; only the banner itself takes touches.
    GameObject* o = scene.add("Notice");
    // Must stay above the sort order of the other layers; the load problem screen, for one, uses
    // 10.
    o->addComponent<Layer>()->sortOrder = 100;
    auto* notice = o->addComponent<Notice>();
    // A tappable card: outlined like every control, its face inside the outline.
    auto* banner = kit::image(o, "dismissNotice", theme().edge, kit::kRadius);
    banner->raycastTarget = true;
    kit::top(banner, 24, 360, kit::kMargin / 2, kit::kMargin / 2);
    GameObject* b = banner->gameObject();
    // The face is inset by kEdge on each side and its corner radius shrinks by the same amount,
    // which leaves an outline of even width around the corners too.
    kit::stretch(kit::image(b, "Face", theme().panelDark, kit::kRadius - kit::kEdge), kit::kEdge, kit::kEdge,
                 kit::kEdge, kit::kEdge);
    // Centred in the banner's height: 24 above, 312 of stripe and 24 below make 360.
    kit::at(kit::image(b, "Stripe", theme().warn, 5), 20, 24, 10, 312);
    auto* text = kit::label(b, "noticeText", "", kit::kBody, TextAlign::Left);
    text->wrap = true;
    text->richText = false; // it may quote a path or a name
    // The left inset of 56 clears the stripe, which ends at 30, and the bottom inset of 84 clears
    // the hint, which reaches up to 80.
    kit::stretch(text, 56, 20, 32, 84);
    kit::bottom(kit::label(b, "Hint", "Tap to close", kit::kSmall, TextAlign::Right, theme().textDim), 20, 60,
                32, 32);
    Ref<Notice> self(notice);
    // The button sits on the banner's own object, so a tap anywhere on the card dismisses it.
    b->addComponent<Button>()->addListener([self] {
        if (self) self->dismiss();
    });
    notice->noticeText = text;
    return notice;
}

LoadProblemScreen* buildLoadProblem(Scene& scene) {
    GameObject* o = kit::screen(scene, "LoadProblemScreen", 10);
    auto* s = o->addComponent<LoadProblemScreen>();
    kit::header(o, "CAREER NOT OPENED", "");
    GameObject* card = kit::top(kit::image(o, "MessageCard", theme().panel, 28)->gameObject(), 250, 760,
                                kit::kMargin, kit::kMargin);
    auto* msg =
        kit::stretch(kit::label(card, "messageText", "", kit::kBody, TextAlign::Left), 40, 30, 40, 30);
    msg->wrap = true;
    // The message is shown literally, so angle brackets in it are not taken for markup.
    msg->richText = false;
    s->messageText = msg;
    Button* again = kit::bottom(kit::button(o, "tryAgain", "Try again"), 80, 210, kit::kMargin, kit::kMargin);
    // Relies on kit::button naming its caption label "Text"; the result is used without a check.
    again->gameObject()->findComponent<Label>("Text")->fontSize = kit::kTitle;
    Ref<LoadProblemScreen> self(s);
    again->addListener([self] {
        if (self) self->tryAgain();
    });
    return s;
}

void addLoadNote(NewGameScreen& newGame) {
    // Below the name and its button, where the new-career screen has room.
    GameObject* card = kit::image(newGame.gameObject(), "loadNote", theme().panel, 28)->gameObject();
    kit::top(card, 1210, 560, kit::kMargin, kit::kMargin);
    kit::top(kit::label(card, "LoadNoteCaption", "YOUR SAVED CAREER", kit::kSmall, TextAlign::Left,
                        theme().accent),
             24, 60, 40, 40);
    auto* text = kit::label(card, "loadNoteText", "", kit::kBody, TextAlign::Left);
    text->wrap = true;
    text->richText = false;
    // Starts at 90, just under the caption, which ends at 24 + 60 = 84.
    kit::stretch(text, 40, 90, 40, 30);
    newGame.loadNote = card;
    newGame.loadNoteText = text;
    // Starts hidden, so a new career without a load problem shows no empty card.
    card->setActive(false);
}
} // namespace

SaveScreens buildSaveScreens(Scene& scene, NewGameScreen& newGame) {
    addLoadNote(newGame);
    SaveScreens out;
    out.loadProblem = buildLoadProblem(scene);
    out.notice = buildNotice(scene);
    return out;
}

void registerSaveCommands() {
    ScriptCommands::add(
        {"fault", "save|load KIND",
         "from now on saves (save) or reading the save (load) fail as on a device: full, denied, io, "
         "readonly; `fault off` ends it",
         [](ScriptContext&, const ScriptLine& l, std::string& why) {
             using Step = AtomicFile::Step;
             // "off" counts only when nothing follows it, not even a space; otherwise the line
             // falls through to the usage message.
             if (l.word == "off" && !l.hasRest) {
                 AtomicFile::injectFault(Step::None, 0);
                 return true;
             }
             struct Kind {
                 const char* name;
                 Step save, load;
                 int error;
             } kinds[] = {{"full", Step::Write, Step::Read, ENOSPC},
                          {"denied", Step::Create, Step::Open, EACCES},
                          {"io", Step::Write, Step::Read, EIO},
                          {"readonly", Step::Create, Step::Open, EROFS}};
             // Both words must match before anything is injected, so a mistyped line leaves an
             // earlier fault in force.
             for (const Kind& k : kinds)
                 if (l.rest == k.name && (l.word == "save" || l.word == "load")) {
                     AtomicFile::injectFault(l.word == "save" ? k.save : k.load, k.error, "savefile.gd");
                     return true;
                 }
             why = "fault takes save|load and full|denied|io|readonly, or off";
             return false;
         }});
}
