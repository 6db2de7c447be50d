/*
 * Builds the how-to-play screen as a scrolling list with one card per entry of
 * HowToPlayScreen::sections(). Card heights are fixed while building, so textHeight works out each
 * paragraph's height first, and that one figure sizes both the card and the text row inside it.
 */
#include "screens/HowToPlayScreen.h"
#include "engine/Fonts.h"
#include "scenes/layouts/Layouts.h"

#include <algorithm>
#include <cmath>

namespace layouts {
namespace {
constexpr float kCardPad = 40;
// Must match the card's side margins and the column's side padding below; otherwise the text wraps
// at another width than the one measured.
constexpr float kTextWidth = kRefWidth - 2 * kit::kMargin - 2 * kCardPad;

// The height a paragraph takes at the card's width. The canvas is always 1080 wide, so this
// is the same on every phone; without fonts (nothing drawn) a generous guess.
float textHeight(const std::string& text) {
    const Fonts::Extent e =
        Fonts::measure(text, false, static_cast<int>(kit::kBody), false, static_cast<int>(kTextWidth));
    if (e.lines > 0 && e.h > 0) return static_cast<float>(e.h) + 12;
    // Takes a character as half the font size wide and a line as 1.25 times it, rounded up to
    // whole lines; the 12 is slack.
    const float perLine = kTextWidth / (kit::kBody * 0.5f);
    return std::ceil(static_cast<float>(text.size()) / perLine) * kit::kBody * 1.25f + 12;
}
} // namespace

HowToPlayScreen* buildHowToPlay(Scene& scene) {
    const kit::Theme& t = kit::theme();
    GameObject* root = kit::screen(scene, "HowToPlayScreen");
    auto* s = root->addComponent<HowToPlayScreen>();
    kit::Header h = kit::header(root, "HOW TO PLAY");
    bind(h.back, [s] { s->pressBack(); });

    GameObject* list = kit::scrollList(root, "sectionHolder", 24);
    auto* vertical = list->getComponent<VerticalList>();
    vertical->paddingTop = 30;
    vertical->paddingBottom = 48;
    kit::stretch(list->parent(), 0, kit::kHeaderHeight, 0, 0);

    int i = 0;
    for (const HowToPlayScreen::Section& section : HowToPlayScreen::sections()) {
        const float body = textHeight(section.text);
        Image* card = kit::card(list, "section" + std::to_string(i++), 32);
        // The column's parts add up to this: 30 above, 80 title, body, 40 below, so a 300 high
        // body gives a 450 high card.
        kit::top(card, 0, kCardPad + 80 + body + kCardPad - 10, kit::kMargin, kit::kMargin);
        GameObject* c = card->gameObject();
        Label* title =
            kit::label(c, "sectionTitle", section.title, kit::kButtonText, TextAlign::Left, t.accent);
        title->bold = true;
        Label* text = kit::label(c, "sectionText", section.text, kit::kBody, TextAlign::Left);
        text->wrap = true;
        text->richText = false;
        kit::column(c, 0, {kCardPad, kCardPad - 10, kCardPad, kCardPad}).add(title, 80).add(text, body);
    }
    return s;
}

} // namespace layouts
