#pragma once

#include "engine/menus/MenuItem.h"

namespace eng {

// An item shown by up to three nodes (usually sprites): the normal look, the look while the
// finger is on it and the look while disabled. A missing selected or disabled look falls back
// to the normal one. The item takes the normal look's content size; colour and opacity go to
// all three.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected = nullptr, Node* disabled = nullptr,
                                  Callback callback = nullptr);

    // Fails without a normal look.
    bool init(Node* normal, Node* selected, Node* disabled, Callback callback);
    using MenuItem::init;

    Node* normalImage() const { return mNormal; }
    Node* selectedImage() const { return mSelected; }
    Node* disabledImage() const { return mDisabled; }
    // Each replaces the old look (which is removed); null clears the selected or disabled look.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    void setColor(const RgbColor& color) override;
    void setOpacity(std::uint8_t opacity) override;

    MenuItemSprite();

private:
    void replaceImage(Node*& slot, Node* image);
    // Shows exactly the look that fits the current state.
    void updateLook();

    Node* mNormal = nullptr; // children of this item
    Node* mSelected = nullptr;
    Node* mDisabled = nullptr;
};

} // namespace eng
