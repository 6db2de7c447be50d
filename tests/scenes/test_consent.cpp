// The consent scene and the ads test scene as built: their links, the notice, the privacy page.
#include "ads/AdSettings.h"
#include "ads/GDPR.h"
#include "engine/Driver.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Wiring.h"
#include "scenes/AdScenes.h"
#include "scenes/Scenes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>

namespace {
// Opens the consent scene or the ads test scene in a Driver and inspects it as built. SetUp only
// registers the scenes, so a test has to call open() before it uses d. One test walks the links of
// all components in both scenes; the others read the notice and tap the privacy link, whose
// address is read back from Platform.
class ConsentScene : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/pl_consent_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        Log::setEcho(false);
        registerGameScenes();
    }
    void TearDown() override {
        // The Driver was given this directory, so it goes before the directory is removed.
        d.reset();
        std::filesystem::remove_all(dir);
    }
    void open(const char* scene) {
        d = std::make_unique<Driver>(dir, 1, scene);
        d->start();
    }
    std::string dir;
    std::unique_ptr<Driver> d;
};

TEST_F(ConsentScene, EveryLinkOfTheAdScenesIsSetToTheObjectItNames) {
    for (const char* scene : {kConsentScene, kAdsTestScene}) {
        open(scene);
        d->scene()->root().visit([&](GameObject& o) {
            for (const auto& c : o.components()) {
                // A fresh Wiring for each component, so that a link found wanting is reported
                // under the object that owns it.
                Wiring w;
                c->wire(w);
                for (const auto& wire : w.wires) {
                    const std::string where =
                        std::string(scene) + ": " + Driver::pathOf(o) + " ." + wire.name;
                    // Has to come before the name check, which reads through target. A failure
                    // leaves only the lambda: the rest of this object is skipped and the walk goes
                    // on with the next one.
                    ASSERT_NE(wire.target, nullptr) << where << " is not set";
                    EXPECT_TRUE(Wiring::namesMatch(wire.name, wire.target->name)) << where;
                }
            }
        });
        // open() builds the new Driver before the assignment lets go of the old one. Without this
        // reset, both would exist for a moment over the same directory.
        d.reset();
    }
}

TEST_F(ConsentScene, TheNoticeIsOneParagraphHeadedByTheAppsName) {
    open(kConsentScene);
    const std::string notice = d->text("GDPR/mainText");
    // A search backwards from position 0 can only match at the very start, so this tests a prefix.
    EXPECT_EQ(notice.rfind("Pitchlife ", 0), 0u) << notice;
    EXPECT_EQ(notice.find('\n'), std::string::npos);
    EXPECT_EQ(notice, d->find("GDPR")->getComponent<GDPR>()->notice());
    std::string lower = notice;
    // Lower case lets a phrase match at the head of a sentence too. The unsigned char matters
    // because tolower is undefined for negative values other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (const char* point : {"personalise", "partners", "device identifiers", "location data", "demographic",
                              "interest data", "more relevant", "learn more", "over the age of 16"})
        EXPECT_NE(lower.find(point), std::string::npos) << point;
    // Every button of the notice and of each answer is there to be tapped.
    for (const char* path : {"GDPR/mainPanel/onYesClick", "GDPR/mainPanel/onNoClick",
                             "GDPR/mainPanel/onPLClick", "GDPR/mainPanel/onCloseClick"})
        EXPECT_TRUE(d->visible(path)) << path;
    // Looked up but not asked to be visible: these buttons belong to the panels of the two
    // answers, and no answer has been given.
    EXPECT_NE(d->find("GDPR/yesPanel/onCloseClick"), nullptr);
    EXPECT_NE(d->find("GDPR/noPanel/onCloseClick"), nullptr);
}

TEST_F(ConsentScene, ThePrivacyPageIsTheBuildsAddressAndOnlyRecordedHere) {
    open(kConsentScene);
    std::string why;
    ASSERT_TRUE(d->tap("GDPR/onPLClick", &why)) << why;
    EXPECT_EQ(Platform::lastOpenedURL(), AdSettings::privacyPolicyURL());
    // The build's https address, or the game's own page.
    const std::string& url = AdSettings::privacyPolicyURL();
    EXPECT_TRUE(url.rfind("https://", 0) == 0 || Platform::isOwnPage(url)) << url;
    EXPECT_TRUE(d->visible("GDPR/mainPanel")) << "reading the policy answers nothing";
}
} // namespace
