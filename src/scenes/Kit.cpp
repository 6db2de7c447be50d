#include "scenes/Kit.h"

#include "engine/Fonts.h"

namespace kit {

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

GameObject* screen(Scene& scene, const std::string& name, int sortOrder) {
    GameObject* o = scene.add(name);
    auto* layer = o->addComponent<Layer>();
    layer->sortOrder = sortOrder;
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
    auto* face = image(o, "Face", t.panelDark, kRadius - kEdge);
    stretch(face, kEdge, kEdge, kEdge, kEdge);
    face->disabledColor = t.panelDark;
    Color text = t.text;
    switch (style) {
    case Style::Primary:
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
    if (modal) {
        auto* cover = p.root->addComponent<Image>();
        cover->color = theme().dim;
        cover->raycastTarget = true;
        p.card = centre(p.root->addChild("Card"), cardWidth, cardHeight);
    } else {
        p.card = bottom(p.root->addChild("Card"), 0, cardHeight, (kRefWidth - cardWidth) / 2,
                        (kRefWidth - cardWidth) / 2);
    }
    // An outlined card, so a sheet stands apart from the list it stands on.
    auto* edge = p.card->addComponent<Image>();
    edge->color = theme().edge;
    edge->cornerRadius = 36;
    edge->raycastTarget = true;
    stretch(image(p.card, "CardFace", theme().panel, 36 - kEdge), kEdge, kEdge, kEdge, kEdge);
    p.root->setActive(false);
    return p;
}

Choices choices(const Panel& p, const std::string& cancelName, const std::string& cancelCaption,
                const std::string& okName, const std::string& okCaption, Style okStyle) {
    const float gap = 36, w = (p.width - 2 * kMargin - gap) / 2, y = p.height - kMargin - kButtonHeight;
    Choices c;
    c.cancel = at(button(p.card, cancelName, cancelCaption, Style::Secondary), kMargin, y, w, kButtonHeight);
    c.ok = at(button(p.card, okName, okCaption, okStyle), kMargin + w + gap, y, w, kButtonHeight);
    return c;
}

GameObject* scrollList(GameObject* parent, const std::string& holderName, float spacing) {
    GameObject* view = stretch(parent->addChild(holderName + "View"));
    view->addComponent<ScrollView>();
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
    stretch(h.title, 230, 0, 230, 0);
    if (!backName.empty()) {
        h.back = button(h.bar, backName, "Back", Style::Secondary);
        at(h.back, 24, (kHeaderHeight - 140) / 2, 200, 140);
    }
    return h;
}

GameObject* row(GameObject* parent, const std::string& name, float height, Color colour) {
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
    o->addComponent<Button>();
    return o;
}

Image* meter(GameObject* parent, const std::string& name, const std::string& fillName, Color fill,
             float radius) {
    Image* track = image(parent, name, theme().track, radius);
    Image* f = image(track->gameObject(), fillName, fill, radius);
    return f;
}

} // namespace kit
