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
    kit::top(money, kit::kHeaderHeight + 16, 80, kit::kMargin, kit::kMargin);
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
    kit::stretch(holder->parent(), kit::kMargin, listTop, kit::kMargin, 40);
    // Room at the end, so the purchase note never hides the last row for good.
    holder->getComponent<VerticalList>()->paddingBottom = 220;
    s->itemHolder = holder;

    // Row template: name and description on the left, the price button on the right with what
    // is missing under it.
    constexpr float rowH = 220, rowW = 1080 - 2 * kit::kMargin, buyW = 400;
    GameObject* row = kit::listRow(root, "itemPanelTemplate", rowH, t.panel);
    row->getComponent<Image>()->cornerRadius = kit::kRadius;
    Label* name = kit::label(row, "Item Name", "", kit::kBody, TextAlign::Left);
    name->bold = true;
    kit::at(name, 32, 14, rowW - buyW - 72, 70);
    Label* desc = kit::label(row, "Item Desc", "", kit::kSmall, TextAlign::Left, t.textDim);
    desc->wrap = true;
    kit::at(desc, 32, 84, rowW - buyW - 72, 122);
    Button* buy = kit::button(row, "BuyButton", "buy for $0");
    kit::at(buy, rowW - buyW - 24, 18, buyW, 130);
    buy->gameObject()->findComponent<Label>("Text")->fontSize = 44;
    Label* missing = kit::label(row, "Missing", "", kit::kSmall, TextAlign::Center, t.warn);
    kit::at(missing, rowW - buyW - 24, 152, buyW, 56);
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
