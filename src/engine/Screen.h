#pragma once
#include "engine/Navigator.h"
#include "engine/UI.h"

// A screen: a component on an object with a Layer. It takes its two handles (the layer that
// draws it and the receiver of its touches, both switches of the Layer) when it is created;
// Show() rebuilds the content and then switches both on, Hide() switches both off, both
// through the scene's Navigator. A hidden screen keeps its objects.
class Screen : public Component {
public:
    Screen() = default;
    Screen(const Screen& o) : Component(o) {} // a copy takes its own handles
    void awake() override { takeHandles(); }
    virtual void Show() {
        scrollToTop();
        generateView();
        setShown(true);
    }
    virtual void Hide() { setShown(false); }
    virtual void generateView() {}
    // The back key while this screen is on top: its back or cancel action. False when the
    // screen has none (it can only go forward).
    virtual bool onBack() { return false; }
    // Shown, or about to be once this frame's screen changes are applied.
    bool isShown() const;

protected:
    // A list opened again starts at its top.
    void scrollToTop();
    void takeHandles() {
        if (!layer_) layer_ = gameObject()->getComponent<Layer>();
    }
    void setShown(bool on);

private:
    friend class Navigator;
    // Switches the two handles; only the navigator calls it.
    void switchHandles(bool on) {
        takeHandles();
        if (layer_) {
            layer_->drawn = on;
            layer_->touchable = on;
        }
    }
    bool handlesOn() const { return layer_ && layer_->drawn && layer_->touchable; }
    Layer* layer_ = nullptr; // on our own object, so it lives exactly as long as we do
};

template <class Derived> using ScreenOf = ComponentOf<Derived, Screen>;
