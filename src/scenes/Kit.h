#pragma once
// The shared look of every screen: one theme, one set of type sizes and the builders that every
// layout in src/scenes uses, so the screens look alike and a change of look happens here once.
//
// Placement is in reference pixels (1080 wide, 1920 to 2520 tall, y down) within the parent's
// rectangle; a screen is best laid out in rows and columns (below), which follow its height:
//   kit::at(o, x, y, w, h)         fixed box, top-left anchored
//   kit::stretch(o, l, t, r, b)    fills the parent minus margins
//   kit::top(o, y, h, l, r)        full width strip at y from the top (list rows: keeps its height)
//   kit::bottom(o, y, h, l, r)     full width strip whose bottom edge is y above the parent's bottom
//   kit::centre(o, w, h, dx, dy)   fixed box centred in the parent
// Each returns what it was given, so `kit::at(kit::label(...), ...)` reads as one line.
//
// Widgets are created filling their parent; place them with the helpers above:
//   kit::screen(scene, "MainScreen")       top-level object: Layer + full-screen background Image
//   kit::label(parent, name, text, size, align)
//   kit::button(parent, name, caption, style)   one button system, see Style; the child Label
//                                          "Text" holds the caption
//   kit::image(parent, name, colour)
//   kit::card(parent, name)                a panel behind a group of labels
//   kit::input(parent, name, placeholder, limit) a white field with an InputField
//   kit::panel(parent, name, cardW, cardH) the one confirmation pattern: dimmed, touch-blocking
//                                          cover, a centred "Card", and (kit::choices) cancel on
//                                          the left, the action on the right of its foot
//   kit::scrollList(parent, holderName)    ScrollView viewport (holder's parent) + holder with a
//                                          VerticalList; returns the holder
//   kit::header(parent, title)             title bar across the top with a "pressBack" button
//   kit::listRow(parent, name, height)     a list-row object anchored top with its own height
//   kit::tapRow(parent, name, height)      a row that is itself a button (an outlined card)
//   kit::meter(parent, name, fill)         a bar track with a fill Image (energy, skills)
//   kit::column(parent, gap, pad), kit::row(parent, gap, pad)   lines of fixed and filling items
//
// Captions: titles, section captions, column heads and button captions are in capitals (the
// button builder draws its caption so whatever it is set to); body text and names as written.
#include "engine/Scene.h"
#include "engine/UI.h"

#include <concepts>
#include <memory>
#include <string>

namespace kit {

// Every text colour reads at 4.5:1 or better on every surface it is used on (background, card,
// row, header); every control's edge at 3:1 or better against what it stands on. The scene
// test that walks every screen checks it.
struct Theme {
    Color background = Color::hex(0x0F3A1A); // a floodlit pitch
    Color stripe = Color::hex(0x134522);     // its lighter mowing stripe
    Color panel = Color::hex(0x1A5226);      // cards
    Color panelDark = Color::hex(0x0B2A13);  // header bar, faces of outlined buttons
    Color dim = Color{0, 0, 0, 0.65f};       // behind a modal card
    Color text = Color::hex(0xF1F5EE);
    Color textDim = Color::hex(0xBFD6BB); // captions, secondary lines
    Color accent = Color::hex(0xFFC83D);  // primary buttons, titles of the moment
    Color accentText = Color::hex(0x14201A);
    Color edge = Color::hex(0x9ED89F); // outlines of secondary buttons and tappable cards
    Color danger = Color::hex(0xFF7A6B);
    Color dangerText = Color::hex(0x14201A);
    Color good = Color::hex(0x8DFF5A);
    Color warn = Color::hex(0xFFAB91);
    Color money = Color::hex(0x8DFF5A); // every amount of money, as the contract line writes it
    Color bonus = Color::hex(0x00FF55); // item bonuses, as the skill lines write them
    Color rowA = Color::hex(0x1F5C2C);  // list rows
    Color rowText = Color::hex(0xD4E4D1);
    Color rowUser = Color::white();            // the user's own rows
    Color rowUserBack = Color::hex(0x2A7036);  // ... and their background
    Color promote = Color::hex(0x8DFF5A);      // places that go up
    Color relegate = Color::hex(0xFF7A6B);     // places that go down
    Color disabledEdge = Color::hex(0x8AA58B); // a control that cannot be pressed now
    Color disabledText = Color::hex(0xBFD6BB);
    // The energy number in the colour of its bar's band.
    Color energyLow = Color::hex(0xFFA69A);
    Color energyMid = Color::hex(0xFFD95A);
    Color energyHigh = Color::hex(0x8DFF5A);
    Color track = Color::hex(0x0B2A13); // behind a bar's fill
    Color inputBack = Color::white();
    Color inputText = Color::hex(0x14201A);
    Color placeholder = Color::hex(0x5F6B62);
};
const Theme& theme();

// Type sizes in reference pixels; nothing is smaller than kSmall (the engine's kMinTextSize).
inline constexpr float kSmall = kMinTextSize;
inline constexpr float kBody = 46;
inline constexpr float kButtonText = 50;
inline constexpr float kTitle = 66;
inline constexpr float kBig = 90;

// Common measures.
inline constexpr float kMargin = 48;
inline constexpr float kButtonHeight = 150; // tap targets stay >= 126
inline constexpr float kHeaderHeight = 190;
inline constexpr float kRowHeight = 110;
inline constexpr float kRadius = 24;
inline constexpr float kEdge = 4; // outline width of outlined controls

// The button system. Primary: the one thing to do next (filled, accent). Secondary: ways
// elsewhere and "no" (outlined). Danger: an action that throws something away (filled, red).
// Name: a secondary button that shows a name, so its caption keeps its own casing.
enum class Style { Primary, Secondary, Danger, Name };

// --- placement
GameObject* at(GameObject* o, float x, float y, float w, float h);
GameObject* stretch(GameObject* o, float l = 0, float t = 0, float r = 0, float b = 0);
GameObject* top(GameObject* o, float y, float h, float l = 0, float r = 0);
GameObject* bottom(GameObject* o, float y, float h, float l = 0, float r = 0);
GameObject* centre(GameObject* o, float w, float h, float dx = 0, float dy = 0);

template <std::derived_from<Component> C> C* at(C* c, float x, float y, float w, float h) {
    at(c->gameObject(), x, y, w, h);
    return c;
}
template <std::derived_from<Component> C>
C* stretch(C* c, float l = 0, float t = 0, float r = 0, float b = 0) {
    stretch(c->gameObject(), l, t, r, b);
    return c;
}
template <std::derived_from<Component> C> C* top(C* c, float y, float h, float l = 0, float r = 0) {
    top(c->gameObject(), y, h, l, r);
    return c;
}
template <std::derived_from<Component> C> C* bottom(C* c, float y, float h, float l = 0, float r = 0) {
    bottom(c->gameObject(), y, h, l, r);
    return c;
}
template <std::derived_from<Component> C> C* centre(C* c, float w, float h, float dx = 0, float dy = 0) {
    centre(c->gameObject(), w, h, dx, dy);
    return c;
}

// --- rows and columns
// A column lays objects out top to bottom in a box of their parent, a row left to right. Each
// item takes a fixed size along the line or a share of the room the fixed ones leave (fill),
// with `gap` between neighbours; across the line it fills the box, or takes a size of its own
// placed by `align` (0 start, 0.5 centre, 1 end). The result is anchors and offsets, so the
// items follow their parent's size (the canvas grows with a tall phone) with no layout pass;
// each add places every item of the line again. A line added to a line takes its item's box.
//   kit::column(screen, 24, kit::Pad::all(48)).add(header, 190).fill(list).add(button, 150);
//   kit::Line nav = kit::row(24); for (...) nav.fill(button); column.add(nav, 150);
struct Pad {
    float l = 0, t = 0, r = 0, b = 0;
    static constexpr Pad all(float p) { return {p, p, p, p}; }
    static constexpr Pad sides(float x, float y) { return {x, y, x, y}; }
};

class Line {
public:
    Line& add(GameObject* o, float size, float across = 0, float align = 0.5f);
    Line& fill(GameObject* o, float weight = 1, float across = 0, float align = 0.5f);
    template <std::derived_from<Component> C>
    Line& add(C* c, float size, float across = 0, float align = 0.5f) {
        return add(c->gameObject(), size, across, align);
    }
    template <std::derived_from<Component> C>
    Line& fill(C* c, float weight = 1, float across = 0, float align = 0.5f) {
        return fill(c->gameObject(), weight, across, align);
    }
    Line& add(const Line& inner, float size);
    Line& fill(const Line& inner, float weight = 1);
    // Empty room: a fixed stretch, or a share of what is left.
    Line& space(float size);
    Line& spring(float weight = 1);

    struct State;

private:
    friend Line column(GameObject*, float, Pad);
    friend Line row(GameObject*, float, Pad);
    friend Line column(float);
    friend Line row(float);
    explicit Line(std::shared_ptr<State> s) : s_(std::move(s)) {}
    Line& push(GameObject* o, std::shared_ptr<State> inner, bool fill, float amount, float across,
               float align);
    std::shared_ptr<State> s_;
};
// A line in the parent's box less `pad`.
Line column(GameObject* parent, float gap = 0, Pad pad = {});
Line row(GameObject* parent, float gap = 0, Pad pad = {});
// A line to be added to another, which gives it its box.
Line column(float gap = 0);
Line row(float gap = 0);

// --- widgets
// A top-level screen object with its Layer (hidden until shown) and the pitch background,
// which takes touches so nothing reaches the screens below.
GameObject* screen(Scene& scene, const std::string& name, int sortOrder = 10);

Label* label(GameObject* parent, const std::string& name, const std::string& text, float size = kBody,
             TextAlign align = TextAlign::Center, Color colour = theme().text);
// A section caption ("ENERGY", column heads): capitals, dim.
Label* caption(GameObject* parent, const std::string& name, const std::string& text,
               TextAlign align = TextAlign::Left, float size = kBody);
Button* button(GameObject* parent, const std::string& name, const std::string& caption,
               Style style = Style::Primary);
Image* image(GameObject* parent, const std::string& name, Color colour, float cornerRadius = 0);
Image* card(GameObject* parent, const std::string& name, float cornerRadius = 28);
InputField* input(GameObject* parent, const std::string& name, const std::string& placeholder,
                  int characterLimit);

// A confirmation panel covering its parent; the card is a child named "Card". Starts switched
// off. A modal panel dims and blocks what is behind it; a sheet (modal false) stands at the
// bottom and leaves the rest of the screen to be tapped (choosing another offer refills it).
// A sheet of width 0 spans the screen within the margins.
struct Panel {
    GameObject* root = nullptr;
    GameObject* card = nullptr;
    float width = 0, height = 0;
};
Panel panel(GameObject* parent, const std::string& name, float cardWidth, float cardHeight,
            bool modal = true);
// The foot of a confirmation: cancel (secondary) on the left, the action on the right.
struct Choices {
    Button* cancel = nullptr;
    Button* ok = nullptr;
};
Choices choices(const Panel& p, const std::string& cancelName, const std::string& cancelCaption,
                const std::string& okName, const std::string& okCaption, Style okStyle = Style::Primary);

// A scrolling list filling its parent; place the viewport (holder->parent()) to size it.
GameObject* scrollList(GameObject* parent, const std::string& holderName, float spacing = 12);

// A bar across the top with a centred title ("titleText") and, unless backName is empty, a
// back button at its left named backName.
struct Header {
    GameObject* bar = nullptr;
    Label* title = nullptr;
    Button* back = nullptr;
};
Header header(GameObject* parent, const std::string& title, const std::string& backName = "pressBack");

// A row for a list: anchored top, full width, its own height, with a background Image.
GameObject* listRow(GameObject* parent, const std::string& name, float height = kRowHeight,
                    Color colour = theme().rowA);
// A row that is a button: an outlined card (edge, then a "Face" inside it); its labels go on
// the row itself.
GameObject* tapRow(GameObject* parent, const std::string& name, float height);

// A bar: a dark track named `name` with a child Image named fillName (fill amount 0..1).
Image* meter(GameObject* parent, const std::string& name, const std::string& fillName, Color fill,
             float radius = 14);

} // namespace kit
