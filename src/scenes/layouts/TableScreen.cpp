#include "scenes/layouts/Layouts.h"

#include "screens/TableScreen.h"

namespace layouts {
namespace {
// Column boxes of a table row: x and width inside the row. Numbers stand right-aligned.
struct Column {
    const char* name;
    const char* heading;
    float x, w;
    TextAlign align;
};
constexpr Column kColumns[] = {
    {"PosText", "#", 20, 64, TextAlign::Right},       {"NameText", "Club", 104, 400, TextAlign::Left},
    {"GPText", "P", 510, 76, TextAlign::Right},       {"GFText", "GF", 596, 84, TextAlign::Right},
    {"GAText", "GA", 690, 84, TextAlign::Right},      {"GDText", "GD", 784, 90, TextAlign::Right},
    {"PointsText", "Pts", 884, 80, TextAlign::Right},
};
} // namespace

TableScreen* buildTable(Scene& scene) {
    GameObject* o = kit::screen(scene, "TableScreen", 10);
    auto* s = o->addComponent<TableScreen>();
    const auto& t = theme();
    kit::Header h = kit::header(o, "LEAGUE TABLE", "backButton");
    s->backButton = h.back->gameObject();
    bind(h.back, s, &TableScreen::pressContinue);
    s->leagueNameText =
        kit::top(kit::label(o, "leagueNameText", "", kit::kTitle, TextAlign::Center, t.accent), 200, 100,
                 kit::kMargin, kit::kMargin);
    s->leagueNameText->bold = true;

    GameObject* headings = kit::top(o->addChild("Headings"), 310, 70, kit::kMargin, kit::kMargin);
    for (const Column& c : kColumns)
        kit::at(kit::caption(headings, std::string(c.name) + "Heading", c.heading, c.align, kit::kSmall), c.x,
                0, c.w, 70);

    GameObject* holder = kit::scrollList(o, "teamEntryHolder", 6);
    kit::stretch(holder->parent(), kit::kMargin, 390, kit::kMargin, 360);
    s->teamEntryHolder = holder;

    constexpr float rowH = 90;
    GameObject* row = kit::listRow(o, "teamEntryTemplate", rowH, t.rowA);
    // The user's club stands out by its background, the places that move by a mark at the edge.
    kit::image(row, "UserHighlight", t.rowUserBack, 12)->gameObject()->setActive(false);
    kit::at(kit::image(row, "PromotionMark", t.promote, 4), 0, 8, 10, rowH - 16)
        ->gameObject()
        ->setActive(false);
    kit::at(kit::image(row, "RelegationMark", t.relegate, 4), 0, 8, 10, rowH - 16)
        ->gameObject()
        ->setActive(false);
    for (const Column& c : kColumns) {
        auto* l = kit::at(kit::label(row, c.name, "", kit::kBody, c.align, t.rowText), c.x, 0, c.w, rowH);
        l->bold = std::string(c.name) == "PointsText";
    }
    row->setActive(false);
    s->teamEntryTemplate = row;

    s->placesText = kit::bottom(kit::label(o, "placesText", "", kit::kSmall, TextAlign::Left, t.textDim), 250,
                                100, kit::kMargin + 10, kit::kMargin);

    Button* lower =
        kit::bottom(kit::button(o, "lowerRightButton", "Continue"), 60, 170, kW / 2, kit::kMargin);
    s->buttonText = caption(lower, "buttonText");
    s->buttonText->fontSize = kit::kTitle;
    s->lowerRightButton = lower->gameObject();
    bind(lower, s, &TableScreen::pressContinue);
    return s;
}

} // namespace layouts
