#include "scenes/Kit.h"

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

Button* button(GameObject* parent, const std::string& name, const std::string& caption, Style style) {
    const Theme& t = theme();
    GameObject* o = stretch(parent->addChild(name));
    auto* img = o->addComponent<Image>();
    img->cornerRadius = kRadius;
    img->raycastTarget = true;
    Color text = t.text;
    switch (style) {
    case Style::Primary:
        img->color = t.accent;
        text = t.accentText;
        break;
    case Style::Secondary:
        img->color = t.secondary;
        break;
    case Style::Danger:
        img->color = t.danger;
        break;
    case Style::Plain:
        img->color = Color{1, 1, 1, 0.08f};
        break;
    }
    auto* b = o->addComponent<Button>();
    Label* l = label(o, "Text", caption, kButtonText, TextAlign::Center, text);
    l->bold = style == Style::Primary;
    stretch(l, 16, 0, 16, 0);
    return b;
}

Image* image(GameObject* parent, const std::string& name, Color colour, float cornerRadius) {
    GameObject* o = stretch(parent->addChild(name));
    auto* img = o->addComponent<Image>();
    img->color = colour;
    img->cornerRadius = cornerRadius;
    return img;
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
    return f;
}

Panel panel(GameObject* parent, const std::string& name, float cardWidth, float cardHeight) {
    Panel p;
    p.root = stretch(parent->addChild(name));
    auto* cover = p.root->addComponent<Image>();
    cover->color = theme().dim;
    cover->raycastTarget = true;
    p.card = centre(p.root->addChild("Card"), cardWidth, cardHeight);
    auto* card = p.card->addComponent<Image>();
    card->color = theme().panel;
    card->cornerRadius = 32;
    card->raycastTarget = true;
    p.root->setActive(false);
    return p;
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
    stretch(h.title, 220, 0, 220, 0);
    if (!backName.empty()) {
        h.back = button(h.bar, backName, "Back", Style::Secondary);
        at(h.back, 24, (kHeaderHeight - 140) / 2, 190, 140);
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

} // namespace kit
