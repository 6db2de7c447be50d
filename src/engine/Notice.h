#pragma once
#include "engine/UI.h"

#include <string>

// A message over every screen: a layer with a label, shown until the player taps it or for
// some seconds. A scene places one (the object "Notice" with its label "noticeText" and a
// button that calls dismiss); any code may post to it without knowing the scene. Without a
// notice in the scene (tests of the rules alone) a post is remembered but shown nowhere.
class Notice : public ComponentOf<Notice> {
public:
    void wire(Wiring& w) const override;
    Ref<Label> noticeText;
    float seconds = 8;

    static Notice* current();
    // Shows the message on the scene's notice, replacing the one on show.
    static void post(const std::string& message);
    // The last message posted (also without a notice in the scene), for tests and the runner.
    static const std::string& lastPosted();

    void awake() override;
    void show(const std::string& message);
    void dismiss();
    bool shown() const;

private:
    Layer* layer_ = nullptr;
    long shownSeq_ = 0;
};
