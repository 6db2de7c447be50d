/*
 * Builds the league table screen. One array of columns drives both the headings and the row
 * template, and the same function lays out both, so a new column needs one new entry there. The
 * rows' marks and highlight start switched off, and the template itself is off too and waits
 * outside the list. The header's back button and the lower button lead to the same method.
 */
#include "scenes/layouts/Layouts.h"

#include "screens/TableScreen.h"

#include <vector>

namespace layouts {
namespace {
// The columns of a table row, left to right: their widths (0: the club's name takes what the
// numbers leave). Numbers stand right-aligned.
struct Column {
    // Names the cell's object in a row; the heading's object adds a suffix, as in PosTextHeading.
    const char* name;
    const char* heading;
    float w;
    TextAlign align;
};
// The fixed widths add up to 478. With six gaps of 10 and paddings of 20 + 20 that makes 578, and
// the club's name gets the rest of the row.
constexpr Column kColumns[] = {
    {"PosText", "#", 64, TextAlign::Right},      {"NameText", "Club", 0, TextAlign::Left},
    {"GPText", "P", 76, TextAlign::Right},       {"GFText", "GF", 84, TextAlign::Right},
    {"GAText", "GA", 84, TextAlign::Right},      {"GDText", "GD", 90, TextAlign::Right},
    {"PointsText", "Pts", 80, TextAlign::Right},
};

// The headings and every row share the columns' line.
void lineUp(kit::Line line, const std::vector<Label*>& cells) {
    // A cell finds its column by position, so cells must come in the array's order and must not
    // outnumber it.
    for (size_t i = 0; i < cells.size(); ++i)
        kColumns[i].w > 0 ? line.add(cells[i], kColumns[i].w) : line.fill(cells[i]);
}
} // namespace

TableScreen* buildTable(Scene& scene) {
    GameObject* o = kit::screen(scene, "TableScreen", 10);
    auto* s = o->addComponent<TableScreen>();
    const auto& t = theme();
    kit::Header h = kit::header(o, "LEAGUE TABLE", "backButton");
    s->backButton = h.back->gameObject();
    bind(h.back, s, &TableScreen::pressContinue);
    s->leagueNameText = kit::label(o, "leagueNameText", "", kit::kTitle, TextAlign::Center, t.accent);
    s->leagueNameText->bold = true;

    GameObject* headings = o->addChild("Headings");
    std::vector<Label*> heads;
    for (const Column& c : kColumns)
        heads.push_back(
            kit::caption(headings, std::string(c.name) + "Heading", c.heading, c.align, kit::kSmall));
    lineUp(kit::row(headings, 10, {20, 0, 20, 0}), heads);

    GameObject* holder = kit::scrollList(o, "teamEntryHolder", 6);
    s->teamEntryHolder = holder;

    constexpr float rowH = 90;
    GameObject* row = kit::listRow(o, "teamEntryTemplate", rowH, t.rowA);
    // The user's club stands out by its background, the places that move by a mark at the edge.
    kit::image(row, "UserHighlight", t.rowUserBack, 12)->gameObject()->setActive(false);
    // With a row height of 90 the mark is 74 high, which leaves 8 free above and below. Both marks
    // use the same spot.
    kit::at(kit::image(row, "PromotionMark", t.promote, 4), 0, 8, 10, rowH - 16)
        ->gameObject()
        ->setActive(false);
    kit::at(kit::image(row, "RelegationMark", t.relegate, 4), 0, 8, 10, rowH - 16)
        ->gameObject()
        ->setActive(false);
    std::vector<Label*> cells;
    for (const Column& c : kColumns) {
        cells.push_back(kit::label(row, c.name, "", kit::kBody, c.align, t.rowText));
        // Made a std::string first, since comparing the two char pointers would compare addresses
        // and not text.
        cells.back()->bold = std::string(c.name) == "PointsText";
    }
    // The gap and paddings repeat those of the headings; if they differ, the numbers no longer
    // stand under their headings.
    lineUp(kit::row(row, 10, {20, 0, 20, 0}), cells);
    row->setActive(false);
    s->teamEntryTemplate = row;

    s->placesText = kit::label(o, "placesText", "", kit::kSmall, TextAlign::Left, t.textDim);

    // The continue button in the right half, within thumb reach.
    Button* lower = kit::button(o, "lowerRightButton", "Continue");
    kit::column(o, 0, {kit::kMargin, kit::kHeaderHeight + 10, kit::kMargin, 60})
        .add(s->leagueNameText.get(), 100)
        .space(10)
        .add(headings, 70)
        .space(10)
        .fill(holder->parent())
        .space(10)
        .add(kit::row().space(10).fill(s->placesText.get()), 100)
        .space(20)
        .add(kit::row().spring().fill(lower), 170);
    // Taken after the column is set up, but the order does not matter here: it touches the
    // button's text, not its place.
    s->buttonText = caption(lower, "buttonText");
    s->buttonText->fontSize = kit::kTitle;
    s->lowerRightButton = lower->gameObject();
    bind(lower, s, &TableScreen::pressContinue);
    return s;
}

} // namespace layouts
