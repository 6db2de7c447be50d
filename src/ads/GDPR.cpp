/*
 * Shows the consent notice, stores the answer and swaps the main panel for the one matching the
 * answer. The ad handler, if there is one, is told at once; onCloseClick() then goes back or loads
 * the main scene, depending on again.
 */
#include "ads/GDPR.h"

#include "ads/AdsHandler.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Wiring.h"

void GDPR::wire(Wiring& w) const {
    w("mainPanel", mainPanel)("yesPanel", yesPanel)("noPanel", noPanel)("mainText", mainText);
}

void GDPR::start() {
    mainText->text = notice();
}

void GDPR::generateView() {
    // answer() left the main panel hidden and an answer panel open, so all three are reset.
    mainText->text = notice();
    mainPanel->setActive(true);
    yesPanel->setActive(false);
    noPanel->setActive(false);
}

void GDPR::answer(bool agreed, const Ref<GameObject>& panel) {
    // Both preferences are written before updateConsent(), which reads result_gdpr_sdk back
    // instead of taking the answer as an argument.
    Prefs::setInt("result_gdpr", 1);
    Prefs::setInt("result_gdpr_sdk", agreed ? 1 : 0);
    // At the first start the handler is not up yet and reads the answer when it starts.
    if (AdsHandler* ads = AdsHandler::instance()) ads->updateConsent();
    mainPanel->setActive(false);
    panel->setActive(true);
}

void GDPR::onYesClick() {
    answer(true, yesPanel);
}

void GDPR::onNoClick() {
    answer(false, noPanel);
}

void GDPR::onPLClick() {
    if (!Platform::openURL(privacyPolicyURL)) Log::write("privacy policy page could not be opened");
}

void GDPR::onCloseClick() {
    if (again)
        goBack();
    else
        loadScene(mainScene);
}
