#include "scenes/layouts/Layouts.h"

#include "screens/ShopScreen.h"

namespace layouts {
ShopScreen* buildShop(Scene& scene) {
    const kit::Theme& t = kit::theme();
    GameObject* root = kit::screen(scene, "ShopScreen");
    auto* s = root->addComponent<ShopScreen>();
    kit::Header h = kit::header(root, "SHOP");
    bind(h.back, [s] { s->pressBack(); });

    Label* money = kit::label(root, "moneyText", "", kit::kBody, TextAlign::Center, t.money);
    money->bold = true;
    s->moneyText = money;

    constexpr float listTop = kit::kHeaderHeight + 110;
    // Where the list would be once there is nothing left to sell (before it, so drawn under it).
    Label* soldOut = kit::label(root, "soldOutText", "Sold out: you own every item the shop has.", kit::kBody,
                                TextAlign::Center);
    soldOut->wrap = true;
    kit::top(soldOut, listTop + 120, 200, kit::kMargin * 2, kit::kMargin * 2);
    soldOut->gameObject()->setActive(false);
    s->soldOutText = soldOut->gameObject();

    GameObject* holder = kit::scrollList(root, "itemHolder", 14);
    // Under the header the money, then the list to the foot.
    kit::column(root, 0, {kit::kMargin, kit::kHeaderHeight + 16, kit::kMargin, 40})
        .add(money, listTop - kit::kHeaderHeight - 30)
        .space(14)
        .fill(holder->parent());
    // Room at the end, so the purchase note never hides the last row for good.
    holder->getComponent<VerticalList>()->paddingBottom = 220;
    s->itemHolder = holder;

    // Row template: name and description on the left, the price button on the right with what
    // is missing under it.
    constexpr float rowH = 220, buyW = 400;
    GameObject* row = kit::listRow(root, "itemPanelTemplate", rowH, t.panel);
    row->getComponent<Image>()->cornerRadius = kit::kRadius;
    Label* name = kit::label(row, "Item Name", "", kit::kBody, TextAlign::Left);
    name->bold = true;

    Label* desc = kit::label(row, "Item Desc", "", kit::kSmall, TextAlign::Left, t.textDim);
    desc->wrap = true;

    Button* buy = kit::button(row, "BuyButton", "buy for $0");

    buy->gameObject()->findComponent<Label>("Text")->fontSize = 44;
    Label* missing = kit::label(row, "Missing", "", kit::kSmall, TextAlign::Center, t.warn);
    kit::row(row, 16, {32, 14, 24, 14})
        .fill(kit::column().add(name, 70).add(desc, 122))
        .add(kit::column().space(4).add(buy, 130).space(4).add(missing, 56), buyW);
    missing->gameObject()->setActive(false);
    row->setActive(false);
    s->itemPanelTemplate = row;

    // The note after a purchase; it does not take touches, so the list stays usable.
    Image* note = kit::image(root, "purchaseObj", t.panelDark, kit::kRadius);
    kit::bottom(note, 40, 170, kit::kMargin, kit::kMargin);
    Label* noteText =
        kit::label(note->gameObject(), "purchaseText", "", kit::kBody, TextAlign::Center, t.good);
    noteText->wrap = true;
    kit::stretch(noteText, 32, 10, 32, 10);
    s->purchaseText = noteText;
    s->purchaseObj = note->gameObject();
    note->gameObject()->setActive(false);
    return s;
}

} // namespace layouts
