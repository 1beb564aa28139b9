// A parent links a child's savings on the bank page against the demo family service's simulated
// bank, as a new user would: the explanation, the bank's own sign-in fields, its polls, its security
// question, the account list and the confirmation, all by touches.
#include <gtest/gtest.h>

#include <memory>

#include "api/ALAccountData.h"
#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "core/GlobalConfigs.h"
#include "core/MD5.h"
#include "data/DataManager.h"
#include "engine/scene/Label.h"
#include "engine/widgets/EditBox.h"
#include "screens/parent/ParentBankScene.h"
#include "shell/SceneManager.h"
#include "support/DataManagerTestPeer.h"
#include "support/SceneTree.h"
#include "support/ScreenTest.h"
#include "support/TempFolder.h"
#include "support/TestScreens.h"
#include "tools/demo-service/DemoSeed.h"
#include "tools/demo-service/DemoService.h"
#include "ui/dialogs/ConfirmationDialog.h"
#include "ui/widgets/bank/PanelData.h"
#include "ui/widgets/bank/PanelDisplay.h"
#include "ui/widgets/buttons/ControlButtonSet.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/buttons/LabeledButton.h"
#include "ui/widgets/link/ALAccountListItem.h"
#include "ui/widgets/link/ALAccountListScroller.h"
#include "ui/widgets/link/ALLoginNode.h"
#include "ui/widgets/link/ALMFAQuestion.h"
#include "ui/widgets/link/ALNode.h"

using namespace engine;

namespace {

// Fixture that gives each test its own demo service on a temporary folder and points the global
// API settings at it, so screen requests are answered by that service.
class DemoParentBank : public testkit::ScreenTest {
  protected:
    // The base setup runs first because the lines below use the environment and data manager. The
    // service must exist before its certificate and URL can be read from it.
    void SetUp() override {
        ScreenTest::SetUp();
        demo::DemoOptions options;
        options.dataDir = folder.path();
        options.passwordIterations = 1000;  // quick sign-ins under the sanitizers
        demo = std::make_unique<demo::DemoService>(options);
        env.writeAsset("cacert.der", demo->caDer());
        GlobalConfigs::API_URL = demo->apiUrl();
        GlobalConfigs::SYNC_ENABLED = true;
        // An empty pause lets the link polls follow one another without waiting, so the bank steps
        // don't slow the test.
        DataManagerTestPeer::setLinkPollPause(*dm, [] {});
        testkit::setScreenBuilder("Parent Bank", [] { return ParentBankScene::scene(); });
    }
    // The service is destroyed last, after the base teardown, so it is still there while the
    // screen and its data are being taken down.
    void TearDown() override {
        GlobalConfigs::SYNC_ENABLED = false;
        ScreenTest::TearDown();
        demo.reset();
    }
    // One answer can lead to another request or a panel change, so settling is repeated six times
    // with 0.3 seconds between, 1.8 driven seconds in all.
    void settleAll() {
        for (int i = 0; i < 6; ++i) {
            settle();
            driver.seconds(0.3);
        }
    }
    static Vec2 origin(const Node& node) { return node.convertToWorldSpace(Vec2::zero()); }
    // The touch lands on the node's local (0, 0), so this suits only nodes whose touch area covers
    // that point.
    void tapOrigin(const Node& node) {
        EXPECT_TRUE(touch.tap(origin(node)));
        driver.frames(2);
    }
    void typeInto(EditBox& box, const std::string& text) {
        box.openKeyboard();
        keyboard.type(text);
        keyboard.close();
        driver.frames(1);
    }
    // The page's parts, read from the running scene's tree.
    std::vector<PanelDisplay*> cards() {
        // The tree is searched on each call, so call this again after a step that may rebuild the
        // cards instead of keeping old pointers.
        return testkit::findAll<PanelDisplay>(testkit::findNamed(running().get(), "childrenArea"));
    }
    LabeledButton* linkButton() { return testkit::findNamed<LabeledButton>(running().get(), "linkButton"); }
    ControlButtonSet* stepButtons() {
        return testkit::findNamed<ControlButtonSet>(running().get(), "stepButtons");
    }
    // The link panel in view.
    engine::Node* shownPanel() { return testkit::shownOutermost<ALNode>(running().get()); }
    // Dialogs that are present but not showing are skipped; the result is null when none is up.
    ConfirmationDialog* dialog(ParentBankScene& page) {
        for (const auto& c : page.getOverlayLayer()->getChildren())
            if (auto* d = dynamic_cast<ConfirmationDialog*>(c.get()); d && d->isShowing())
                return d;
        return nullptr;
    }
    // The first wait gives the dialog time to appear, the second lets its answer take effect. A
    // missing dialog fails the test but returns from this helper only.
    void confirm(ParentBankScene& page) {
        driver.seconds(0.3);
        auto* d = dialog(page);
        ASSERT_TRUE(d);
        tapOrigin(*d->getConfirmButton());
        driver.seconds(0.3);
    }

    // Declared before the service so that it is destroyed after it: the service keeps its data in
    // this folder.
    testkit::TempFolder folder{"coinwick-demo-bank"};
    std::unique_ptr<demo::DemoService> demo;
};

TEST_F(DemoParentBank, AParentLinksAChildsSavingsAtTheDemoBank) {
    const auto& parent = demo::DemoSeed::parentLogin();
    // The login action takes the MD5 of the password, not the plain text.
    dm->queueDataAction(DM_ACTION(login), {parent.email, md5(parent.password), "Droid"}, 1);
    settleAll();
    ASSERT_TRUE(DataManager::getCurrentLogin());
    dm->queueDataAction(DM_ACTION(loadPlayersForUser), {}, 1);
    settleAll();
    const auto children = dm->getAllShownPlayersForUser();
    ASSERT_FALSE(children.empty());
    // A copy, because the name is needed to find the child again after the link has changed the
    // data.
    const std::string name = children.front()->playername;

    auto* page = show<ParentBankScene>("Parent Bank");
    ASSERT_TRUE(page);
    settleAll();
    PanelDisplay* card = nullptr;
    for (const auto& c : cards())
        if (c->getName() == name)
            card = c;
    ASSERT_TRUE(card);
    // The card is picked by a direct call; the steps after it go through touches and the keyboard.
    page->selectPlayer(card);
    settleAll();
    ASSERT_TRUE(linkButton()->getButtonEnabled()) << "the bank's sign-in fields loaded";
    tapOrigin(*linkButton());
    confirm(*page);  // "What is it?" -> "Continue"

    auto* form = testkit::findFirst<ALLoginNode>(running().get());
    // The form could be in the tree without being in view, so it is compared with the panel shown.
    ASSERT_EQ(shownPanel(), form);
    ASSERT_EQ(form->getEditBoxes().size(), 2u);
    typeInto(*form->getEditBoxes()[0], demo::DemoSeed::bankUser());
    typeInto(*form->getEditBoxes()[1], demo::DemoSeed::bankPassword());
    tapOrigin(*stepButtons()->getButtonByLabel("Next"));
    settleAll();

    // The cast gives null if a different panel is in view, which the next check reports.
    auto* question = dynamic_cast<ALMFAQuestion*>(shownPanel());
    ASSERT_TRUE(question) << "the bank asks its security question after its polls";
    ASSERT_EQ(question->getEditBoxes().size(), 1u);
    EXPECT_EQ(question->getResponses()[0].label, "What was the name of your first pet?");
    typeInto(*question->getEditBoxes()[0], demo::DemoSeed::bankAnswer());
    tapOrigin(*stepButtons()->getButtonByLabel("Next"));
    settleAll();

    auto* list = dynamic_cast<ALAccountListScroller*>(shownPanel());
    ASSERT_TRUE(list);
    ASSERT_FALSE(list->getRows().empty());
    tapOrigin(*list->getRows()[0]);
    // Read after the row is tapped, since the selection comes from that touch, and copied before
    // "Sync" moves the page on.
    const std::string account = list->getSelectedData()->name;
    tapOrigin(*stepButtons()->getButtonByLabel("Sync"));
    confirm(*page);  // "Link <name>'s account" -> "Yes"
    settleAll();

    EXPECT_TRUE(testkit::findNamed(running().get(), "childrenArea")->isVisible());
    // The link is checked twice: here in the stored player data, then below in what the child's
    // card displays.
    EXPECT_EQ(dm->getPlayerDataByName(name)->syncname, account);
    // The cards are read afresh after linking. If none has the child's name the list is empty, and
    // the size check stops the test before index 2 is used.
    const auto panels = [&] {
        for (const auto& c : cards())
            if (c->getName() == name)
                return c->getPanelData();
        return std::vector<PanelData>{};
    }();
    ASSERT_EQ(panels.size(), 3u);
    EXPECT_EQ(panels[2].header, "Linked Account");
    EXPECT_EQ(panels[2].value, account);
}

}  // namespace
