#pragma once
#include "core/Item.h"
#include "engine/Screen.h"

#include <memory>
#include <vector>

class Game;
class Player;

// Sells the next unowned item of every catalogue category, grouped by kind. A row may also
// hold a label "Missing" that says how much money a purchase still needs.
class ShopScreen : public ScreenOf<ShopScreen> {
public:
    void wire(Wiring& w) const override;
    Ref<Game> game;
    // A row: labels "Item Name", "Item Desc" and a button "BuyButton" with a label "Text".
    Ref<GameObject> itemPanelTemplate;
    Ref<GameObject> itemHolder;
    // The footballer's money, so the prices can be read against it.
    Ref<Label> moneyText;
    // Shown instead of an empty list once everything is owned.
    Ref<GameObject> soldOutText;
    // A short note after a purchase with the bonus it gives now; it goes by itself.
    Ref<GameObject> purchaseObj;
    Ref<Label> purchaseText;

    static constexpr size_t kMaxRows = 8;
    static constexpr float kPurchaseNoteSeconds = 2.5f;

    void generateView() override;
    unsigned long long viewStamp() const override;
    void addItem(const std::shared_ptr<Item>& item);
    void buyItem(const std::shared_ptr<Item>& item);
    void update(float dt) override;
    // While the purchase note counts down.
    bool wantsFrames() const override { return noteLeft > 0; }
    void pressBack();
    bool onBack() override {
        pressBack();
        return true;
    }

    // The items of the current view, in row order.
    const std::vector<std::shared_ptr<Item>>& offeredItems() const { return itemList; }
    // Owned items come back from a save as new objects, so ownership is decided by content.
    static bool isOwned(const Player& player, const Item& item);

private:
    std::vector<std::shared_ptr<Item>> itemList;
    float noteLeft = 0;
};
