#pragma once
#include "core/Item.h"
#include "engine/Screen.h"

#include <memory>
#include <vector>

class Player;

// Sells the next unowned item of every catalogue category, grouped by kind.
class ShopScreen : public ScreenOf<ShopScreen> {
public:
    void wire(Wiring& w) const override;
    // A row: labels "Item Name", "Item Desc" and a button "BuyButton" with a label "Text".
    Ref<GameObject> itemPanelTemplate;
    Ref<GameObject> itemHolder;
    // Optional caption with the footballer's money, so the prices can be read against it.
    Ref<Label> moneyText;

    static constexpr size_t kMaxRows = 8;

    void generateView() override;
    void addItem(const std::shared_ptr<Item>& item);
    void buyItem(const std::shared_ptr<Item>& item);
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
};
