// The frame's layout rules and the drifting clouds.
#include <gtest/gtest.h>

#include "core/UITools.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "frame/FrameScreens.h"
#include "shell/frame/AppLogo.h"
#include "shell/frame/PlaceholderScreen.h"
#include "shell/frame/ScapeBackgroundScroller.h"
#include "shell/frame/StyleNode.h"
#include "shell/frame/TopAndBotBars.h"
#include "support/RenderProbe.h"
#include "support/ScreenTest.h"
#include "ui/widgets/selectors/GenericSelectorButton.h"

namespace {

// Puts screens and bars straight into the running scene, without a screen switch, so one test can
// build several in a row. The widths expected below are those of a window 540 wide.
class LayoutTest : public testkit::ScreenTest {
  protected:
    // The raw pointer stays good after removeFromParent(), because the fixture holds a reference
    // until the test ends.
    PlaceholderScreen* build(const std::string& title) {
        auto screen = PlaceholderScreen::create(title);
        running()->addChild(screen);
        kept.push_back(screen);  // a screen switch drops the scene it was in
        return screen.get();
    }
    std::vector<std::shared_ptr<engine::Node>> kept;
    // The colour is fixed, as these tests look at layout. In word, "top" or "bot" says where the
    // logo goes; "none" as scape asks for no landscape.
    std::shared_ptr<TopAndBotBars> bars(const std::string& title, const std::string& word,
                                        const std::string& scape, const std::string& header) {
        auto b = TopAndBotBars::create(title, engine::Color4B(10, 20, 30, 255), word, scape, header);
        running()->addChild(b);
        return b;
    }
};

TEST_F(LayoutTest, CloudsOnlyOnFourScreens) {
    for (const char* title : {"Home", "Unlock", "Welcome!", "New User", "Bank", "Goals", "Summary"}) {
        auto* screen = build(title);
        // Works out the expected answer from the title, so the three other titles check that no
        // clouds are made.
        const bool clouds = std::string(title) == "Home" || std::string(title) == "Unlock" ||
                            std::string(title) == "Welcome!" || std::string(title) == "New User";
        EXPECT_EQ(!screen->getScapeBG()->getClouds().empty(), clouds) << title;
        screen->removeFromParent();
    }
}

TEST_F(LayoutTest, LogoPositionAndPlaceholderHeader) {
    struct Case {
        const char* logoPos;
        bool top;
    };
    // "0" and "top" put the logo at the top; "1", "2" and the out-of-range "7" put it at the
    // bottom.
    for (const Case& c :
         {Case{"0", true}, Case{"1", false}, Case{"2", false}, Case{"top", true}, Case{"7", false}}) {
        SCOPED_TRACE(c.logoPos);
        // The style must stand before build(), which makes the bars and the header from it. Raw
        // strings spare escaping the quotes in the JSON.
        writeStyles(std::string(R"({"Goals": {"LogoPos": ")") + c.logoPos +
                    R"(", "HeaderText": "[[PLAYERNAME]]'s Goals", "CUTopText": "Hi [[PARENTNAME]]"}})");
        auto* screen = build("Goals");
        auto* bar = screen->getTopAndBot();
        EXPECT_EQ(bar->getChildByName(TopAndBotBars::kInsuranceName) != nullptr, c.top)
            << "the mark says top";
        auto* header = bar->getChildByName<engine::Label>(TopAndBotBars::kHeaderName);
        EXPECT_EQ(header != nullptr, !c.top) << "a header only with the logo at the bottom";
        if (header) {
            // With nobody signed in by this test, the name marks fall back on plain words:
            // [[PLAYERNAME]] becomes "Player" and [[PARENTNAME]] becomes "Parent".
            EXPECT_EQ(header->getString(), "Player's Goals");
        }
        // The style's CUTopText takes the place of the screen's own title "Goals", both in the
        // stored text and in the label.
        EXPECT_EQ(bar->getScene(), "Hi Parent");
        EXPECT_EQ(bar->getTitleLabel()->getString(), "Hi Parent");
        screen->removeFromParent();
    }
}

TEST_F(LayoutTest, InsuranceMarkFollowsTheInstitution) {
    auto b = bars("T", "top", "none", "Header given");
    auto* mark = b->getChildByName<engine::Sprite>(TopAndBotBars::kInsuranceName);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(b->getChildByName(TopAndBotBars::kHeaderName), nullptr)
        << "no header at the top, even when given";
    // The mark's right edge sits at 98% of the window width, 529.2 of 540, whatever the width of
    // its picture.
    EXPECT_NEAR(mark->getBoundingBox().getMaxX(), 0.98f * 540, 0.5f);
    signIn();
    // Changes the login that signIn() made. The bars are built anew afterwards, and the mark keeps
    // the same node name for this ownertype.
    SceneManager::updateCurrentLogin([](LoginData& login) { login.ownertype = "Bank"; });
    auto fdic = bars("T", "top", "none", "");
    EXPECT_NE(fdic->getChildByName(TopAndBotBars::kInsuranceName), nullptr);
}

TEST_F(LayoutTest, ContextBar) {
    auto* screen = build("Goals");
    // The icon and its ring are made here, before there is a text; the text set next is what they
    // are placed beside.
    screen->setContextBarIcon("AvatarBorderRing.png", ICON_IMAGE_FILE, ICON_RINGED);
    ASSERT_NE(screen->getContextIcon(), nullptr);
    ASSERT_NE(screen->getContextIconRing(), nullptr);
    screen->setContextBarStr("Saving for a bike");
    EXPECT_TRUE(screen->getContextLabel()->isVisible());
    EXPECT_TRUE(screen->getContextShadow()->isVisible());
    EXPECT_TRUE(screen->getContextIcon()->isVisible());
    EXPECT_LT(screen->getContextIcon()->getBoundingBox().getMaxX(),
              screen->getContextLabel()->getBoundingBox().getMinX())
        << "just left of the text";
    // A width of 0 means the label does not wrap, so a short text keeps its natural width and the
    // icon can stand right beside it.
    EXPECT_EQ(screen->getContextLabel()->getDimensions().width, 0.f);

    // Two words of 30 wide letters do not fit on one line, and the space between them gives the
    // label a place to break.
    screen->setContextBarStr(std::string(30, 'W') + " " + std::string(30, 'W'));
    EXPECT_EQ(screen->getContextLabel()->getDimensions().width, 540.f) << "wraps at the window width";
    EXPECT_LE(screen->getContextLabel()->getContentSize().width, 540.f + 0.5f);

    // An empty text hides the whole group but keeps its nodes, as the calls on them below show.
    screen->setContextBarStr("");
    EXPECT_FALSE(screen->getContextLabel()->isVisible());
    EXPECT_FALSE(screen->getContextShadow()->isVisible());
    EXPECT_FALSE(screen->getContextIcon()->isVisible());
    EXPECT_FALSE(screen->getContextIconRing()->isVisible());

    auto* frame = screen->getFrameLayer();
    // Counted just before the icon is cleared. An empty picture name takes out the icon and the
    // ring, two children, instead of hiding them.
    const size_t children = frame->getChildrenCount();
    screen->setContextBarIcon("", ICON_IMAGE_FILE, ICON_RINGED);
    EXPECT_EQ(screen->getContextIcon(), nullptr);
    EXPECT_EQ(screen->getContextIconRing(), nullptr);
    EXPECT_EQ(frame->getChildrenCount(), children - 2);
}

TEST_F(LayoutTest, TallWindowThinsTheTitleStripAndTheLogoBox) {
    struct Measure {
        float strip, logo, topBar;
    };
    // Builds fresh bars at the current window size and takes them out again. The top bar's height
    // is read in the same pass, so the shares below compare values of one window. A missing logo
    // gives -1, which fails the comparison instead of crashing.
    auto measure = [&]() {
        auto b = bars("Title", "top", "none", "");
        auto* strip = b->getChildByName(TopAndBotBars::kTitleStripName);
        auto* logo = b->getChildByName(TopAndBotBars::kLogoName);
        Measure m{strip->getContentSize().height, logo ? logo->getBoundingBox().size.height : -1.f,
                  UITools::getTopBarHeight()};
        b->removeFromParent();
        return m;
    };
    const Measure normal = measure();
    EXPECT_NEAR(normal.strip, 0.45f * normal.topBar, 0.01f);
    EXPECT_NEAR(normal.logo, 0.7f * normal.topBar, 0.01f);
    // 1080x2340 is about 2.17 times as high as wide, against 1.78 for 540x960. The strip drops
    // from 45% to 23% of the top bar and the logo from 70% to 40%.
    driver.director().setWinSize({1080, 2340});
    const Measure tall = measure();
    EXPECT_NEAR(tall.strip, 0.23f * tall.topBar, 0.01f);
    EXPECT_NEAR(tall.logo, 0.4f * tall.topBar, 0.01f);
}

TEST_F(LayoutTest, TooWideTitleShrinksToFit) {
    auto b = bars(std::string(60, 'M'), "bot", "none", "");
    // Sixty wide letters are scaled down to 95% of the window, 513 of 540. A short title is not
    // stretched to that width but keeps its scale of 1.
    EXPECT_NEAR(b->getTitleLabel()->getBoundingBox().size.width, 0.95f * 540, 0.5f);
    auto small = bars("Bank", "bot", "none", "");
    EXPECT_FLOAT_EQ(small->getTitleLabel()->getScale(), 1.f);
}

TEST_F(LayoutTest, ScreenContentDrawsAboveTheLandscapeAndTheSkyline) {
    auto* screen = build("Parent Chores");
    auto* scape = screen->getTopAndBot()->getScapeSprite();
    ASSERT_NE(scape, nullptr);
    ASSERT_TRUE(scape->getTexture()) << "the landscape picture is loaded";
    const engine::Rect land = scape->getBoundingBox();
    // The sampling loops leave out a pixel at the top and bottom edge, so a picture of almost no
    // height would give them nothing to look at.
    ASSERT_GT(land.size.height, 10.f);
    testkit::RenderProbe probe(540, 960);
    probe.render(*running());
    int landscape = 0;  // pixels the landscape changes from the bare sky
    // Taken near the top left corner, clear of the landscape, as the colour to compare with.
    const engine::Color4B sky = probe.at(5, 950);
    for (float y = land.getMinY() + 1; y < land.getMaxY() - 1; y += 4)
        for (float x = 2; x < 538; x += 8) landscape += testkit::near(probe.at(x, y), sky, 8) ? 0 : 1;
    // Without this the test could pass on an empty landscape, where there is nothing for the panel
    // to cover. The samples stand 4 apart in height and 8 in width.
    ASSERT_GT(landscape, 20) << "the landscape draws where the content will stand";

    // A content panel over the lower part of the screen, as a list or a button row, at the usual depth.
    const engine::Color4B red(255, 0, 0, 255);
    // Reaches from the top of the bottom bar to the top of the landscape, so each sample taken
    // above the bar's shadow should lie under it.
    auto content =
        engine::ColorLayer::create(red, 540, land.getMaxY() - screen->getTopAndBot()->getBotBound());
    content->setPosition(0, screen->getTopAndBot()->getBotBound());
    screen->getFrameLayer()->addChild(content, 3);
    probe.render(*running());
    int covered = 0;
    for (float y = land.getMinY() + 1; y < land.getMaxY() - 1; y += 4)
        for (float x = 2; x < 538; x += 8) {
            // The bottom bar's soft shadow falls on whatever stands on the bar.
            if (y < screen->getTopAndBot()->getBotBound() + 10)
                continue;
            ++covered;
            // The panel is opaque, so the match is exact; a landscape or skyline drawn over it
            // would tint the pixel.
            EXPECT_EQ(probe.at(x, y), red) << x << "," << y;
        }
    // Guards against the shadow rule skipping so many rows that hardly a pixel was compared.
    EXPECT_GT(covered, 20);
}

TEST_F(LayoutTest, NoScapeIsHiddenYetDefinesTheTopOfTheScape) {
    auto b = bars("T", "bot", "none", "");
    auto* scape = b->getScapeSprite();
    ASSERT_NE(scape, nullptr);
    EXPECT_FALSE(scape->isVisible());
    // The hidden sprite is still sized and placed, so code that stacks content on the landscape
    // gets a usable height above the bottom bar.
    EXPECT_NEAR(b->getTopOfScape(), scape->getBoundingBox().getMaxY(), 0.01f);
    EXPECT_GT(b->getTopOfScape(), b->getBotBound());
    b->setScapeY(-960);
    // The value sets the sprite's lower edge, not its centre.
    EXPECT_NEAR(scape->getBoundingBox().getMinY(), -960, 0.01f);
}

TEST_F(LayoutTest, AvatarOnlyInASectionAndNeverBesideMyGames) {
    struct Case {
        const char* what;
        bool parent, child;
        const char* header;
        bool avatar;
        // Left out in the rows without an avatar, where no picture is compared.
        const char* picture = "";
    };
    const Case cases[] = {
        {"outside both sections", false, false, "Pat", false},
        {"parent", true, false, "Pat", true, "AvatarParent.png"},
        {"child", false, true, "Mia", true, "Avatar1.png"},
        // A parent's screen about one child (the match) shows the child beside the child's name.
        {"parent, the child's name", true, false, "Mia", true, "Avatar1.png"},
        {"my games", false, true, "My Games", false},
        {"no header", true, false, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SceneManager::setIsParentSection(c.parent);
        SceneManager::setIsChildSection(c.child);
        // The current player is Mia with avatarid "1". A header equal to that name gives
        // "Avatar1.png" even in the parent section, while "Pat" there gives "AvatarParent.png".
        dm->apply([](DataModel& model) {
            auto player = datakit::makePlayer("3", "Mia");
            player->avatarid = "1";
            model.currentPlayer = player;
        });
        auto b = bars("T", "bot", "none", c.header);
        auto* avatar = dynamic_cast<GenericSelectorButton*>(b->getChildByName(TopAndBotBars::kAvatarName));
        EXPECT_EQ(avatar != nullptr, c.avatar);
        if (avatar) {
            EXPECT_EQ(avatar->getSelectorData().imageName, c.picture);
        }
        if (std::string(c.header) == "My Games") {
            // The games screen loses the avatar but not the header text itself.
            EXPECT_NE(b->getChildByName(TopAndBotBars::kHeaderName), nullptr);
        }
    }
}

TEST_F(LayoutTest, CloudsDriftWrapAndStop) {
    // The clouds are made at random, so several scrollers are tried and ranges are checked instead
    // of fixed values.
    for (int i = 0; i < 20; ++i) {
        auto scroller = ScapeBackgroundScroller::create(engine::Color4B(1, 2, 3, 255));
        const auto& clouds = scroller->getClouds();
        ASSERT_GE(clouds.size(), 5u);
        ASSERT_LE(clouds.size(), 15u);
        size_t beyond = 0;
        for (const auto& c : clouds) beyond += c->getPositionX() > 540;
        // The integer division gives the odd cloud to the far half: of 7 clouds, 3 start in view
        // and 4 beyond the edge.
        EXPECT_EQ(beyond, clouds.size() - clouds.size() / 2)
            << "the second half starts beyond the right edge";
        for (const auto& c : clouds) {
            const float f = ScapeBackgroundScroller::speedFactorOf(*c);
            // The speed grows with the height: a cloud at y 400 has a factor between 400 / 960 =
            // 0.417 and 800 / 960 = 0.833. The small margin allows for rounding.
            EXPECT_GE(f, std::floor(c->getPositionY()) / 960 - 1e-4f);
            EXPECT_LE(f, std::floor(2 * c->getPositionY()) / 960 + 1e-4f);
        }
    }
    auto scroller = ScapeBackgroundScroller::create(engine::Color4B(1, 2, 3, 255));
    const float design = UITools::getScaleScreen().width;
    auto cloud = scroller->getClouds().front();
    std::vector<engine::Vec2> before;
    for (const auto& c : scroller->getClouds()) before.push_back(c->getPosition());
    // No time passed means no movement, so the positions must match exactly.
    scroller->update(0.f);
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(scroller->getClouds()[i]->getPosition(), before[i]);

    // The name carries the cloud's speed factor as text; setting it by hand makes the steps below
    // predictable.
    cloud->setName("0.5000");
    // One unit to the right of the edge where a cloud wraps: a very short step stays inside it, a
    // full second goes past it.
    cloud->setPosition(-0.25f * design + 1.f, 400);
    scroller->scrollChunks(0.001f, 20.f, {cloud});
    EXPECT_GT(cloud->getPositionX(), -0.25f * design) << "just above the edge it keeps moving";
    EXPECT_LT(cloud->getPositionX(), -0.25f * design + 1.f);
    scroller->scrollChunks(1.f, 20.f, {cloud});
    // The cloud comes back at one and a half window widths, 810, so it drifts in from out of
    // sight. Its height stays, but it gets a new speed, seen in the changed name.
    EXPECT_FLOAT_EQ(cloud->getPositionX(), 1.5f * 540) << "wrapped";
    EXPECT_FLOAT_EQ(cloud->getPositionY(), 400);
    EXPECT_NE(cloud->getName(), "0.5000");

    scroller->destroyAllClouds();
    EXPECT_TRUE(scroller->getClouds().empty());
    // An update with no clouds left has to come through without touching the ones destroyed.
    scroller->update(1.f);
}

TEST_F(LayoutTest, LogoFallsBackOnTheFirstScreen) {
    // Takes the running scene away, so the logo is made as at start-up, before there is a screen
    // to take its picture from.
    driver.director().reset();
    auto logo = AppLogo::create();
    ASSERT_NE(logo->getSprite(), nullptr);
    // The logo node takes its sprite's size, so whoever places it can go by the node alone.
    EXPECT_EQ(logo->getContentSize(), logo->getSprite()->getContentSize());
    EXPECT_GT(logo->getContentSize().width, 0.f);
}

}  // namespace
