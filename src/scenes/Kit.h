#pragma once
// The shared look of every screen: one theme, one set of type sizes and the builders that every
// layout in src/scenes uses, so the screens look alike and a change of look happens here once.
//
// Placement is in reference pixels (1080 x 1920, y down) within the parent's rectangle:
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
//   kit::button(parent, name, caption, style)   Image + Button; child Label "Text" holds the caption
//   kit::image(parent, name, colour)
//   kit::input(parent, name, placeholder, limit) a white field with an InputField
//   kit::panel(parent, name, cardW, cardH) modal: dimmed, touch-blocking cover + centred "Card"
//   kit::scrollList(parent, holderName)    ScrollView viewport (holder's parent) + holder with a
//                                          VerticalList; returns the holder
//   kit::header(parent, title)             title bar across the top with a "pressBack" button
//   kit::row(parent, name, height)         a list-row object anchored top with its own height
#include "engine/Scene.h"
#include "engine/UI.h"

#include <concepts>
#include <string>

namespace kit {

struct Theme {
    Color background = Color::hex(0x2E7D32); // pitch green
    Color stripe = Color::hex(0x33883A);     // the lighter mowing stripe
    Color panel = Color::hex(0x1B4D20);      // cards, bars
    Color panelDark = Color::hex(0x123616);  // header bar
    Color dim = Color{0, 0, 0, 0.6f};        // behind a modal card
    Color text = Color::hex(0xF1F5EE);
    Color textDim = Color::hex(0xB9CDB6);
    Color accent = Color::hex(0xFFC83D); // primary buttons
    Color accentText = Color::hex(0x1A1A1A);
    Color secondary = Color::hex(0x3F6E44); // secondary buttons
    Color danger = Color::hex(0xC0392B);
    Color good = Color::hex(0x7BD67F);
    Color warn = Color::hex(0xFF8A65);
    Color rowA = Color::hex(0x245F29); // alternating list rows
    Color rowB = Color::hex(0x1F5424);
    Color rowText = Color::hex(0xA9C4A5); // other clubs' rows
    Color rowUser = Color::white();       // the user's own rows
    Color inputBack = Color::white();
    Color inputText = Color::hex(0x1A1A1A);
};
const Theme& theme();

// Type sizes in reference pixels.
inline constexpr float kSmall = 40;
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

enum class Style { Primary, Secondary, Danger, Plain };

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

// --- widgets
// A top-level screen object with its Layer (hidden until shown) and the pitch background,
// which takes touches so nothing reaches the screens below.
GameObject* screen(Scene& scene, const std::string& name, int sortOrder = 10);

Label* label(GameObject* parent, const std::string& name, const std::string& text, float size = kBody,
             TextAlign align = TextAlign::Center, Color colour = theme().text);
Button* button(GameObject* parent, const std::string& name, const std::string& caption,
               Style style = Style::Primary);
Image* image(GameObject* parent, const std::string& name, Color colour, float cornerRadius = 0);
InputField* input(GameObject* parent, const std::string& name, const std::string& placeholder,
                  int characterLimit);

// A modal confirmation panel covering its parent; the card is a child named "Card". Starts
// switched off.
struct Panel {
    GameObject* root = nullptr;
    GameObject* card = nullptr;
};
Panel panel(GameObject* parent, const std::string& name, float cardWidth, float cardHeight);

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
GameObject* row(GameObject* parent, const std::string& name, float height = kRowHeight,
                Color colour = theme().rowA);

} // namespace kit
