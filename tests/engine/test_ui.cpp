// Widgets and the routing of taps: layers, buttons, mark-up, text fields, lists.
#include "engine/Draw.h"
#include "engine/Engine.h"
#include "engine/UI.h"

#include <gtest/gtest.h>

namespace {
struct Ui {
    Engine engine;
    Button* button = nullptr;
    Layer* layer = nullptr;
    int clicks = 0;

    Ui() {
        Engine::registerScene("ui", [this](Scene& s) {
            auto* screen = s.add("Screen");
            layer = screen->addComponent<Layer>();
            auto* b = screen->addChild("ok");
            b->rect = {{0, 0}, {0, 0}, {100, 100}, {400, 300}};
            b->addComponent<Image>();
            button = b->addComponent<Button>();
            button->addListener([this] { ++clicks; });
        });
        engine.loadSceneNow("ui");
        engine.frame({});
    }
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
    ui.ev(InputEvent::PointerMove, {600, 600});
    ui.ev(InputEvent::PointerUp, {600, 600});
    EXPECT_EQ(ui.clicks, 1) << "released elsewhere";

    ui.ev(InputEvent::PointerDown, {600, 600});
    ui.ev(InputEvent::PointerUp, {200, 200});
    EXPECT_EQ(ui.clicks, 1) << "the press started elsewhere";
}

TEST(Buttons, NonInteractableAndHiddenOrUntouchableLayersTakeNoTaps) {
    struct Case {
        const char* what;
        bool interactable, drawn, touchable;
    } cases[] = {
        {"not interactable", false, true, true},
        {"layer not drawn", true, false, true},
        {"layer not touchable", true, true, false},
    };
    for (auto& c : cases) {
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
    overlay->addComponent<Layer>()->sortOrder = 5;
    overlay->addChild("blocker")->addComponent<Image>()->raycastTarget = true;
    ui.engine.frame({});
    ui.tap({200, 200});
    EXPECT_EQ(ui.clicks, 0);
    overlay->getComponent<Layer>()->touchable = false;
    ui.tap({200, 200});
    EXPECT_EQ(ui.clicks, 1);
}

TEST(Markup, ColoursValidRunsAndShowsBadMarkupLiterally) {
    Color base = Color::white();
    Color green = Color::hex(0x00FF55);
    using Runs = std::vector<Label::Run>;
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
    f.insert("Ünal");
    EXPECT_EQ(f.text, "ZoëÜn");
    f.backspace();
    f.backspace();
    EXPECT_EQ(f.text, "Zoë");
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
    EXPECT_EQ(f.refusals(), 2);
}

TEST(Labels, CapitalsOutsideTheMarkupOnly) {
    Label l;
    l.text = "Play game <color=#00ff55>+2</color> now";
    EXPECT_EQ(l.displayText(), l.text) << "as written unless asked";
    l.upperCase = true;
    EXPECT_EQ(l.displayText(), "PLAY GAME <color=#00ff55>+2</color> NOW");
    EXPECT_EQ(Label::parseMarkup(l.displayText(), Color::white()).size(), 3u) << "the mark-up still parses";
}

TEST(Lists, StackActiveChildrenAndScrollClampsToTheContent) {
    Engine e;
    Engine::registerScene("list", [](Scene& s) {
        auto* screen = s.add("Screen");
        screen->addComponent<Layer>();
        auto* view = screen->addChild("view");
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
    EXPECT_EQ(UISystem::rectOf(*rows[1]).y, 100 + 160);
    EXPECT_EQ(UISystem::rectOf(*rows[3]).y, 100 + 320) << "the inactive row takes no room";
    auto* sv = e.scene()->find("view")->getComponent<ScrollView>();
    EXPECT_FLOAT_EQ(sv->maxScroll(), 5 * 150 + 4 * 10 - 500);
    sv->scrollTo(10000);
    EXPECT_FLOAT_EQ(sv->scrollY, sv->maxScroll());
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
    ui.button->interactable = false;
    ui.engine.frame({});
    std::vector<Color> fills, inks;
    for (const DrawCmd& c : ui.engine.drawList().cmds)
        (c.kind == DrawCmd::Fill ? fills : inks).push_back(c.color);
    EXPECT_EQ(fills, (std::vector<Color>{Color::hex(0x8AA58B), Color::hex(0x0B2A13)}));
    EXPECT_EQ(inks, (std::vector<Color>{Color::hex(0xBFD6BB)}));
}

TEST(Drawing, AnUnchangedFrameIsNotMarkedChanged) {
    Ui ui;
    ui.engine.drawTaken();
    ui.engine.frame({});
    EXPECT_FALSE(ui.engine.drawChanged());
    ui.button->interactable = false;
    ui.engine.frame({});
    EXPECT_TRUE(ui.engine.drawChanged());
}
