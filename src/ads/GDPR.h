#pragma once
#include "engine/Screen.h"
#include "engine/UI.h"

#include <string>

// The consent scene: a notice about personalised ads and the user's answer, kept in two
// preferences (result_gdpr: answered; result_gdpr_sdk: agreed). Neither answer leaves the
// scene by itself: the answer's panel has the button that goes on to the game.
// The game's scene holds the same question as a screen, opened from Settings: there the answer
// goes to the ad handler at once, and the way on leads back to Settings.
class GDPR : public ScreenOf<GDPR> {
public:
    void wire(Wiring& w) const override;

    Ref<GameObject> mainPanel;
    Ref<GameObject> yesPanel;
    Ref<GameObject> noPanel;
    Ref<Label> mainText;

    // The app's name at the head of the notice, the scene that follows, the privacy page.
    std::string appLabel = "Pitchlife";
    std::string mainScene = "Main";
    std::string privacyPolicyURL;
    // Asked again from Settings, on the game's scene: closing goes back instead of loading it.
    bool again = false;

    // Fills the notice.
    void start() override;
    // Asked again: the notice with no answer shown yet, whatever was chosen last time.
    void generateView() override;

    void onYesClick();
    void onNoClick();
    void onPLClick();
    void onCloseClick();

    // The notice as the scene shows it: the app's label, then the body.
    std::string notice() const { return appLabel + mainString; }

private:
    void answer(bool agreed, const Ref<GameObject>& panel);
    std::string mainString =
        " would like to personalise your advertising experience with the help of an advertising "
        "service. The company behind that service and its partners "
        "may collect and process personal data such as device identifiers, location data and other "
        "demographic and interest data to show you advertising tailored to you. If you agree, you will "
        "see ads that you are likely to find more relevant. Tap \"Privacy policy\" to learn more. By "
        "tapping \"Yes, I agree\" you confirm that you are over the age of 16 and would like a "
        "personalised ad experience.";
};
