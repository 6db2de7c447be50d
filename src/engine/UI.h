#pragma once
#include "engine/GameObject.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The UI lives in reference pixels on a canvas 1080 wide, origin top left, y down. Every
// object's `rect` is anchored to its parent's rectangle; an object with a Layer is a root of
// the UI and is anchored to the whole canvas.
inline constexpr float kRefWidth = 1080;
// The canvas grows in height with the window's shape, from 9:16 (kRefHeight) to 9:21
// (kMaxRefHeight), so a tall phone is filled; a window wider than 9:16 or taller than 9:21 is
// letterboxed around it.
inline constexpr float kRefHeight = 1920;
inline constexpr float kMaxRefHeight = 2520;
// The canvas height for a window of w x h device pixels.
float canvasHeightFor(int w, int h);
// The canvas height now: for the screen size the window last reported (Platform).
float canvasHeight();
// The smallest text size, in reference pixels, that reads on a phone held at arm's length.
inline constexpr float kMinTextSize = 40;

// A screen-sized drawing and touch layer. `drawn` switches its drawing, `touchable` whether
// it receives touches; higher sortOrder draws over and takes touches before lower ones.
class Layer : public ComponentOf<Layer> {
public:
    bool drawn = true;
    bool touchable = true;
    int sortOrder = 0;

    // A screen that comes or goes fades for this long (scene time); touches follow the switch
    // at once, the fade is only drawn. Set by the navigator.
    static constexpr float kFadeSeconds = 0.12f;
    float fadeStart = -1e9f;
    bool fadingIn = true;
    // How opaque the layer draws at scene time `now`: rising after a show, falling after a
    // hide, 1 (or 0 for a hidden one) otherwise.
    float opacityAt(float now) const;
};

// A filled rectangle, optionally with a picture, rounded corners and a horizontal fill.
class Image : public ComponentOf<Image> {
public:
    Color color = Color::white();
    std::string picture;  // name of a registered picture; empty for a plain fill
    float fillAmount = 1; // 0..1, filled from the left
    float cornerRadius = 0;
    bool raycastTarget = false; // takes (and so blocks) touches
    // The colour while the button it belongs to (on this object or above) cannot be pressed;
    // alpha 0 keeps the button's tinted colour.
    Color disabledColor{0, 0, 0, 0};
};

enum class TextAlign { Left, Center, Right };

// UTF-8 text. With richText on, inline <color=#RRGGBB>...</color> (or #RRGGBBAA) colours a
// run; mark-up that does not parse is shown as written. Text a user typed is shown with
// richText off.
class Label : public ComponentOf<Label> {
public:
    std::string text;
    float fontSize = 48;
    bool bold = false;
    Color color = Color::white();
    TextAlign align = TextAlign::Center; // always vertically centred in its rectangle
    bool wrap = false;
    bool richText = true;
    // Drawn in capitals (A-Z only; mark-up untouched); `text` keeps what was set.
    bool upperCase = false;
    // The colour while the button it belongs to cannot be pressed; alpha 0 fades the text.
    Color disabledColor{0, 0, 0, 0};

    // The text as drawn.
    std::string displayText() const;

    struct Run {
        std::string text;
        Color color;
        bool operator==(const Run&) const = default;
    };
    // The runs to draw: plain text in `base`, coloured runs where the mark-up is valid.
    static std::vector<Run> parseMarkup(const std::string& text, Color base);
};

// A tappable control. It fires on release over itself after a press that started on it.
// Handlers added at run time are not copied with a template.
class Button : public ComponentOf<Button> {
public:
    Button() = default;
    Button(const Button& o)
        : ComponentOf<Button>(o), interactable(o.interactable), pressedTint(o.pressedTint),
          disabledTint(o.disabledTint) {}

    bool interactable = true;
    float pressedTint = 0.8f; // multiplies the colour of the Image on the same object
    float disabledTint = 0.45f;

    void addListener(std::function<void()> fn) { handlers_.push_back(std::move(fn)); }
    void removeAllListeners() { handlers_.clear(); }
    // Runs every handler, as a tap does.
    void click();
    int clicks() const { return clicks_; }
    bool pressed() const { return pressed_; }

private:
    friend class Engine;
    std::vector<std::function<void()>> handlers_;
    int clicks_ = 0;
    bool pressed_ = false;
};

// A one-line text field. A tap focuses it and brings up the keyboard; typed UTF-8 text is
// appended up to characterLimit code points (0 for no limit). Its text is drawn literally.
class InputField : public ComponentOf<InputField> {
public:
    std::string text;
    std::string placeholder;
    int characterLimit = 0;
    float fontSize = 52;
    Color textColor = Color::black();
    Color placeholderColor = Color{0, 0, 0, 0.4f};
    // Which characters the field takes (code points); null takes all. What it refuses is
    // dropped from typed and pasted text and counted, so the screen can say why.
    std::function<bool(uint32_t)> accepts;
    int refusals() const { return refusals_; }
    const std::string& lastRefused() const { return lastRefused_; }

    bool focused() const { return focused_; }
    void focus(bool on) { focused_ = on; }
    // Inserts typed text, keeping the limit and whole UTF-8 characters.
    void insert(const std::string& typed);
    void backspace();
    // Sets the text as a paste would: cut to the limit.
    void setText(const std::string& t);

    static size_t codePoints(const std::string& s);

private:
    std::string clean(const std::string& s);
    bool focused_ = false;
    int refusals_ = 0;
    std::string lastRefused_;
};

// Stacks its active children from the top, each keeping its own height (the height of its
// rect's offsets), with `spacing` between them. With fitContent it grows to hold them.
class VerticalList : public ComponentOf<VerticalList> {
public:
    float spacing = 16;
    float paddingTop = 0;
    float paddingBottom = 0;
    bool fitContent = true;
    float contentHeight() const { return contentHeight_; }

private:
    friend class UISystem;
    float contentHeight_ = 0;
};

// A clipping viewport whose first child is the content; dragging scrolls it vertically.
class ScrollView : public ComponentOf<ScrollView> {
public:
    float scrollY = 0; // 0 is the top; grows as the content moves up
    float maxScroll() const { return maxScroll_; }
    void scrollTo(float y);

private:
    friend class UISystem;
    float maxScroll_ = 0;
};

// Layout, hit tests and the routing of the primary pointer to the UI.
class UISystem {
public:
    // The rectangle of `obj` in reference pixels.
    static Rect rectOf(const GameObject& obj);
    // The same, given the rectangle of its parent (for walks down the tree); `scrolled` false
    // places a scroll view's content as at no scroll.
    static Rect rectIn(const GameObject& obj, const Rect& parent, bool scrolled = true);
    // The layer an object is drawn on, or null for a world object.
    static Layer* layerOf(const GameObject& obj);
    // Active in the hierarchy and on a drawn layer (world objects: active).
    static bool visible(const GameObject& obj);
    // Visible and on a layer that takes touches, and not clipped away by a scroll view.
    static bool touchable(const GameObject& obj);
    // Arranges lists and scroll views; run once a frame before hit tests and drawing.
    static void layout(Scene& scene);

private:
    static void layoutTree(GameObject& o);
};
