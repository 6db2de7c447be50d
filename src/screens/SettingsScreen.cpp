#include "screens/SettingsScreen.h"

#include "core/Game.h"
#include "engine/Prefs.h"
#include "engine/Wiring.h"
#include "screens/FirstHints.h"

namespace {
// The keys the consent question writes at the first start and again from here.
constexpr const char* kAnswered = "result_gdpr";
constexpr const char* kAgreed = "result_gdpr_sdk";
} // namespace

void SettingsScreen::wire(Wiring& w) const {
    w("game", game)("confirmStartNewGameObj", confirmStartNewGameObj)("consentText", consentText);
    // The question keeps the name it has at the first start.
    w("GDPR", consentScreen)("howToPlayScreen", howToPlayScreen);
}

std::string SettingsScreen::consentLine(int answered, int agreed) {
    // Only an explicit yes personalises, as the ad handler reads it.
    if (answered == 0) return "Not answered yet, so your ads are not personalised.";
    if (agreed == 1) return "Personalised ads: yes. The ads are chosen with your interests in mind.";
    return "Personalised ads: no. You still see ads, but they are not chosen for you.";
}

void SettingsScreen::generateView() {
    confirmStartNewGameObj->setActive(false);
    consentText->text = consentLine(Prefs::getInt(kAnswered), Prefs::getInt(kAgreed));
}

unsigned long long SettingsScreen::viewStamp() const {
    // Never 0 (that means "views nothing"); one value per line consentLine can give.
    const bool answered = Prefs::getInt(kAnswered) != 0;
    const bool agreed = Prefs::getInt(kAgreed) == 1;
    return 1 + (answered ? 1 : 0) + (answered && agreed ? 1 : 0);
}

void SettingsScreen::checkStartNewGame() {
    confirmStartNewGameObj->setActive(true);
}

void SettingsScreen::confirmStartNewGame() {
    // The abandoned career stays the controller's (and the save's) until a new contract is signed.
    game->startNewGameFromScratch();
}

void SettingsScreen::cancelStartNewGame() {
    confirmStartNewGameObj->setActive(false);
}

bool SettingsScreen::onBack() {
    if (confirmStartNewGameObj->activeSelf())
        cancelStartNewGame();
    else
        pressBack();
    return true;
}

void SettingsScreen::pressBack() {
    goBack();
}

void SettingsScreen::showHints() {
    firstHints::showAgain();
    goBack();
}

void SettingsScreen::showConsent() {
    open(*consentScreen);
}

void SettingsScreen::showHowToPlay() {
    open(*howToPlayScreen);
}
