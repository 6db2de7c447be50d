/*
 * Builds the widgets of every screen and works out where they stand. Placement is written as
 * anchors (fractions of the parent) and pixel offsets, either by one of the small placing
 * functions or by a Line, which computes them for a whole row or column. The widget builders add a
 * child, stretch it over its parent and set its components from the one shared theme; the caller
 * then places the result. Larger builders are made of the smaller ones, and panels and their
 * buttons are placed with lines.
 */
#include "scenes/Kit.h"

#include "engine/Fonts.h"

#include <cassert>

namespace kit {

// Built on the first call and shared from then on, so the reference stays valid and static
// initialisers elsewhere may call it too.
const Theme& theme() {
    static const Theme t;
    return t;
}

GameObject* at(GameObject* o, float x, float y, float w, float h) {
    o->rect.anchorMin = {0, 0};
    o->rect.anchorMax = {0, 0};
    o->rect.offsetMin = {x, y};
    o->rect.offsetMax = {x + w, y + h};
    return o;
}

// The far edges are measured from the parent's far corner, so margins r and b go in negated.
GameObject* stretch(GameObject* o, float l, float t, float r, float b) {
    o->rect.anchorMin = {0, 0};
    o->rect.anchorMax = {1, 1};
    o->rect.offsetMin = {l, t};
    o->rect.offsetMax = {-r, -b};
    return o;
}

GameObject* top(GameObject* o, float y, float h, float l, float r) {
    o->rect.anchorMin = {0, 0};
    o->rect.anchorMax = {1, 0};
    o->rect.offsetMin = {l, y};
    o->rect.offsetMax = {-r, y + h};
    return o;
}

// Both edges hang from the parent's bottom and y counts upwards from it: y = 24, h = 150 gives
// offsets -174 to -24.
GameObject* bottom(GameObject* o, float y, float h, float l, float r) {
    o->rect.anchorMin = {0, 1};
    o->rect.anchorMax = {1, 1};
    o->rect.offsetMin = {l, -y - h};
    o->rect.offsetMax = {-r, -y};
    return o;
}

GameObject* centre(GameObject* o, float w, float h, float dx, float dy) {
    o->rect.anchorMin = {0.5f, 0.5f};
    o->rect.anchorMax = {0.5f, 0.5f};
    o->rect.offsetMin = {dx - w / 2, dy - h / 2};
    o->rect.offsetMax = {dx + w / 2, dy + h / 2};
    return o;
}

// --- rows and columns

namespace {
// A position along one axis of the parent: a fraction of its size plus pixels. Every edge a
// line gives out is one, so it holds at any parent size.
struct Lin {
    // For example {1, -48} is 48 pixels short of the far edge. Fractions and pixels are added
    // separately, so no parent size is needed to compute with them.
    float frac = 0, px = 0;
    Lin operator+(Lin o) const { return {frac + o.frac, px + o.px}; }
    Lin operator-(Lin o) const { return {frac - o.frac, px - o.px}; }
    Lin operator*(float k) const { return {frac * k, px * k}; }
};
struct Span {
    Lin from, to;
};
struct Box {
    Span x, y;
};

// The parent's whole box less the padding; the far sides start from fraction 1 and step back.
Box padded(Pad p) {
    return {{{0, p.l}, {1, -p.r}}, {{0, p.t}, {1, -p.b}}};
}

void place(GameObject* o, const Box& b) {
    o->rect.anchorMin = {b.x.from.frac, b.y.from.frac};
    o->rect.anchorMax = {b.x.to.frac, b.y.to.frac};
    o->rect.offsetMin = {b.x.from.px, b.y.from.px};
    o->rect.offsetMax = {b.x.to.px, b.y.to.px};
}
} // namespace

// Held by shared_ptr, so copies of a Line, and an outer line that contains it, all work on the
// same items.
struct Line::State {
    GameObject* parent = nullptr; // whose children the items are, where known
    bool vertical = true;
    float gap = 0;
    Box box = padded({});
    // An item holds an object or an inner line; with neither it is empty room that only moves the
    // next item along.
    struct Item {
        GameObject* object = nullptr;
        std::shared_ptr<State> inner;
        bool fill = false;
        float amount = 0; // the size, or the share
        float across = 0, align = 0.5f;
    };
    std::vector<Item> items;

    // Places every item again from the start, since one more item changes the room the filling
    // ones share. A column with gap 24 and padding 48 holding 190, a fill and 150 has fixed = 388
    // and room = {1, -484}; the fill runs from {0, 262} to {1, -222}, which is 1436 pixels in a
    // parent 1920 tall.
    void layout() {
        const Span main = vertical ? box.y : box.x;
        const Span cross = vertical ? box.x : box.y;
        // The test for empty keeps the unsigned size() - 1 from wrapping round.
        float fixed = gap * static_cast<float>(items.empty() ? 0 : items.size() - 1), shares = 0;
        for (const Item& i : items)
            (i.fill ? shares : fixed) += i.amount;
        const Lin room = main.to - main.from - Lin{0, fixed};
        Lin at = main.from;
        for (const Item& i : items) {
            // Weights are relative: 1 and 3 split the room into a quarter and three quarters. If
            // all weights are 0 the filling items get no length, which avoids dividing by zero.
            const Lin length = i.fill ? (shares > 0 ? room * (i.amount / shares) : Lin{}) : Lin{0, i.amount};
            const Span along{at, at + length};
            at = along.to + Lin{0, gap};
            Span over = cross;
            // Zero means the item spans the line's full width. Otherwise align shares out the
            // spare width: 200 across at 0.5 in a full box runs from {0.5, -100} to {0.5, 100}.
            if (i.across > 0) {
                over.from = cross.from + (cross.to - cross.from - Lin{0, i.across}) * i.align;
                over.to = over.from + Lin{0, i.across};
            }
            const Box b = vertical ? Box{over, along} : Box{along, over};
            if (i.object) place(i.object, b);
            if (i.inner) {
                // The inner line must have its new box before it lays out, and it passes boxes on
                // to lines of its own the same way. Lines have to form a tree, as a line inside
                // itself would recurse without end.
                i.inner->box = b;
                i.inner->layout();
            }
        }
    }
};

// All the add, fill, space and spring calls end here. Laying out at once means the line is correct
// after each call and needs no closing step, and the Line itself can be a temporary.
Line& Line::push(GameObject* o, std::shared_ptr<State> inner, bool fill, float amount, float across,
                 float align) {
    // Anchors place an object in its own parent's box: a line lays out children of one object.
    assert(!o || !s_->parent || o->parent() == s_->parent);
    // An inner line made without a parent takes this one's, so objects pushed to it from now on
    // are checked by the assert too.
    if (inner && !inner->parent) inner->parent = s_->parent;
    s_->items.push_back({o, std::move(inner), fill, amount, across, align});
    s_->layout();
    return *this;
}

Line& Line::add(GameObject* o, float size, float across, float align) {
    return push(o, nullptr, false, size, across, align);
}
Line& Line::fill(GameObject* o, float weight, float across, float align) {
    return push(o, nullptr, true, weight, across, align);
}
// The inner line's state is shared, not copied: items added to it later are still placed, in the
// box it was last given.
Line& Line::add(const Line& inner, float size) {
    return push(nullptr, inner.s_, false, size, 0, 0.5f);
}
Line& Line::fill(const Line& inner, float weight) {
    return push(nullptr, inner.s_, true, weight, 0, 0.5f);
}
Line& Line::space(float size) {
    return push(nullptr, nullptr, false, size, 0, 0.5f);
}
Line& Line::spring(float weight) {
    return push(nullptr, nullptr, true, weight, 0, 0.5f);
}

Line column(GameObject* parent, float gap, Pad pad) {
    auto s = std::make_shared<Line::State>();
    s->parent = parent;
    s->gap = gap;
    s->box = padded(pad);
    return Line(s);
}
Line row(GameObject* parent, float gap, Pad pad) {
    Line l = column(parent, gap, pad);
    l.s_->vertical = false;
    return l;
}
// Without a parent the items are first placed in the full box of whatever object holds them, then
// moved when this line is added to another.
Line column(float gap) {
    return column(nullptr, gap, {});
}
Line row(float gap) {
    return row(nullptr, gap, {});
}

GameObject* screen(Scene& scene, const std::string& name, int sortOrder) {
    GameObject* o = scene.add(name);
    auto* layer = o->addComponent<Layer>();
    layer->sortOrder = sortOrder;
    // Both flags start off, so showing the screen takes setting both.
    layer->drawn = false;
    layer->touchable = false;
    auto* bg = o->addComponent<Image>();
    bg->color = theme().background;
    bg->raycastTarget = true;
    return o;
}

Label* label(GameObject* parent, const std::string& name, const std::string& text, float size,
             TextAlign align, Color colour) {
    GameObject* o = stretch(parent->addChild(name));
    auto* l = o->addComponent<Label>();
    l->text = text;
    l->fontSize = size;
    l->align = align;
    l->color = colour;
    return l;
}

Label* caption(GameObject* parent, const std::string& name, const std::string& text, TextAlign align,
               float size) {
    // Written in capitals, so what the label holds is what it shows.
    Label* l = label(parent, name, text, size, align, theme().textDim);
    // The flag is on just long enough for displayText to give the capitals to store. Text set on
    // this label later is shown as written.
    l->upperCase = true;
    l->text = l->displayText();
    l->upperCase = false;
    return l;
}

Button* button(GameObject* parent, const std::string& name, const std::string& caption, Style style) {
    const Theme& t = theme();
    GameObject* o = stretch(parent->addChild(name));
    // The edge is the button's shape; outlined styles show a dark face inside it.
    auto* edge = o->addComponent<Image>();
    edge->cornerRadius = kRadius;
    edge->raycastTarget = true;
    edge->disabledColor = t.disabledEdge;
    // The inner radius is smaller by the edge width, which keeps the outline evenly thick round
    // the corners.
    auto* face = image(o, "Face", t.panelDark, kRadius - kEdge);
    stretch(face, kEdge, kEdge, kEdge, kEdge);
    // A filled button has its own face colour only while enabled; disabled, it gets the dark face
    // and grey edge of an outlined one.
    face->disabledColor = t.panelDark;
    Color text = t.text;
    switch (style) {
    case Style::Primary:
        // Edge and face in one colour make the button look solid.
        edge->color = face->color = t.accent;
        text = t.accentText;
        break;
    case Style::Danger:
        edge->color = face->color = t.danger;
        text = t.dangerText;
        break;
    case Style::Secondary:
    case Style::Name:
        edge->color = t.edge;
        break;
    }
    auto* b = o->addComponent<Button>();
    Label* l = label(o, "Text", caption, kButtonText, TextAlign::Center, text);
    l->bold = style == Style::Primary || style == Style::Danger;
    // The caption's own text is left alone and only drawn in capitals, so code may set it in any
    // casing.
    l->upperCase = style != Style::Name;
    l->disabledColor = t.disabledText;
    stretch(l, 20, 0, 20, 0);
    return b;
}

Image* image(GameObject* parent, const std::string& name, Color colour, float cornerRadius) {
    GameObject* o = stretch(parent->addChild(name));
    auto* img = o->addComponent<Image>();
    img->color = colour;
    img->cornerRadius = cornerRadius;
    return img;
}

Image* card(GameObject* parent, const std::string& name, float cornerRadius) {
    return image(parent, name, theme().panel, cornerRadius);
}

InputField* input(GameObject* parent, const std::string& name, const std::string& placeholder,
                  int characterLimit) {
    const Theme& t = theme();
    GameObject* o = stretch(parent->addChild(name));
    auto* img = o->addComponent<Image>();
    img->color = t.inputBack;
    img->cornerRadius = 16;
    img->raycastTarget = true;
    auto* f = o->addComponent<InputField>();
    f->placeholder = placeholder;
    f->characterLimit = characterLimit;
    f->fontSize = 56;
    f->textColor = t.inputText;
    f->placeholderColor = t.placeholder;
    // A letter no font of ours can draw would show as a box: the field refuses it.
    f->accepts = [](uint32_t c) { return Fonts::canDraw(c); };
    return f;
}

Panel panel(GameObject* parent, const std::string& name, float cardWidth, float cardHeight, bool modal) {
    Panel p;
    p.width = cardWidth;
    p.height = cardHeight;
    p.root = stretch(parent->addChild(name));
    // The cover sits on the root, which fills the parent. A sheet gets no Image there, so only its
    // card takes touches.
    if (modal) {
        auto* cover = p.root->addComponent<Image>();
        cover->color = theme().dim;
        cover->raycastTarget = true;
        p.card = centre(p.root->addChild("Card"), cardWidth, cardHeight);
    } else {
        p.card = p.root->addChild("Card");
        // The spring takes up the free height and pushes the card down to 24 pixels above the
        // bottom. A cardWidth of 0 reaches the line as across = 0, which spans the width between
        // the margins.
        column(p.root, 0, {kMargin, 0, kMargin, 24}).spring().add(p.card, cardHeight, cardWidth);
    }
    // An outlined card, so a sheet stands apart from the list it stands on.
    auto* edge = p.card->addComponent<Image>();
    edge->color = theme().edge;
    edge->cornerRadius = 36;
    // Taps on the card stop here instead of reaching what lies behind it.
    edge->raycastTarget = true;
    stretch(image(p.card, "CardFace", theme().panel, 36 - kEdge), kEdge, kEdge, kEdge, kEdge);
    p.root->setActive(false);
    return p;
}

Choices choices(const Panel& p, const std::string& cancelName, const std::string& cancelCaption,
                const std::string& okName, const std::string& okCaption, Style okStyle) {
    Choices c;
    c.cancel = button(p.card, cancelName, cancelCaption, Style::Secondary);
    c.ok = button(p.card, okName, okCaption, okStyle);
    // The spring pushes the row to the card's foot and equal weights halve it: on a card 900 wide
    // each button gets (900 - 96 - 36) / 2 = 384.
    column(p.card, 0, Pad::all(kMargin)).spring().add(row(36).fill(c.cancel).fill(c.ok), kButtonHeight);
    return c;
}

GameObject* scrollList(GameObject* parent, const std::string& holderName, float spacing) {
    GameObject* view = stretch(parent->addChild(holderName + "View"));
    view->addComponent<ScrollView>();
    // Starts with no height, as fitContent leaves that to the list.
    GameObject* holder = top(view->addChild(holderName), 0, 0);
    auto* list = holder->addComponent<VerticalList>();
    list->spacing = spacing;
    list->fitContent = true;
    return holder;
}

Header header(GameObject* parent, const std::string& title, const std::string& backName) {
    Header h;
    h.bar = top(parent->addChild("Header"), 0, kHeaderHeight);
    auto* img = h.bar->addComponent<Image>();
    img->color = theme().panelDark;
    h.title = label(h.bar, "titleText", title, kTitle);
    h.title->bold = true;
    h.title->upperCase = true;
    // The back button ends at 24 + 200 = 224, so 230 keeps a long title clear of it; the same
    // margin on the right keeps the title centred.
    stretch(h.title, 230, 0, 230, 0);
    // With an empty backName, back stays null, so callers must not use it then.
    if (!backName.empty()) {
        h.back = button(h.bar, backName, "Back", Style::Secondary);
        at(h.back, 24, (kHeaderHeight - 140) / 2, 200, 140);
    }
    return h;
}

GameObject* listRow(GameObject* parent, const std::string& name, float height, Color colour) {
    GameObject* o = top(parent->addChild(name), 0, height);
    auto* img = o->addComponent<Image>();
    img->color = colour;
    img->cornerRadius = 12;
    return o;
}

GameObject* tapRow(GameObject* parent, const std::string& name, float height) {
    GameObject* o = top(parent->addChild(name), 0, height);
    auto* edge = o->addComponent<Image>();
    edge->color = Color::hex(0x6FA873);
    edge->cornerRadius = kRadius;
    edge->raycastTarget = true;
    stretch(image(o, "Face", theme().rowA, kRadius - 3), 3, 3, 3, 3);
    // The Button sits on the row itself, so the whole card is the target and the returned object
    // is the one to connect.
    o->addComponent<Button>();
    return o;
}

Image* meter(GameObject* parent, const std::string& name, const std::string& fillName, Color fill,
             float radius) {
    Image* track = image(parent, name, theme().track, radius);
    Image* f = image(track->gameObject(), fillName, fill, radius);
    // Returns the fill, as that is what changes at run time; the track is its parent, which
    // callers use to place the bar.
    return f;
}

} // namespace kit
