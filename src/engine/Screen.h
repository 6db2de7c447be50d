#pragma once
#include "engine/Navigator.h"
#include "engine/UI.h"

// A screen: a component on an object with a Layer. It takes its two handles (the layer that
// draws it and the receiver of its touches, both switches of the Layer) when it is created;
// Show() rebuilds the content and then switches both on, Hide() switches both off, both
// through the scene's Navigator. A hidden screen keeps its objects. Screens move along the way
// with open (push), goBack (pop) and replaceWith; the back key pops unless a screen says
// otherwise.
class Screen : public Component {
public:
    Screen() = default;
    Screen(const Screen& o) : Component(o) {} // a copy takes its own handles
    void awake() override { takeHandles(); }
    virtual void Show() {
        scrollToTop();
        refresh();
        setShown(true);
    }
    virtual void Hide() { setShown(false); }
    virtual void generateView() {}
    // The back key while this screen is on top: its back or cancel action. By default the
    // screen leaves the way (false on the way's first screen); a screen that can only go
    // forward answers false.
    virtual bool onBack();
    // Shown, or about to be once this frame's screen changes are applied.
    bool isShown() const;
    // Drawn over the screens under it, which stay shown (a dialog, the ads).
    virtual bool isOverlay() const { return false; }
    // A screen that views changing data answers its change counter; while shown it is rebuilt
    // between frames whenever the counter moved since its last generateView. 0: never.
    virtual unsigned long long viewStamp() const { return 0; }
    // generateView, remembering the change it has seen.
    void refresh();

protected:
    // A list opened again starts at its top.
    void scrollToTop();
    void takeHandles() {
        if (!layer_) layer_ = gameObject()->getComponent<Layer>();
    }
    void setShown(bool on);
    // The way: `next` comes up over this one; this one leaves and what it covered comes back;
    // `next` takes this one's place.
    void open(Screen& next);
    bool goBack();
    void replaceWith(Screen& next);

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
    unsigned long long seenStamp_ = 0;
};

template <class Derived> using ScreenOf = ComponentOf<Derived, Screen>;
