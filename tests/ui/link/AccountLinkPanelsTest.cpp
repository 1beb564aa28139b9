// The account-link wizard's step panels: their sizes, the bank sign-in form, the answer and choice
// panels, the account list, the canned challenges and the bank-wait pop-up.
#include <gtest/gtest.h>

#include <set>

#include "api/ALAccountData.h"
#include "api/ALCredentialData.h"
#include "api/ALMFAData.h"
#include "data/DataManager.h"
#include "data/DataModel.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/widgets/EditBox.h"
#include "shell/SceneManager.h"
#include "support/ScreenTest.h"
#include "ui/dialogs/BankThinkerPUB.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/buttons/LabeledImageButton.h"
#include "ui/widgets/link/ALAccountListItem.h"
#include "ui/widgets/link/ALAccountListScroller.h"
#include "ui/widgets/link/ALAccountsContinue.h"
#include "ui/widgets/link/ALLoginNode.h"
#include "ui/widgets/link/ALMFAChoice.h"
#include "ui/widgets/link/ALMFAImageChoice.h"
#include "ui/widgets/link/ALMFAImageData.h"
#include "ui/widgets/link/ALMFAQuestion.h"
#include "ui/widgets/link/ALTestData.h"

using namespace engine;

namespace {

std::shared_ptr<ALCredentialData> field(const std::string& guid, const std::string& label,
                                        const std::string& type) {
    auto f = std::make_shared<ALCredentialData>();
    f->guid = guid;
    f->label = label;
    f->type = type;
    return f;
}

std::shared_ptr<ALAccountData> account(const std::string& id, const std::string& name,
                                       const std::string& number, const std::string& type = "savings") {
    auto a = std::make_shared<ALAccountData>();
    a->id = id;
    a->name = name;
    a->number = number;
    a->type = type;
    a->balance = "12.50";
    return a;
}

class LinkPanels : public testkit::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        signIn("Pat");
        root = Node::create();
        running()->addChild(root);
    }
    template <class Panel>
    Panel* add(const std::shared_ptr<Panel>& panel) {
        root->addChild(panel);
        return panel.get();
    }
    // Types into a box as the keyboard does and ends the edit.
    void typeInto(EditBox& box, const std::string& text) {
        box.setText("");
        box.openKeyboard();
        keyboard.type(text);
        keyboard.close();
        driver.frames(1);
    }
    std::shared_ptr<Node> root;
    int reports = 0;
    ALNode::Callback counter() {
        return [this](Node*) { ++reports; };
    }
};

TEST_F(LinkPanels, SizesFollowThePanel) {
    struct Case {
        Size panel;
        float font;
        Size editBox;
    };
    const Case cases[] = {{{1000, 600}, 30, {800, 90}}, {{0, 0}, 0, {0, 0}}, {{540, 700}, 35, {432, 105}}};
    for (const auto& c : cases) {
        auto node = ALNode::create(c.panel);
        ASSERT_TRUE(node);
        EXPECT_FLOAT_EQ(node->getFontSize(), c.font);
        EXPECT_FLOAT_EQ(node->getEBSize().width, c.editBox.width);
        EXPECT_FLOAT_EQ(node->getEBSize().height, c.editBox.height);
    }

    // Three questions in a panel 600 high: (30 + 180) x 5.
    auto questions = ALMFAQuestion::create(
        {500, 600}, {{"a", "One?", ""}, {"b", "Two?", ""}, {"c", "Three?", ""}}, counter());
    EXPECT_FLOAT_EQ(questions->getContentNode()->getContentSize().height, 1050.f);
    // One question: raised to the visible height.
    auto one = ALMFAQuestion::create({500, 600}, {{"a", "One?", ""}}, counter());
    EXPECT_FLOAT_EQ(one->getContentNode()->getContentSize().height,
                    std::max(3 * (30.f + 180.f), one->getRuleBottom()));

    // Four accounts: rows 0.26 and gaps 0.05 of the visible height, content 5.5 steps.
    auto list = ALAccountListScroller::create(
        {500, 700},
        {account("1", "A", "1"), account("2", "B", "2"), account("3", "C", "3"), account("4", "D", "4")},
        counter(), counter());
    const float visible = list->getRuleBottom();
    EXPECT_NEAR(list->getScrollView()->getInnerContainerSize().height, (0.05f + 0.26f) * visible * 5.5f,
                0.01f);
    EXPECT_NEAR(list->getRows()[0]->getContentSize().height, 0.26f * visible, 0.01f);
}

TEST_F(LinkPanels, TheSignInFormMasksEveryFieldAndHandsOverPairsInGuidOrder) {
    dm->apply([](DataModel& m) {
        m.credentials = {field("g2", "user name", "LOGIN"), field("g1", "Password", "password")};
    });
    auto* form = add(ALLoginNode::create({540, 600}, counter()));
    ASSERT_EQ(form->getEditBoxes().size(), 2u);
    const auto& boxes = form->getEditBoxes();
    EXPECT_EQ(boxes[0]->getName(), "g2");
    EXPECT_EQ(boxes[0]->getPlaceHolder(), "User name") << "the label's first letter in upper case";
    for (const auto& box : boxes) EXPECT_EQ(box->getInputFlag(), EditBox::InputFlag::PASSWORD);
    EXPECT_EQ(form->getTitleLabel()->getString(),
              "Enter your Ostrander Federal Credit Union online banking credentials");

    typeInto(*boxes[0], "ann");
    EXPECT_EQ(reports, 0) << "one field still empty";
    typeInto(*boxes[1], "p&ss=%w");
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(form->getParamsAsVec(), (std::vector<std::string>{"g1", "p&ss=%w", "g2", "ann"}));
    typeInto(*boxes[0], "");
    EXPECT_EQ(reports, 1) << "a cleared field breaks the completion";
    EXPECT_EQ(form->getParams().at("g2"), "");

    // Rebuilt for another attempt: nothing typed before survives.
    typeInto(*boxes[0], "ann");
    form->updateView();
    EXPECT_EQ(form->getParamsAsVec(), (std::vector<std::string>{"g1", "", "g2", ""}));
    for (const auto& box : form->getEditBoxes()) EXPECT_EQ(box->getText(), "");
}

TEST_F(LinkPanels, AnswerPanelsReportOnceEveryQuestionIsAnsweredAndKeepEarlierAnswers) {
    auto* panel = add(ALMFAQuestion::create(
        {540, 600}, {{"a", "One?", ""}, {"b", "Two?", ""}, {"c", "Three?", ""}}, counter()));
    const auto& boxes = panel->getEditBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    for (const auto& box : boxes) {
        EXPECT_EQ(box->getInputFlag(), EditBox::InputFlag::PASSWORD);
        EXPECT_EQ(box->getPlaceHolder(), "Answer");
    }
    typeInto(*boxes[0], "red");
    typeInto(*boxes[1], "blue");
    EXPECT_EQ(reports, 0);
    typeInto(*boxes[2], "green");
    EXPECT_EQ(reports, 1);
    typeInto(*boxes[1], "");
    EXPECT_EQ(panel->getResponses()[1].answer, "blue") << "an empty edit keeps the answer";
    typeInto(*boxes[1], "teal");
    EXPECT_EQ(reports, 2) << "a re-edit reports again";
    EXPECT_EQ(panel->getResponses()[1].answer, "teal");

    panel->wipe();
    for (const auto& r : panel->getResponses()) EXPECT_EQ(r.answer, "");
    for (const auto& box : boxes) EXPECT_EQ(box->getText(), "");

    // Pictures beside the questions: the first entry of a guid takes the answer.
    auto challenges = ALTestData::getImageData(2);
    std::vector<ALMFAImageDataInfo> entries;
    for (const auto& c : challenges) entries.push_back({c->guid, c->label, c->getImage(), ""});
    auto* pictures = add(ALMFAImageData::create({540, 600}, entries, counter()));
    ASSERT_EQ(pictures->getEditBoxes().size(), 2u);
    typeInto(*pictures->getEditBoxes()[1], "a cat");
    EXPECT_EQ(pictures->getResponses()[0].answer, "a cat");
    EXPECT_EQ(pictures->getResponses()[1].answer, "");
}

TEST_F(LinkPanels, ChoicePanelsKeepTheLastChoice) {
    const std::vector<ALMFAChoice::OptionRow> rows = {
        {{"label", "XXX-5555"}, {"value", "0"}, {"category", "Phone"}},
        {{"label", "a@b.c"}, {"value", "1"}},
        {{"label", "XXX-4444"}, {"value", "2"}, {"category", ""}},
        {{"label", "XXX-3333"}, {"value", "3"}}};
    auto* choice = add(ALMFAChoice::create({540, 600}, "Where should we send a code?", rows, counter()));
    const auto& buttons = choice->getButtons();
    ASSERT_EQ(buttons.size(), 4u);
    EXPECT_EQ(buttons[0]->getText(), "Phone: XXX-5555");
    EXPECT_EQ(buttons[1]->getText(), "a@b.c");
    EXPECT_EQ(buttons[2]->getText(), "XXX-4444");
    // The column fits below the prompt.
    const float promptBottom =
        choice->getPromptLabel()->getPositionY() - 0.5f * choice->getPromptLabel()->getContentSize().height;
    const float bh = 1.25f * 90.f * 4 > promptBottom ? promptBottom / 5.6f : 90.f;
    EXPECT_NEAR(buttons[3]->getPositionY(), promptBottom - 0.75f * bh - 3 * 1.25f * bh, 0.5f);

    choice->buttonCallback(buttons[1].get());
    choice->buttonCallback(buttons[2].get());
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(choice->getResponse(), "2");
    EXPECT_EQ(buttons[2]->getButtonColor(), ALNode::kSelectedColor);
    EXPECT_EQ(buttons[1]->getButtonColor(), ALNode::kUnselectedColor);

    // Pictures: five tiles in rows of two, two and one; the answer is the chosen label.
    auto challenge = ALTestData::getImageChoice(5);
    auto* tiles = add(ALMFAImageChoice::create({540, 600}, challenge, counter()));
    ASSERT_EQ(tiles->getTiles().size(), 5u);
    std::vector<float> rowsY;
    for (const auto& t : tiles->getTiles())
        if (rowsY.empty() || std::abs(rowsY.back() - t->getPositionY()) > 0.5f)
            rowsY.push_back(t->getPositionY());
    EXPECT_EQ(rowsY.size(), 3u);
    EXPECT_FLOAT_EQ(tiles->getTiles()[0]->getPositionX(), 0.15f * 540);
    EXPECT_FLOAT_EQ(tiles->getTiles()[1]->getPositionX(), 0.525f * 540);
    tiles->buttonCallback(tiles->getTiles()[3].get());
    EXPECT_EQ(tiles->getResponse(), "3");
}

TEST_F(LinkPanels, TheAccountListRecoloursTheChosenRowAfterCallingBack) {
    auto list = ALAccountListScroller::create(
        {540, 700},
        {account("1", "Kids Savings Plus!", "", "savings"), account("2", "Fifteen chars!!", "1234")},
        [&](Node* sender) {
            // The colours change after the call: the row just chosen is still white.
            auto* l = static_cast<ALAccountListScroller*>(sender);
            for (const auto& row : l->getRows())
                if (row->getData() == l->getSelectedData()) {
                    EXPECT_EQ(row->getBGColor(), Color3B::white());
                }
            ++reports;
        },
        counter());
    root->addChild(list);
    const auto& rows = list->getRows();
    ASSERT_EQ(rows.size(), 2u);
    // Names are whole, each left of its balance (one too long for the room would be drawn smaller).
    EXPECT_EQ(rows[0]->getNameLabel()->getString(), "Kids Savings Plus!") << "past 15 characters";
    EXPECT_EQ(rows[1]->getNameLabel()->getString(), "Fifteen chars!!");
    for (const auto& row : rows) {
        const engine::Rect name = row->getNameLabel()->getBoundingBox();
        EXPECT_LT(name.getMaxX(), row->getBalanceLabel()->getBoundingBox().getMinX()) << name.getMaxX();
    }
    EXPECT_EQ(rows[0]->getIdentifierLabel()->getString(), "savings") << "no number: the type";
    EXPECT_EQ(rows[1]->getBalanceLabel()->getString(), "$12.50");

    list->selectCallback(rows[0].get());
    EXPECT_EQ(list->getSelectedData()->id, "1");
    list->selectCallback(rows[1].get());
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(list->getSelectedData()->id, "2");
    EXPECT_EQ(rows[1]->getBGColor(), ALNode::kSelectedColor);
    EXPECT_EQ(rows[1]->getFontColor(), Color4B::white());
    EXPECT_EQ(rows[0]->getBGColor(), Color3B::white());

    // An empty list: the header and the help link, nothing chosen.
    auto empty = ALAccountListScroller::create({540, 700}, {}, counter(), counter());
    EXPECT_EQ(empty->getHelpLabel()->getString(), "Not seeing the account? Click here");
    EXPECT_FALSE(empty->getSelectedData());

    // The continue panel reports as soon as it is made.
    reports = 0;
    auto next = ALAccountsContinue::create({540, 700}, counter());
    EXPECT_EQ(reports, 1);
}

TEST_F(LinkPanels, RowsHalfHiddenByTheViewsEdgeTakeNoTouches) {
    std::vector<std::shared_ptr<ALAccountData>> accounts;
    for (int i = 0; i < 6; ++i)
        accounts.push_back(account(std::to_string(i), "Acct " + std::to_string(i), "1"));
    auto* list = add(ALAccountListScroller::create({540, 500}, accounts, counter(), counter()));
    list->setPosition(0, 100);
    driver.frames(10);
    auto* view = list->getScrollView();
    const float rowH = list->getRows()[0]->getContentSize().height;
    const float gap = 0.05f * list->getRuleBottom();
    // Put the view's bottom edge through the upper half of the fourth row.
    const float fourthCentre = view->getInnerContainerSize().height - gap - 0.5f * rowH - 3 * (gap + rowH);
    view->setInnerContainerPosition(Vec2(0, -(fourthCentre + 0.25f * rowH)));
    list->scrollViewListener(view, ScrollView::EventType::SCROLLING);
    EXPECT_FALSE(list->getRows()[3]->isEnabled());
    EXPECT_TRUE(list->getRows()[2]->isEnabled());
    EXPECT_TRUE(list->getRows()[5]->isEnabled()) << "a row wholly outside the view stays enabled";
}

TEST_F(LinkPanels, CannedChallenges) {
    const auto questions = ALTestData::getQuestions(2);
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[1]->guid, "12346");
    EXPECT_EQ(questions[0]->getType(), AL_MFA_TEXT);
    EXPECT_TRUE(ALTestData::getQuestions(0).empty());
    EXPECT_TRUE(ALTestData::getImageData(0).empty());
    EXPECT_TRUE(ALTestData::getImageChoice(0)->getImageOptions().empty());

    const auto pictures = ALTestData::getImageData(2);
    EXPECT_EQ(pictures[0]->guid, pictures[1]->guid);
    ASSERT_TRUE(pictures[0]->getImage());

    std::vector<std::string> keys;
    const auto twelve = ALTestData::getImageChoice(12);
    for (const auto& [label, picture] : twelve->getImageOptions()) keys.push_back(label);
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 4),
              (std::vector<std::string>{"0", "1", "10", "11"}));

    const auto choice = ALTestData::getChoice();
    ASSERT_EQ(choice->getOptions().size(), 3u);
    EXPECT_EQ(choice->getOptions()[1].at("label"), "XXX-XXX-4444");
    EXPECT_EQ(choice->getOptions()[1].at("value"), "1");
}

class BankWait : public LinkPanels {};

TEST_F(BankWait, PipsCycleOnTheTestClockAndResumeWhereTheyStopped) {
    auto* popUp = add(BankThinkerPUB::create());
    ASSERT_TRUE(popUp->isLaidOut());
    EXPECT_EQ(popUp->getTitleLabel()->getString(), "Waiting on Ostrander Federal Credit Union");
    EXPECT_EQ(popUp->getBodyLabel()->getString(),
              "We are retrieving your account information from Ostrander Federal Credit Union.");
    popUp->popIn();
    EXPECT_TRUE(popUp->isShowing());
    using Pips = std::vector<bool>;
    std::vector<Pips> seen;
    for (int i = 0; i < 7; ++i) {
        driver.seconds(0.5);
        seen.push_back(popUp->getActivePips());
    }
    EXPECT_EQ(seen, (std::vector<Pips>{
                        {1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}, {0, 0, 1}, {0, 0, 0}, {1, 0, 0}}));

    // Short frames add up; a long one makes one step.
    const int before = popUp->getPipStep();
    for (int i = 0; i < 30; ++i) popUp->update(1.f / 60.f);
    EXPECT_EQ(popUp->getPipStep(), (before + 1) % 6);
    popUp->update(2.f);
    EXPECT_EQ(popUp->getPipStep(), (before + 2) % 6);

    popUp->popOut();
    EXPECT_FALSE(popUp->isShowing());
    const int stopped = popUp->getPipStep();
    driver.seconds(2);
    EXPECT_EQ(popUp->getPipStep(), stopped);
    EXPECT_FALSE(popUp->isVisible());
    popUp->popIn();
    driver.seconds(0.55);
    EXPECT_EQ(popUp->getPipStep(), (stopped + 1) % 6);
}

TEST_F(BankWait, ANewInstitutionShowsAtTheNextPopInAndALongOneShrinksToTheFloor) {
    auto* popUp = add(BankThinkerPUB::create());
    SceneManager::updateCurrentLogin([](LoginData& l) { l.displayname = "Lakeside Bank"; });
    popUp->popIn();
    EXPECT_EQ(popUp->getTitleLabel()->getString(), "Waiting on Lakeside Bank");
    EXPECT_FLOAT_EQ(popUp->getTextScale(), 1.f);

    SceneManager::updateCurrentLogin([](LoginData& l) { l.displayname = std::string(2000, 'W'); });
    popUp->popOut();
    driver.seconds(0.3);
    popUp->popIn();
    EXPECT_TRUE(popUp->isLaidOut());
    EXPECT_GE(popUp->getTextScale(), BankThinkerPUB::kMinTextScale - 1e-4f);
    EXPECT_LT(popUp->getTextScale(), 1.f);
    EXPECT_EQ(popUp->getPips().size(), 3u) << "old pips go at every pass";
}

}  // namespace
