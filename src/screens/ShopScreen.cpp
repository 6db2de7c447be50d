/*
 * Offers one item per catalogue category, the first the player does not own, and sells it.
 * generateView walks the categories by type and addItem turns each pick into a row whose button
 * leads to buyItem. A purchase goes through the game, raises a note and refreshes the rows, so the
 * category's next item moves up. noteLeft ties the note to update and wantsFrames: frames are
 * asked for while it is above zero.
 */
#include "screens/ShopScreen.h"

#include "core/Game.h"
#include "engine/Wiring.h"
#include "screens/TrainScreen.h"

#include <string>

void ShopScreen::wire(Wiring& w) const {
    w("game", game)("itemPanelTemplate", itemPanelTemplate)("itemHolder", itemHolder)("moneyText", moneyText)(
        "soldOutText", soldOutText)("purchaseObj", purchaseObj)("purchaseText", purchaseText);
}

namespace {

constexpr Item::Type kTypeOrder[] = {Item::Type::SHOE,    Item::Type::SHINGUARD, Item::Type::HEADBAND,
                                     Item::Type::SHIRT,   Item::Type::BALL,      Item::Type::SHORTS,
                                     Item::Type::COSMETIC};

// "SHOOTING POWER" -> "Shooting power".
std::string sentenceCase(std::string s) {
    // Starts at 1, so the first letter keeps its case; an empty string passes through unchanged.
    for (size_t i = 1; i < s.size(); ++i)
        if (s[i] >= 'A' && s[i] <= 'Z') s[i] = static_cast<char>(s[i] - 'A' + 'a');
    return s;
}

} // namespace

bool ShopScreen::isOwned(const Player& player, const Item& item) {
    // The address is compared first, then the content; null entries in the player's list are
    // skipped.
    for (const auto& owned : player.ownedItems)
        if (owned && (owned.get() == &item || owned->sameContent(item))) return true;
    return false;
}

unsigned long long ShopScreen::viewStamp() const {
    return game ? game->changes() : 0;
}

void ShopScreen::generateView() {
    // Old rows stay until the frame ends, marked so they are neither drawn nor found.
    itemHolder->destroyChildren();
    itemList.clear();

    moneyText->text = "You have $" + std::to_string(game->player->money);
    for (Item::Type type : kTypeOrder) {
        for (const auto& category : game->itemCategories) {
            if (category.type != type) continue;
            // With the first two items of a category owned, the third gets the row and the break
            // ends the search; a category owned in full adds none.
            for (const auto& item : category.items) {
                if (!item || isOwned(*game->player, *item)) continue;
                addItem(item);
                break;
            }
        }
    }
    soldOutText->setActive(itemList.empty());
}

void ShopScreen::addItem(const std::shared_ptr<Item>& item) {
    // Past kMaxRows no row is made, so the types late in kTypeOrder are the first to go without.
    if (itemList.size() >= kMaxRows || !item) return;

    GameObject* row = itemPanelTemplate->instantiate(itemHolder.get());
    Button* buy = row->findComponent<Button>("BuyButton");
    // At a price of 500 and $320 in hand this is 180: the row says "Need $180 more" and its button
    // is off. Zero or less means he can pay.
    const int missing = item->price - game->player->money;
    if (Label* l = row->findComponent<Label>("Missing")) {
        l->text = missing > 0 ? "Need $" + std::to_string(missing) + " more" : "";
        l->gameObject()->setActive(missing > 0);
    }
    if (buy) {
        buy->removeAllListeners();
        if (missing > 0) {
            buy->interactable = false;
        } else {
            buy->interactable = true;
            Ref<ShopScreen> self(this);
            // The listener holds its own share of the item, which therefore outlives the clearing
            // of itemList during the refresh.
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
    if (!item) return;
    // Bought before the note is written, because the bonus quoted there has to include the new
    // item.
    game->buyItem(item);
    // What the purchase did, in the terms of the main screen's bonus.
    purchaseText->text = item->itemName + " bought. " +
                         sentenceCase(TrainScreen::skillToString(item->affectedSkill)) + " bonus now +" +
                         std::to_string(game->player->getSkillEffectOfItems(item->affectedSkill));
    purchaseObj->setActive(true);
    noteLeft = kPurchaseNoteSeconds;
    refresh();
}

void ShopScreen::update(float dt) {
    if (noteLeft <= 0) return;
    noteLeft -= dt;
    if (noteLeft <= 0) purchaseObj->setActive(false);
}

void ShopScreen::pressBack() {
    // Ends the countdown too, so a closed shop asks for no more frames.
    noteLeft = 0;
    purchaseObj->setActive(false);
    goBack();
}
