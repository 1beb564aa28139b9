// The text panels: help, credits, agreements and the notice with its link.
#include <gtest/gtest.h>

#include "core/GlobalConfigs.h"
#include "data/DataManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/widgets/MenuItemLabel.h"
#include "shell/SceneManager.h"
#include "support/PanelTest.h"
#include "ui/overlays/panels/AgreementsOverlayBox.h"
#include "ui/overlays/panels/CreditsOverlayBox.h"
#include "ui/overlays/panels/HelpTipOverlayBox.h"
#include "ui/overlays/panels/URLOverlayBox.h"
#include "ui/widgets/buttons/GenericButton.h"

namespace {

using engine::Node;
using engine::Vec2;

Vec2 centre(const Node& child) {
    return child.getParent()->convertToWorldSpace(child.getPosition());
}

class InfoPanelsTest : public testkit::PanelTest {
  protected:
    void TearDown() override {
        GlobalConfigs::restoreDefaults();
        SceneManager::resetForTests();
        DataManager::setInstance(nullptr);
        PanelTest::TearDown();
    }
    template <class Panel>
    std::shared_ptr<Panel> opened(std::shared_ptr<Panel> panel) {
        place(panel);
        panel->slideOut();
        settle();
        return panel;
    }
};

// --- Help ---------------------------------------------------------------------------------------------

TEST_F(InfoPanelsTest, HelpWithSixEntriesAndAMissingIcon) {
    ASSERT_TRUE(
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("NavigationAndBGSpriteSheet.plist"));
    const std::vector<TipEntry> entries = {
        {"Welcome to the app.", "None"},           {"Your bank.", "HomeButtonUnselected.png"},
        {"Your chores.", "NoSuchIcon.png"},        {"Your goals.", "HomeButtonUnselected.png"},
        {"Your games.", "HomeButtonSelected.png"}, {"Ask a parent.", "None"},
    };
    auto p = opened(HelpTipOverlayBox::create(kSize, entries, "Watch the video",
                                              "https://videos.example.org/intro", {0, 144, 170}));
    const float w = kSize.width, h = kSize.height;
    const float b = 0.85f * 0.03f * h;
    EXPECT_FLOAT_EQ(p->getTextSize(), b);
    EXPECT_FLOAT_EQ(p->getHeading()->getFontSize(), 1.15f * b);
    ASSERT_EQ(p->getEntryLabels().size(), 6u);
    ASSERT_EQ(p->getEntryIcons().size(), 3u);  // the missing frame is laid out as no icon
    const bool withIcon[] = {false, true, false, true, true, false};
    for (size_t i = 0; i < 6; ++i) {
        auto& label = *p->getEntryLabels()[i];
        EXPECT_FLOAT_EQ(label.getFontSize(), b) << i;
        EXPECT_FLOAT_EQ(label.getPositionX(), withIcon[i] ? 0.05f * h : 0.f) << i;
        EXPECT_FLOAT_EQ(label.getDimensions().width, withIcon[i] ? 0.85f * w - 0.1f * h : 0.85f * w) << i;
    }
    for (const auto& icon : p->getEntryIcons()) {
        EXPECT_NEAR(icon->getBoundingBox().size.height, 0.1f * h, 0.01);
    }
    EXPECT_EQ(p->getTipEntries().size(), 6u);

    // Both link items open the address.
    ASSERT_NE(p->getLinkMenu(), nullptr);
    for (const auto& item : p->getLinkMenu()->getChildren()) {
        EXPECT_TRUE(touch.tap(centre(*item)));
    }
    EXPECT_EQ(browser->opened(), (std::vector<std::string>(2, "https://videos.example.org/intro")));

    // The top strip closes it; so it does while sliding too, but the tap changes nothing.
    EXPECT_TRUE(touch.tap(onOpen(0, 0.47f)));
    EXPECT_TRUE(p->getIsSliding());
    settle();
    EXPECT_FALSE(p->getIsOut());
}

TEST_F(InfoPanelsTest, HelpLinkPlacementAndAbsence) {
    auto p =
        place(HelpTipOverlayBox::create(kSize, {}, "Watch", "https://videos.example.org/", {0, 144, 170}));
    const float b = 0.03f * kSize.height;
    ASSERT_NE(p->getLinkMenu(), nullptr);
    EXPECT_FLOAT_EQ(p->getLinkMenu()->getPositionY(), 0.35f * kSize.height - 2.55f * b);
    for (const auto& [caption, address] :
         std::vector<std::pair<std::string, std::string>>{{"", "https://x.example.org/"}, {"Watch", ""}}) {
        auto q = place(HelpTipOverlayBox::create(kSize, {{"One", "None"}}, caption, address, {0, 144, 170}));
        EXPECT_EQ(q->getLinkMenu(), nullptr);
    }
}

// --- Credits ------------------------------------------------------------------------------------------

TEST_F(InfoPanelsTest, CreditsShowTheAssetTextsAndTheVersion) {
    auto p = opened(CreditsOverlayBox::create(kSize));
    EXPECT_EQ(p->getVersionLabel()->getString(), "Version: 4.2.6");
    const std::string credit = p->getCreditLabel()->getString();
    EXPECT_EQ(std::count(credit.begin(), credit.end(), '\n'), 3);  // four lines
    EXPECT_FALSE(p->getDeveloperLabel()->getString().empty());
    EXPECT_NEAR(p->getCreditLabel()->getPositionY(), 0.18f * kSize.height, 0.01);
    EXPECT_NEAR(p->getDeveloperLabel()->getPositionY(), -0.16f * kSize.height, 0.01);
    EXPECT_TRUE(touch.tap(onOpen(0, 0.47f)));
    settle();
    EXPECT_FALSE(p->getIsOut());
}

// --- Agreements ---------------------------------------------------------------------------------------

TEST_F(InfoPanelsTest, AgreementAddressesOnTheDocumentHost) {
    const struct {
        std::map<std::string, std::string> settings;
        std::string host;
    } cases[] = {
        {{}, "https://app.coinwick.com"},
        {{{"server_url", "https://service.example.org/base/"}}, "https://service.example.org"},
        {{{"docs_url", "https://docs.example.org/"}}, "https://docs.example.org"},
        {{{"docs_url", "https://docs.example.org"}, {"owner_id", "12"}}, "https://docs.example.org"},
    };
    for (const auto& c : cases) {
        GlobalConfigs::restoreDefaults();
        GlobalConfigs::apply(c.settings);
        SCOPED_TRACE(c.host);
        EXPECT_EQ(AgreementsOverlayBox::termsAddress(),
                  c.host + "/docs/Terms/?cu=true&owid=" + GlobalConfigs::OWNER_ID);
        EXPECT_EQ(AgreementsOverlayBox::privacyAddress(),
                  c.host + "/docs/Privacy/?cu=true&owid=" + GlobalConfigs::OWNER_ID);
    }
    GlobalConfigs::restoreDefaults();
    EXPECT_EQ(AgreementsOverlayBox::termsAddress(), "https://app.coinwick.com/docs/Terms/?cu=true&owid=79");
}

TEST_F(InfoPanelsTest, AgreementLinksTakeTheReleasePoint) {
    int fired = 0;
    auto under = GenericButton::create("Under", {0, 120, 70}, [&](Node*) { ++fired; });
    under->setButtonSize({200, 80});
    under->setPosition(onOpen(0, -0.4f));
    scene->addChild(under, 0);

    auto p = place(AgreementsOverlayBox::create(kSize));
    auto* terms = p->getTermsLabel();
    auto* privacy = p->getPrivacyLabel();
    EXPECT_NEAR(terms->getContentSize().width, 0.9f * kSize.width, 1);
    EXPECT_NEAR(terms->getContentSize().height, 0.2f * kSize.height, 1);
    EXPECT_FALSE(touch.begin(onOpen(0, 0.01f)));  // closed: takes nothing at all
    touch.end();
    p->slideOut();
    settle();

    // A press on one link released on the other opens the other.
    EXPECT_TRUE(touch.begin(centre(*terms)));
    touch.end(centre(*privacy));
    // The whole text box is the link, not only the words.
    EXPECT_TRUE(touch.tap(
        p->convertToWorldSpace(terms->getPosition() + Vec2(0.44f * kSize.width, 0.09f * kSize.height))));
    // Released outside both: nothing.
    EXPECT_TRUE(touch.begin(centre(*terms)));
    touch.end(onOpen(0, -0.4f));
    EXPECT_EQ(browser->opened(), (std::vector<std::string>{AgreementsOverlayBox::privacyAddress(),
                                                           AgreementsOverlayBox::termsAddress()}));

    // A tap on the panel outside the links and the strip is taken and does nothing.
    EXPECT_TRUE(touch.tap(under->getPosition()));
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(browser->opened().size(), 2u);

    EXPECT_TRUE(touch.tap(onOpen(0, 0.47f)));
    settle();
    EXPECT_FALSE(p->getIsOut());
    touch.tap(under->getPosition());
    EXPECT_EQ(fired, 1);
}

// --- Notice -------------------------------------------------------------------------------------------

TEST_F(InfoPanelsTest, NoticeLinkWaitsForTheBusyIndicator) {
    SceneManager::noteSceneRunning(true);
    auto p =
        opened(URLOverlayBox::create(kSize, "Something changed.", "Read more", "https://news.example.org/1"));
    EXPECT_EQ(p->getText(), "Something changed.");
    p->setURLText("Read all");
    EXPECT_EQ(static_cast<engine::Label*>(p->getLink()->getLabel())->getString(), "Read all");
    EXPECT_TRUE(touch.tap(onOpen(0, 0.47f)));  // swallowed, but there is no top strip: it stays open
    EXPECT_FALSE(p->getIsSliding());

    ASSERT_TRUE(touch.tap(centre(*p->getLink())));
    EXPECT_NE(scene->getChildByName(SceneManager::kThinkerWheelName), nullptr);
    driver.seconds(0.45);
    EXPECT_TRUE(browser->opened().empty());
    driver.seconds(0.1);
    EXPECT_EQ(browser->opened(), std::vector<std::string>{"https://news.example.org/1"});
}

}  // namespace
