// The four forms at 540 by 960: their headers, placeholders and buttons stand on visible labels inside
// the window (the sign-up form scrolled to its top).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "api/PlayerData.h"
#include "data/DataModel.h"
#include "screens/home/EditParentScene.h"
#include "screens/home/EditPlayerScene.h"
#include "screens/home/NewPlayerScene.h"
#include "screens/home/NewUserScene.h"
#include "shell/SceneManager.h"
#include "support/RenderProbe.h"
#include "support/TestScreens.h"
#include "tests/screens/home/FormTestKit.h"

using namespace engine;

namespace {

// Shows each of the four account and profile forms and checks that the expected texts are on
// visible labels inside the 540 by 960 window. For the two player forms it also renders the scene
// and samples pixels to see that the nickname box is drawn whole. The forms that edit or add to an
// account need signIn before show, and the profile form also needs its child in both the model and
// the SceneManager. expectShown and expectWholeBox look at the current state, so they come after
// the screen is up.
class FormLayoutTest : public formkit::FormTest {
  protected:
    void SetUp() override {
        FormTest::SetUp();
        testkit::setScreenBuilder("Register", [] { return NewUserScene::scene(); });
        testkit::setScreenBuilder("Parent Edit", [] { return EditParentScene::scene(); });
        testkit::setScreenBuilder("New Player", [] { return NewPlayerScene::scene(); });
        testkit::setScreenBuilder("Edit Player", [] { return EditPlayerScene::scene(); });
    }
    // Each text is on at least one visible label, and every such label lies inside the window.
    void expectShown(const std::vector<std::string>& texts) {
        // The labels are collected once per call, so a text that appears later is not seen.
        const auto labels = visibleLabels();
        const Rect window(0, 0, 540, 960);
        for (const auto& text : texts) {
            SCOPED_TRACE(text);
            // The loop goes on after a match because a text may be on several labels, and each of
            // them has to lie inside the window.
            bool found = false;
            for (const auto& label : labels) {
                if (label.text != text)
                    continue;
                found = true;
                // One unit of slack is allowed on each edge: a label starting at -0.5 passes, one
                // starting at -2 fails.
                EXPECT_GE(label.box.getMinX(), window.getMinX() - 1);
                EXPECT_GE(label.box.getMinY(), window.getMinY() - 1);
                EXPECT_LE(label.box.getMaxX(), window.getMaxX() + 1);
                EXPECT_LE(label.box.getMaxY(), window.getMaxY() + 1);
            }
            EXPECT_TRUE(found);
        }
    }
    // The box is drawn whole: its four corners are rounded alike (each corner pixel shows what is
    // behind the box, not the box's fill) and its sides are where its box is.
    void expectWholeBox(const engine::Node& box) {
        testkit::RenderProbe probe(540, 960);
        probe.render(*running());
        const Rect r = worldBox(box);
        // Two reference colours are taken at mid height: one a tenth of the width inside the box,
        // one 3 units to its left. For a box from x = 70 to 470 these are x = 110 and x = 67.
        const Color4B fill = probe.at(r.getMinX() + 0.1f * r.size.width, r.getMidY());
        const Color4B behind = probe.at(r.getMinX() - 3, r.getMidY());
        // The later checks compare against one colour or the other, so they mean something only
        // when the two differ clearly.
        EXPECT_FALSE(testkit::near(fill, behind, 30)) << "the box is not drawn at all";
        // At 1.5 units in from both edges a pixel lies outside a rounded corner once the radius
        // exceeds about 5.1. With radius 10 it is 8.5 × 1.414 = 12 from the arc's centre, so the
        // background shows there; a square corner would show the fill.
        const float in = 1.5f;
        const Vec2 corners[] = {{r.getMinX() + in, r.getMinY() + in},
                                {r.getMaxX() - in, r.getMinY() + in},
                                {r.getMinX() + in, r.getMaxY() - in},
                                {r.getMaxX() - in, r.getMaxY() - in}};
        for (const Vec2& c : corners)
            EXPECT_FALSE(testkit::near(probe.at(c.x, c.y), fill, 30))
                << "a square corner at " << c.x << "," << c.y;
        // Each side's middle is the box's own.
        const Vec2 sides[] = {{r.getMidX(), r.getMinY() + 6},
                              {r.getMidX(), r.getMaxY() - 6},
                              {r.getMinX() + 6, r.getMidY()},
                              {r.getMaxX() - 6, r.getMidY()}};
        for (const Vec2& c : sides)
            EXPECT_FALSE(testkit::near(probe.at(c.x, c.y), behind, 30)) << "no box at " << c.x << "," << c.y;
    }
};

TEST_F(FormLayoutTest, TheSignUpFormAtItsTop) {
    ASSERT_NE(show<NewUserScene>("Register"), nullptr);
    driver.seconds(1.1);
    expectShown({"New User", "Fill in the fields below. Password must be at least 8 characters.",
                 "* Required", "Email*", "First name", "Last name", "My kids call me...", "Zip code",
                 "Password*", "Confirm password*", "Birth Date MM/DD/YYYY"});
}

TEST_F(FormLayoutTest, TheAccountEdit) {
    signIn("Pat");
    ASSERT_NE(show<EditParentScene>("Parent Edit"), nullptr);
    // Two of these texts are the signed-in account's own data, its e-mail address and the name
    // given to signIn, so the test also shows that the form is filled from the account.
    expectShown({"Edit User",
                 "Fill in the fields below to create a new account. Password must be at least 8 characters.",
                 "ann@example.com", "Current Password", "New Password", "Confirm Password", "Pat",
                 "Save Changes!"});
}

TEST_F(FormLayoutTest, TheNewPlayer) {
    signIn("Pat");
    auto* screen = show<NewPlayerScene>("New Player");
    ASSERT_NE(screen, nullptr);
    // The note is read from the scene's constant, so rewording it does not break the test, and the
    // button's caption follows the credit union flag.
    expectShown({"New Player", "Nickname*", NewPlayerScene::kNote, "* Required", "Age Range?", "Birthday?",
                 SceneManager::getIsCreditUnion() ? "Get Started!" : "Get Banking!"});
    ASSERT_NE(screen->getNicknameBox(), nullptr);
    expectWholeBox(*screen->getNicknameBox());
}

TEST_F(FormLayoutTest, TheEditPlayer) {
    signIn("Pat");
    // No age range is set, which is what puts "Not Given" on the age button; the birthday appears
    // as "March, 5".
    auto p = std::make_shared<PlayerData>();
    p->playername = "Ada";
    p->avatarid = "2";
    p->birthday = "0000-03-05";
    dm->apply([&](DataModel& m) {
        m.players = {p};
        m.currentPlayer = p;
    });
    SceneManager::setCurrentPlayer(p);
    auto* screen = show<EditPlayerScene>("Edit Player");
    ASSERT_NE(screen, nullptr);
    expectShown({"Edit Player", "Ada", EditPlayerScene::kNote, "Not Given", "March, 5", "Save Changes!"});
    ASSERT_NE(screen->getNicknameBox(), nullptr);
    expectWholeBox(*screen->getNicknameBox());
}

}  // namespace
