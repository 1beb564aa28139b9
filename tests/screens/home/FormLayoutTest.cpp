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
#include "tests/screens/home/FormTestKit.h"

using namespace engine;

namespace {

class FormLayoutTest : public formkit::FormTest {
  protected:
    void SetUp() override {
        FormTest::SetUp();
        SceneManager::setScreenBuilder("Register", [] { return NewUserScene::scene(); });
        SceneManager::setScreenBuilder("Parent Edit", [] { return EditParentScene::scene(); });
        SceneManager::setScreenBuilder("New Player", [] { return NewPlayerScene::scene(); });
        SceneManager::setScreenBuilder("Edit Player", [] { return EditPlayerScene::scene(); });
    }
    // Each text is on at least one visible label, and every such label lies inside the window.
    void expectShown(const std::vector<std::string>& texts) {
        const auto labels = visibleLabels();
        const Rect window(0, 0, 540, 960);
        for (const auto& text : texts) {
            SCOPED_TRACE(text);
            bool found = false;
            for (const auto& label : labels) {
                if (label.text != text)
                    continue;
                found = true;
                EXPECT_GE(label.box.getMinX(), window.getMinX() - 1);
                EXPECT_GE(label.box.getMinY(), window.getMinY() - 1);
                EXPECT_LE(label.box.getMaxX(), window.getMaxX() + 1);
                EXPECT_LE(label.box.getMaxY(), window.getMaxY() + 1);
            }
            EXPECT_TRUE(found);
        }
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
    expectShown({"Edit User",
                 "Fill in the fields below to create a new account. Password must be at least 8 characters.",
                 "ann@example.com", "Current Password", "New Password", "Confirm Password", "Pat",
                 "Save Changes!"});
}

TEST_F(FormLayoutTest, TheNewPlayer) {
    signIn("Pat");
    ASSERT_NE(show<NewPlayerScene>("New Player"), nullptr);
    expectShown({"New Player", "Nickname*", NewPlayerScene::kNote, "* Required", "Age Range?", "Birthday?",
                 SceneManager::getIsCreditUnion() ? "Get Started!" : "Get Banking!"});
}

TEST_F(FormLayoutTest, TheEditPlayer) {
    signIn("Pat");
    auto p = std::make_shared<PlayerData>();
    p->playername = "Ada";
    p->avatarid = "2";
    p->birthday = "0000-03-05";
    dm->apply([&](DataModel& m) {
        m.players = {p};
        m.currentPlayer = p;
    });
    SceneManager::setCurrentPlayer(p);
    ASSERT_NE(show<EditPlayerScene>("Edit Player"), nullptr);
    expectShown({"Edit Player", "Ada", EditPlayerScene::kNote, "Not Given", "March, 5", "Save Changes!"});
}

}  // namespace
