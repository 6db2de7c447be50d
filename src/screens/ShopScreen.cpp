#include "screens/ShopScreen.h"

#include "core/Game.h"
#include "engine/Wiring.h"

#include <string>

void ShopScreen::wire(Wiring& w) const {
    w("itemPanelTemplate", itemPanelTemplate)("itemHolder", itemHolder)("moneyText", moneyText);
}

namespace {

constexpr Item::Type kTypeOrder[] = {Item::Type::SHOE,    Item::Type::SHINGUARD, Item::Type::HEADBAND,
                                     Item::Type::SHIRT,   Item::Type::BALL,      Item::Type::SHORTS,
                                     Item::Type::COSMETIC};

} // namespace

bool ShopScreen::isOwned(const Player& player, const Item& item) {
    for (const auto& owned : player.ownedItems)
        if (owned && (owned.get() == &item || owned->sameContent(item))) return true;
    return false;
}

void ShopScreen::generateView() {
    // Old rows stay until the frame ends, marked so they are neither drawn nor found.
    itemHolder->destroyChildren();
    itemList.clear();

    Game* game = Game::game();
    if (!game || !game->player) return;
    moneyText->text = "You have $" + std::to_string(game->player->money);
    for (Item::Type type : kTypeOrder) {
        for (const auto& category : game->itemCategories) {
            if (category.type != type) continue;
            for (const auto& item : category.items) {
                if (!item || isOwned(*game->player, *item)) continue;
                addItem(item);
                break;
            }
        }
    }
}

void ShopScreen::addItem(const std::shared_ptr<Item>& item) {
    if (itemList.size() >= kMaxRows) return;
    Game* game = Game::game();
    if (!item || !game || !game->player) return;

    GameObject* row = itemPanelTemplate->instantiate(itemHolder.get());
    Button* buy = row->findComponent<Button>("BuyButton");
    if (buy) {
        buy->removeAllListeners();
        if (game->player->money < item->price) {
            buy->interactable = false;
        } else {
            buy->interactable = true;
            Ref<ShopScreen> self(this);
            buy->addListener([self, item] { self->buyItem(item); });
        }
    }
    if (Label* l = row->findComponent<Label>("Item Name")) l->text = item->itemName;
    if (Label* l = row->findComponent<Label>("Item Desc")) l->text = item->desc;
    if (Label* l = buy ? buy->gameObject()->findComponent<Label>("Text") : nullptr)
        l->text = "buy for $" + std::to_string(item->price);

    itemList.push_back(item);
    row->setActive(true);
}

void ShopScreen::buyItem(const std::shared_ptr<Item>& item) {
    Game* game = Game::game();
    if (!game || !game->player || !item) return;
    game->buyItem(item);
    generateView();
}

void ShopScreen::pressBack() {
    Hide();
    if (Game* game = Game::game()) game->showMainScreen();
}
