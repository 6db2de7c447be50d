// Widgets and the routing of taps: layers, buttons, mark-up, text fields, lists.
#include "engine/Draw.h"
#include "engine/Engine.h"
#include "engine/Notice.h"
#include "engine/UI.h"
#include "engine/Utf8.h"

#include <gtest/gtest.h>

namespace {
// Drives the widgets through engine frames and checks what a tap, an edit or a layout leaves
// behind. The fixture builds a scene with one layer and one button, and the tests feed it pointer
// events one frame at a time and read the click count. Text fields, mark-up and UTF-8 repair are
// called directly, without an engine. The drawing, list and notice tests change the scene and then
// run frames, because positions, draw commands and the notice's time come out of the frame loop.
struct Ui {
    Engine engine;
    Button* button = nullptr;
    Layer* layer = nullptr;
    int clicks = 0;

    // The scene builder captures this and fills button and layer, so both stay null until
    // loadSceneNow has run it. Registration is static and goes by name: a test that makes several
    // fixtures in turn relies on the newest builder being the one that loads.
    Ui() {
        Engine::registerScene("ui", [this](Scene& s) {
            auto* screen = s.add("Screen");
            layer = screen->addComponent<Layer>();
            auto* b = screen->addChild("ok");
            // With both anchors at the corner, the last two pairs are the button's corners: x from
            // 100 to 400, y from 100 to 300. The tests count on (200, 200) hitting it and (600,
            // 600) missing it.
            b->rect = {{0, 0}, {0, 0}, {100, 100}, {400, 300}};
            b->addComponent<Image>();
            button = b->addComponent<Button>();
            button->addListener([this] { ++clicks; });
        });
        engine.loadSceneNow("ui");
        engine.frame({});
    }
    // One event makes one frame, so the press and the release of a tap reach the engine in
    // separate frames, as from a real finger.
    void ev(InputEvent::Kind k, Vec2 p) { engine.frame({{k, p, {}}}); }
    void tap(Vec2 p) {
        ev(InputEvent::PointerDown, p);
        ev(InputEvent::PointerUp, p);
    }
};
} // namespace

TEST(Buttons, FireOnReleaseOverThemselvesOnly) {
    Ui ui;
    ui.ev(InputEvent::PointerDown, {200, 200});
    EXPECT_EQ(ui.clicks, 0) << "a press alone does not fire";
    ui.ev(InputEvent::PointerUp, {200, 200});
    EXPECT_EQ(ui.clicks, 1);

    ui.ev(InputEvent::PointerDown, {200, 200});
    // The finger leaves the button while still down. The release then falls outside 100 to 400 by
    // 100 to 300, and the press that began on the button must not count.
    ui.ev(InputEvent::PointerMove, {600, 600});
    ui.ev(InputEvent::PointerUp, {600, 600});
    EXPECT_EQ(ui.clicks, 1) << "released elsewhere";

    // The mirror case: the release is on the button, but nothing was pressed there, so the count
    // stays at 1.
    ui.ev(InputEvent::PointerDown, {600, 600});
    ui.ev(InputEvent::PointerUp, {200, 200});
    EXPECT_EQ(ui.clicks, 1) << "the press started elsewhere";
}

TEST(Buttons, NonInteractableAndHiddenOrUntouchableLayersTakeNoTaps) {
    // Each case switches off exactly one of the three flags, so a failure names the flag that let
    // the tap through.
    struct Case {
        const char* what;
        bool interactable, drawn, touchable;
    } cases[] = {
        {"not interactable", false, true, true},
        {"layer not drawn", true, false, true},
        {"layer not touchable", true, true, false},
    };
    for (auto& c : cases) {
        // A fresh fixture per case keeps a flag or a click of one case out of the next.
        Ui ui;
        ui.button->interactable = c.interactable;
        ui.layer->drawn = c.drawn;
        ui.layer->touchable = c.touchable;
        ui.tap({200, 200});
        EXPECT_EQ(ui.clicks, 0) << c.what;
    }
}

TEST(Buttons, AnOverlayAboveTakesTheTap) {
    Ui ui;
    auto* overlay = ui.engine.scene()->add("Overlay");
    // Order 5 puts this layer over the button's, which keeps its default order.
    overlay->addComponent<Layer>()->sortOrder = 5;
    // The blocker sets no rect, so the test relies on the default one covering (200, 200).
    overlay->addChild("blocker")->addComponent<Image>()->raycastTarget = true;
    ui.engine.frame({});
    ui.tap({200, 200});
    EXPECT_EQ(ui.clicks, 0);
    // The overlay stays in the scene and stays on top; giving up touches is enough to let the same
    // tap through to the button.
    overlay->getComponent<Layer>()->touchable = false;
    ui.tap({200, 200});
    EXPECT_EQ(ui.clicks, 1);
}

TEST(Markup, ColoursValidRunsAndShowsBadMarkupLiterally) {
    Color base = Color::white();
    Color green = Color::hex(0x00FF55);
    using Runs = std::vector<Label::Run>;
    // A single run in the base colour holding the whole text means the mark-up was refused:
    // unclosed, unopened, or with a colour that is not hex digits. Eight digits carry alpha last,
    // so 00FF5580 gives blue 0x55 / 255 and alpha 0x80 / 255.
    struct Case {
        std::string text;
        Runs want;
    } cases[] = {
        {"LEVEL 23 <color=#00FF55>+5</color>", {{"LEVEL 23 ", base}, {"+5", green}}},
        {"<color=#00FF55>$12</color> per game", {{"$12", green}, {" per game", base}}},
        {"plain", {{"plain", base}}},
        {"<color=#00FF55>open", {{"<color=#00FF55>open", base}}},
        {"close</color>", {{"close</color>", base}}},
        {"<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", base}}},
        {"<color=red>x</color>", {{"<color=red>x</color>", base}}},
        {"<color=#00FF5580>half</color>", {{"half", Color{0, 1, 0x55 / 255.f, 0x80 / 255.f}}}},
    };
    for (auto& c : cases)
        EXPECT_EQ(Label::parseMarkup(c.text, base), c.want) << c.text;
}

TEST(InputFields, KeepTheLimitInWholeCharacters) {
    InputField f;
    f.characterLimit = 5;
    f.insert("Zoë");
    // The limit counts characters, not bytes: the first name is 3 characters in 4 bytes, which
    // leaves room for 2 more of these 4.
    f.insert("Ünal");
    EXPECT_EQ(f.text, "ZoëÜn");
    // Two steps back take off the n and then the two-byte letter before it as a whole; removing
    // bytes would leave half a character behind.
    f.backspace();
    f.backspace();
    EXPECT_EQ(f.text, "Zoë");
    // The literal is split because a hex escape swallows every hex digit after it, and c is one.
    // The same goes for the split literals before a and b further down.
    f.setText("a\nb\xff"
              "c");
    EXPECT_EQ(f.text, "abc") << "control characters and broken bytes are dropped";
}

TEST(InputFields, RefuseWhatTheyDoNotAcceptAndSaySo) {
    InputField f;
    f.characterLimit = 4;
    f.accepts = [](uint32_t c) { return c < 0x3000; }; // as a font without CJK letters
    f.insert("Li");
    EXPECT_EQ(f.refusals(), 0);
    f.insert("\xE6\x9D\x8E"); // 李
    EXPECT_EQ(f.text, "Li");
    EXPECT_EQ(f.refusals(), 1);
    EXPECT_EQ(f.lastRefused(), "\xE6\x9D\x8E");
    // A paste keeps what it can; the refused letter takes no room under the limit.
    f.setText("\xE6\x9D\x8E"
              "Wang Lei");
    EXPECT_EQ(f.text, "Wang");
    // One more than before: the refused letter counts, while the space and the letters cut off by
    // the limit do not. The count also carries on over setText.
    EXPECT_EQ(f.refusals(), 2);
}

TEST(Labels, CapitalsOutsideTheMarkupOnly) {
    Label l;
    l.text = "Play game <color=#00ff55>+2</color> now";
    EXPECT_EQ(l.displayText(), l.text) << "as written unless asked";
    l.upperCase = true;
    EXPECT_EQ(l.displayText(), "PLAY GAME <color=#00ff55>+2</color> NOW");
    // The three runs are the text before the tag, the coloured part and the text after it.
    EXPECT_EQ(Label::parseMarkup(l.displayText(), Color::white()).size(), 3u) << "the mark-up still parses";
}

// What a keyboard, a paste or a hostile file can hand the name field: only well-formed
// characters stay, each ill-formed part goes as a whole, and the characters around it stay.
TEST(InputFields, KeepOnlyWellFormedUtf8) {
    // In the case of the last scalars the leading 7F is DEL and goes as a control character, while
    // U+07FF, U+FFFF and U+10FFFF stay. The case after it starts at U+00A0, since the two-byte
    // characters below that are C1 controls.
    struct Case {
        const char* what;
        std::string typed, kept;
    } cases[] = {
        {"two-byte overlong '/'",
         "a\xC0\xAF"
         "b",
         "ab"},
        {"two-byte overlong NUL",
         "a\xC1\x80"
         "b",
         "ab"},
        {"three-byte overlong '/'",
         "a\xE0\x80\xAF"
         "b",
         "ab"},
        {"three-byte overlong of U+07FF",
         "a\xE0\x9F\xBF"
         "b",
         "ab"},
        {"four-byte overlong '/'",
         "a\xF0\x80\x80\xAF"
         "b",
         "ab"},
        {"four-byte overlong of U+FFFF",
         "a\xF0\x8F\xBF\xBF"
         "b",
         "ab"},
        {"high surrogate U+D800",
         "a\xED\xA0\x80"
         "b",
         "ab"},
        {"low surrogate U+DFFF",
         "a\xED\xBF\xBF"
         "b",
         "ab"},
        {"surrogate pair as two characters",
         "a\xED\xA0\xBD\xED\xB8\x80"
         "b",
         "ab"},
        {"U+110000",
         "a\xF4\x90\x80\x80"
         "b",
         "ab"},
        {"lead byte F5",
         "a\xF5\x80\x80\x80"
         "b",
         "ab"},
        {"lead byte FF",
         "a\xFF"
         "b",
         "ab"},
        {"stray continuation",
         "a\x80\xBF"
         "b",
         "ab"},
        {"cut short before an ASCII letter",
         "a\xE2\x82"
         "b",
         "ab"},
        {"cut short at the end", "ab\xF0\x9F\x98", "ab"},
        {"C1 control U+0085",
         "a\xC2\x85"
         "b",
         "ab"},
        {"the last scalars of each length", "\x7F\xDF\xBF\xEF\xBF\xBF\xF4\x8F\xBF\xBF",
         "\xDF\xBF\xEF\xBF\xBF\xF4\x8F\xBF\xBF"},
        {"first of each length after the overlong range", "\xC2\xA0\xE0\xA0\x80\xF0\x90\x80\x80",
         "\xC2\xA0\xE0\xA0\x80\xF0\x90\x80\x80"},
        {"real names",
         "Zo\xC3\xAB \xC3\x91\xC3\xBA\xC3\xB1"
         "ez \xE2\x82\xAC \xF0\x9F\x98\x80",
         "Zo\xC3\xAB \xC3\x91\xC3\xBA\xC3\xB1"
         "ez \xE2\x82\xAC \xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Typing and pasting enter by different methods, so each case goes through both and must
        // come out the same.
        InputField typed;
        typed.insert(c.typed);
        EXPECT_EQ(typed.text, c.kept);
        InputField pasted;
        pasted.setText(c.typed);
        EXPECT_EQ(pasted.text, c.kept);
        EXPECT_TRUE(utf8::valid(pasted.text));
    }
    // Typed a byte at a time, a broken sequence cannot complete itself with what follows.
    InputField f;
    // E2 82 AC together would be a euro sign. Here each byte is its own insert and a letter comes
    // between, so a field that held back the first two bytes could wrongly join them to the last.
    for (char b : std::string("\xE2\x82"
                              "a\xAC"))
        f.insert(std::string(1, b));
    EXPECT_EQ(f.text, "a");
}

TEST(Utf8, RepairReplacesEachIllFormedPartOnce) {
    // EF BF BD is U+FFFD, the replacement character. AF is a stray continuation byte here, so it
    // gets a replacement of its own.
    EXPECT_EQ(utf8::repaired("a\xC0\xAF"
                             "b"),
              "a\xEF\xBF\xBD\xEF\xBF\xBD"
              "b"); // C0 is never a lead byte
    // E2 82 is a proper start of a three-byte character that was cut short, so the two bytes count
    // as one part.
    EXPECT_EQ(utf8::repaired("a\xE2\x82"
                             "b"),
              "a\xEF\xBF\xBD"
              "b");
    // After ED a continuation byte of A0 or more would make a surrogate, so ED already fails
    // alone, and the two bytes left over are strays: three parts.
    EXPECT_EQ(utf8::repaired("a\xED\xA0\x80"
                             "b"),
              "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(utf8::repaired("\xF0\x9F\x98\x80"), "\xF0\x9F\x98\x80");
    // The second argument goes in where the replacement character otherwise would.
    EXPECT_EQ(utf8::repaired("x\xFFy", ""), "xy");
}

TEST(Lists, StackActiveChildrenAndScrollClampsToTheContent) {
    Engine e;
    Engine::registerScene("list", [](Scene& s) {
        auto* screen = s.add("Screen");
        screen->addComponent<Layer>();
        auto* view = screen->addChild("view");
        // The view spans the full width, with its top at 100 and its bottom at 600, so the
        // viewport is 500 high.
        view->rect = {{0, 0}, {1, 0}, {0, 100}, {0, 600}};
        view->addComponent<ScrollView>();
        auto* holder = view->addChild("holder");
        holder->rect = {{0, 0}, {1, 0}, {0, 0}, {0, 0}};
        holder->addComponent<VerticalList>()->spacing = 10;
        for (int i = 0; i < 6; ++i) {
            auto* row = holder->addChild("row");
            row->rect = {{0, 0}, {1, 0}, {0, 0}, {0, 150}};
            if (i == 2) row->setActive(false);
        }
    });
    e.loadSceneNow("list");
    e.frame({});
    auto* holder = e.scene()->find("holder");
    auto& rows = holder->children();
    // Row 1 lies one row and one gap below the view's top: 150 + 10.
    EXPECT_EQ(UISystem::rectOf(*rows[1]).y, 100 + 160);
    EXPECT_EQ(UISystem::rectOf(*rows[3]).y, 100 + 320) << "the inactive row takes no room";
    auto* sv = e.scene()->find("view")->getComponent<ScrollView>();
    // Five active rows and the four gaps between them make 790, less the viewport's 500: 290 to
    // scroll.
    EXPECT_FLOAT_EQ(sv->maxScroll(), 5 * 150 + 4 * 10 - 500);
    sv->scrollTo(10000);
    EXPECT_FLOAT_EQ(sv->scrollY, sv->maxScroll());
    // The new scroll position reaches the rows in the next frame. Row 0 then runs from 100 - 290 =
    // -190 to -40, wholly above the view's top at 100.
    e.frame({});
    EXPECT_FALSE(UISystem::touchable(*rows[0])) << "scrolled out of the viewport";
}

TEST(Drawing, AnUnpressableButtonDrawsItsOwnLookWhereItHasOne) {
    Ui ui;
    auto* img = ui.button->gameObject()->getComponent<Image>();
    img->color = Color::hex(0xFFC83D);
    img->disabledColor = Color::hex(0x8AA58B);
    auto* face = ui.button->gameObject()->addChild("Face")->addComponent<Image>();
    face->color = Color::hex(0xFFC83D);
    face->disabledColor = Color::hex(0x0B2A13);
    auto* text = ui.button->gameObject()->addChild("Text")->addComponent<Label>();
    text->text = "buy";
    text->color = Color::black();
    text->disabledColor = Color::hex(0xBFD6BB);
    // Only the button is switched off; its face and text are children and must pick up the state
    // from it.
    ui.button->interactable = false;
    ui.engine.frame({});
    std::vector<Color> fills, inks;
    // Fills and the rest are collected in drawing order, so the expected lists also fix that the
    // button's own image comes before the face that lies on it.
    for (const DrawCmd& c : ui.engine.drawList().cmds)
        (c.kind == DrawCmd::Fill ? fills : inks).push_back(c.color);
    EXPECT_EQ(fills, (std::vector<Color>{Color::hex(0x8AA58B), Color::hex(0x0B2A13)}));
    EXPECT_EQ(inks, (std::vector<Color>{Color::hex(0xBFD6BB)}));
}

TEST(Drawing, AnUnchangedFrameIsNotMarkedChanged) {
    Ui ui;
    // Acknowledges what the fixture's first frame drew; otherwise its change could still be
    // pending when the flag is read.
    ui.engine.drawTaken();
    ui.engine.frame({});
    EXPECT_FALSE(ui.engine.drawChanged());
    ui.button->interactable = false;
    ui.engine.frame({});
    EXPECT_TRUE(ui.engine.drawChanged());
}

// The notice stands over the screens for its seconds or until tapped; a newer message gets its
// own full time, and the screens below still take taps outside the banner.
TEST(Notices, StayTheirTimeOrUntilTappedAndLetTheRestOfTheScreenWork) {
    Ui ui;
    Scene& s = *ui.engine.scene();
    GameObject* o = s.add("Notice");
    o->addComponent<Layer>()->sortOrder = 100;
    auto* notice = o->addComponent<Notice>();
    GameObject* banner = o->addChild("dismissNotice");
    // The banner covers y from 1000 to 1300, clear of the button's 100 to 300, so (200, 200)
    // reaches the button and (500, 1100) the banner.
    banner->rect = {{0, 0}, {0, 0}, {0, 1000}, {1080, 1300}};
    banner->addComponent<Image>()->raycastTarget = true;
    banner->addComponent<Button>()->addListener([notice] { notice->dismiss(); });
    notice->noticeText = banner->addChild("noticeText")->addComponent<Label>();
    notice->seconds = 2;
    // These components were added after the scene had loaded, so they are woken by hand before the
    // static post has to find the notice.
    s.awakeAll();
    EXPECT_FALSE(notice->shown());

    Notice::post("first");
    EXPECT_TRUE(notice->shown());
    EXPECT_EQ(notice->noticeText->text, "first");
    ui.tap({200, 200}); // the screen's button, outside the banner
    EXPECT_EQ(ui.clicks, 1);
    for (int i = 0; i < 45; ++i) // 1.5 s
        ui.engine.frame({});
    Notice::post("second");
    for (int i = 0; i < 45; ++i) // the first one's time is up, not the second's
        ui.engine.frame({});
    EXPECT_TRUE(notice->shown());
    EXPECT_EQ(notice->noticeText->text, "second");
    // With the 45 frames before, the second message has had 65 frames, about 2.2 s at 30 a second,
    // and its 2 seconds are over.
    for (int i = 0; i < 20; ++i)
        ui.engine.frame({});
    EXPECT_FALSE(notice->shown());

    Notice::post("third");
    ui.tap({500, 1100});
    EXPECT_FALSE(notice->shown());
    // Dismissing hides the banner but does not forget the message.
    EXPECT_EQ(Notice::lastPosted(), "third");
}
