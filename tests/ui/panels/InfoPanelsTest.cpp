// The text panels: help, credits, agreements and the notice with its link.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>

#include "core/GlobalConfigs.h"
#include "data/DataManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/widgets/MenuItemLabel.h"
#include "engine/widgets/ScrollView.h"
#include "shell/SceneManager.h"
#include "support/CheckoutDirs.h"
#include "support/DataManagerTestPeer.h"
#include "support/PanelTest.h"
#include "support/SceneManagerTestPeer.h"
#include "ui/overlays/panels/AgreementsOverlayBox.h"
#include "ui/overlays/panels/CreditsOverlayBox.h"
#include "ui/overlays/panels/HelpTipOverlayBox.h"
#include "ui/overlays/panels/URLOverlayBox.h"
#include "ui/widgets/buttons/GenericButton.h"

namespace {

using engine::Node;
using engine::Vec2;

// Converts the child's position from its parent's space to world space, where taps are given. The
// child must have a parent, and the result is its middle only when its anchor point is in the
// middle.
Vec2 centre(const Node& child) {
    return child.getParent()->convertToWorldSpace(child.getPosition());
}

class InfoPanelsTest : public testkit::PanelTest {
  protected:
    // The tests change process-wide settings, and these would otherwise carry over into whichever
    // test runs next. They are put back before the base fixture is torn down.
    void TearDown() override {
        GlobalConfigs::restoreDefaults();
        SceneManagerTestPeer::reset();
        DataManagerTestPeer::install(nullptr);
        PanelTest::TearDown();
    }
    // Places the panel, opens it and lets the slide finish, so the caller can tap its contents at
    // their final positions. The panel must not be null, as it is dereferenced at once.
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
    // The sheet has to be loaded before the panel is created, because the entries name their icons
    // by sprite frame.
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
    // With six entries the text shrinks to 0.85 of the usual 0.03 h. The panel without entries in
    // the next test keeps the full 0.03 h.
    const float b = 0.85f * 0.03f * h;
    EXPECT_FLOAT_EQ(p->getTextSize(), b);
    EXPECT_FLOAT_EQ(p->getHeading()->getFontSize(), 1.15f * b);
    ASSERT_EQ(p->getEntryLabels().size(), 6u);
    ASSERT_EQ(p->getEntryIcons().size(), 3u);  // the missing frame is laid out as no icon
    // Entry 2 names an icon that does not exist and is expected to look like the "None" entries,
    // which leaves three icons for six labels.
    const bool withIcon[] = {false, true, false, true, true, false};
    for (size_t i = 0; i < 6; ++i) {
        auto& label = *p->getEntryLabels()[i];
        EXPECT_FLOAT_EQ(label.getFontSize(), b) << i;
        // An icon takes 0.1 h from the left of the text. The label gets narrower by that amount
        // and its middle moves right by half of it, so its right edge stays at 0.425 w with or
        // without an icon.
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
    // One opening per menu item: the expected vector holds the address twice, so a third item or a
    // dead one would fail here.
    EXPECT_EQ(browser->opened(), (std::vector<std::string>(2, "https://videos.example.org/intro")));

    // The top strip closes it; so it does while sliding too, but the tap changes nothing.
    EXPECT_TRUE(touch.tap(onOpen(0, 0.47f)));
    // Closing begins within the tap itself, before another frame has run.
    EXPECT_TRUE(p->getIsSliding());
    settle();
    EXPECT_FALSE(p->getIsOut());
}

TEST_F(InfoPanelsTest, HelpLinkPlacementAndAbsence) {
    auto p =
        place(HelpTipOverlayBox::create(kSize, {}, "Watch", "https://videos.example.org/", {0, 144, 170}));
    const float b = 0.03f * kSize.height;
    ASSERT_NE(p->getLinkMenu(), nullptr);
    // The offset works out as 0.35 h - 2.55 * 0.03 h = 0.2735 h above the panel's middle.
    EXPECT_FLOAT_EQ(p->getLinkMenu()->getPositionY(), 0.35f * kSize.height - 2.55f * b);
    // The link needs both a caption and an address; with either one empty no menu is made at all,
    // so getLinkMenu returns null.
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
    EXPECT_EQ(credit, CreditsOverlayBox::creditText("Credit"));
    EXPECT_FALSE(p->getDeveloperLabel()->getString().empty());
    // The credit box is centred where the credit line stands, 0.18 h above the panel's middle.
    auto* view = p->getCreditView();
    ASSERT_NE(view, nullptr);
    // The scroll view is positioned by its lower edge, so half its height is added to get the
    // middle.
    EXPECT_NEAR(view->getPositionY() + 0.5f * view->getContentSize().height, 0.18f * kSize.height, 0.01);
    EXPECT_NEAR(p->getDeveloperLabel()->getPositionY(), -0.16f * kSize.height, 0.01);
    EXPECT_TRUE(touch.tap(onOpen(0, 0.47f)));
    settle();
    EXPECT_FALSE(p->getIsOut());
}

// The credits are longer than their box: they open at their first line and a drag upwards brings the
// later lines into the box; nothing of them is drawn outside it.
TEST_F(InfoPanelsTest, TheCreditsScrollInTheirBox) {
    auto p = opened(CreditsOverlayBox::create(kSize));
    auto* view = p->getCreditView();
    ASSERT_NE(view, nullptr);
    // The drag below proves something only if there is plenty of text left to scroll to, hence the
    // demand for more than twice the height of the box.
    ASSERT_GT(p->getCreditLabel()->getContentSize().height, 2 * view->getContentSize().height);
    // The container's position at opening, with the first line in view. Scrolling to later lines
    // moves the container up, so its y grows.
    const float top = view->getInnerContainer()->getPositionY();
    const Vec2 middle = view->convertToWorldSpace(
        Vec2(0.5f * view->getContentSize().width, 0.5f * view->getContentSize().height));
    ASSERT_TRUE(touch.begin(middle));
    touch.drag(middle + Vec2(0, 0.2f * kSize.height), 8, &driver);
    touch.end();
    driver.seconds(1.0);
    // Half of the dragged 0.2 h is enough to pass, which leaves room for the distance a scroll
    // view may use up before it starts to follow the finger.
    EXPECT_GT(view->getInnerContainer()->getPositionY(), top + 0.1f * kSize.height);
    // The drag belongs to the scroll view and must not count as a tap that closes the panel.
    EXPECT_TRUE(p->getIsOut());
}

// Every typeface file the build draws with (the font map's faces and fallback, the art's caption and
// emoji fonts) and every sound the build writes (one WAV per entry of the sound list) is named in the
// credits, so a new one cannot ship uncredited.
TEST_F(InfoPanelsTest, TheCreditsNameEveryFontAndSoundOfTheBuild) {
    // Reads the lists from the source tree's assets. A missing or malformed file makes parse
    // throw, which fails the test rather than leaving a list empty.
    auto read = [](const std::string& file) {
        std::ifstream in(testkit::sourceDir() + "/assets/" + file);
        return nlohmann::json::parse(in);
    };
    const std::string credit = CreditsOverlayBox::creditText("Credit");
    // The credits are searched for bare file names, so directories are cut off; the set then
    // merges a font that is named in several places.
    auto base = [](const std::string& path) { return std::filesystem::path(path).filename().string(); };
    std::set<std::string> fonts;
    const auto fontMap = read("fonts.json");
    fonts.insert(base(fontMap.at("fallback").get<std::string>()));
    for (const auto& [name, file] : fontMap.at("fonts").items()) fonts.insert(base(file.get<std::string>()));
    // In "metrics" the file is the key, whereas in "fonts" above it is the value.
    for (const auto& [file, metrics] : fontMap.at("metrics").items()) fonts.insert(base(file));
    const auto style = read("art.json").at("style");
    fonts.insert(base(style.at("captionFont").get<std::string>()));
    fonts.insert(base(style.at("emojiFont").get<std::string>()));
    // A lower bound on the number of names keeps the loop below from passing merely because the
    // font map was read as nearly empty. The count of sounds further down is checked for the same
    // reason.
    EXPECT_GE(fonts.size(), 9u);
    for (const std::string& f : fonts)
        EXPECT_NE(credit.find(f), std::string::npos) << f << " is not credited";
    size_t sounds = 0;
    const auto soundList = read("sounds.json");
    for (const char* list : {"effects", "music"})
        for (const auto& entry : soundList.at(list)) {
            const std::string name = entry.at("name").get<std::string>();
            // The list may give another extension than the built file has: "menuclickv3.mp3" is
            // looked up as "menuclickv3.wav". A name without a dot keeps its whole text, as rfind
            // then returns npos.
            const std::string wav = name.substr(0, name.rfind('.')) + ".wav";
            EXPECT_NE(credit.find(wav), std::string::npos) << wav << " is not credited";
            ++sounds;
        }
    EXPECT_GT(sounds, 50u);
    for (const char* library : {"eSpeak NG", "FFmpeg", "SDL2", "libcurl", "OpenSSL", "SQLite", "FreeType"})
        EXPECT_NE(credit.find(library), std::string::npos) << library;
    EXPECT_EQ(credit.find("example."), std::string::npos) << "placeholder text";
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
        // Settings are applied on top of what is there, so each case starts from the defaults;
        // otherwise the docs_url of one case could decide the next.
        GlobalConfigs::restoreDefaults();
        GlobalConfigs::apply(c.settings);
        SCOPED_TRACE(c.host);
        EXPECT_EQ(AgreementsOverlayBox::termsAddress(),
                  c.host + "/docs/Terms/?cu=true&owid=" + GlobalConfigs::OWNER_ID);
        EXPECT_EQ(AgreementsOverlayBox::privacyAddress(),
                  c.host + "/docs/Privacy/?cu=true&owid=" + GlobalConfigs::OWNER_ID);
    }
    GlobalConfigs::restoreDefaults();
    // The checks above build their expectation from OWNER_ID itself. This one spells the default
    // address out in full, so a changed default shows up.
    EXPECT_EQ(AgreementsOverlayBox::termsAddress(), "https://app.coinwick.com/docs/Terms/?cu=true&owid=79");
}

TEST_F(InfoPanelsTest, AgreementLinksTakeTheReleasePoint) {
    int fired = 0;
    auto under = GenericButton::create("Under", {0, 120, 70}, [&](Node*) { ++fired; });
    under->setButtonSize({200, 80});
    // Placed where the lower part of the open panel will lie, clear of both links, so that it
    // shows whether a tap gets through the panel.
    under->setPosition(onOpen(0, -0.4f));
    scene->addChild(under, 0);

    auto p = place(AgreementsOverlayBox::create(kSize));
    auto* terms = p->getTermsLabel();
    auto* privacy = p->getPrivacyLabel();
    // The link area is 0.9 w by 0.2 h, reaching 0.45 w and 0.1 h from its middle. The later tap at
    // 0.44 w and 0.09 h therefore lands just inside a corner.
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
    // Privacy comes first because the press that began on the terms was released on it; the terms
    // come from the corner tap. The third press, released outside, adds nothing.
    EXPECT_EQ(browser->opened(), (std::vector<std::string>{AgreementsOverlayBox::privacyAddress(),
                                                           AgreementsOverlayBox::termsAddress()}));

    // A tap on the panel outside the links and the strip is taken and does nothing.
    EXPECT_TRUE(touch.tap(under->getPosition()));
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(browser->opened().size(), 2u);

    EXPECT_TRUE(touch.tap(onOpen(0, 0.47f)));
    settle();
    EXPECT_FALSE(p->getIsOut());
    // The same tap reaches the button once the panel is down, which proves that the earlier zero
    // was due to the panel and not to a misplaced button.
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
    // The indicator is looked up in the scene, not in the panel, and is there as soon as the tap
    // is over.
    EXPECT_NE(scene->getChildByName(SceneManager::kThinkerWheelName), nullptr);
    // The checks at 0.45 s and 0.55 s bracket the moment when the address is handed to the
    // browser.
    driver.seconds(0.45);
    EXPECT_TRUE(browser->opened().empty());
    driver.seconds(0.1);
    EXPECT_EQ(browser->opened(), std::vector<std::string>{"https://news.example.org/1"});
}

}  // namespace
