#pragma once

#include "engine/menus/MenuItem.h"

#include <string>

namespace eng {

class LabelBitmap;

// An item shown by a bitmap-font label. It takes the label's size, passes its colour and
// opacity on to the label (grey, or the disabled colour, while disabled) and grows to 1.2 times
// its scale over 0.1 s while the finger is on it, shrinking back when the finger leaves or
// lifts.
class MenuItemLabel : public MenuItem {
public:
    static constexpr float kSelectedScale = 1.2f;
    static constexpr float kZoomSec = 0.1f;
    // Tag of the zoom action, so the item's other actions are left alone.
    static constexpr int kZoomActionTag = 0x4d49;

    static MenuItemLabel* create(LabelBitmap* label, Callback callback = nullptr);

    // Fails without a label.
    bool init(LabelBitmap* label, Callback callback);
    using MenuItem::init;

    LabelBitmap* label() const { return mLabel; }
    // Replaces the label (the old one is removed) and takes the new one's size.
    void setLabel(LabelBitmap* label);
    // The label's text; a new text resizes the item.
    const std::string& string() const;
    void setString(const std::string& text);

    // The colour while enabled; color() returns it whatever the state.
    void setColor(const RgbColor& color) override;
    const RgbColor& disabledColor() const { return mDisabledColor; }
    void setDisabledColor(const RgbColor& color);
    void setOpacity(std::uint8_t opacity) override;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    MenuItemLabel();

private:
    void applyColor();
    void zoomTo(float scale);

    LabelBitmap* mLabel = nullptr; // a child of this item
    RgbColor mDisabledColor{126, 126, 126};
    // The scale before the finger came; what the item returns to.
    float mOriginalScale = 1.0f;
    // Grown (or growing) by selected() and not yet sent back.
    bool mZoomed = false;
};

} // namespace eng
