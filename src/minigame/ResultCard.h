#pragma once
#include "engine/GameObject.h"
#include "engine/UI.h"

// A result card of the mini-game: when it comes up it takes the words of the event's outcome
// from the director and stands on the half of the screen away from the ball, so it never
// covers the play it reports.
class ResultCard : public ComponentOf<ResultCard> {
public:
    Ref<Label> titleText, lineText;
    float topMargin = 230;   // reference pixels below the top: clear of the title bar
    float bottomMargin = 60; // reference pixels above the bottom
    bool atTop() const { return atTop_; }

    void awake() override;
    void onEnable() override { place(); }
    void update(float) override;

private:
    void place();
    Vec2 size_;
    bool atTop_ = false;
    int placedFor_ = -1; // the director's event serial the card was last placed for
};
