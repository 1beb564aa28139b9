/*
 * Builds the two pages of a deposit or withdrawal entry and hangs their controls under the node
 * the caller passes in. The kind of entry decides the titles, the highest amount and which choices
 * from the dictionary file are offered. Each page goes back as a StepData whose parameter keys are
 * also the names of its controls, and the bank scene relies on that match to read them.
 */
#include "screens/bank/BankStepManager.h"

#include <cstdlib>

#include "api/AccountData.h"
#include "api/PlayerData.h"
#include "core/DateManager.h"
#include "core/GameDictionary.h"
#include "data/DataManager.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/SpriteFrameCache.h"
#include "ui/widgets/bank/QuickMoneyEditBox.h"
#include "ui/widgets/pickers/GenericPickerButton.h"
#include "ui/widgets/selectors/LabeledIconSelector.h"

using namespace engine;

namespace {

// A missing member and one that is not a string both give an empty string, so callers need no
// check of their own.
std::string textOf(const json::Object& object, const char* key) {
    const auto member = object.Find(key);
    if (member == object.end() || !member->element.Is<json::String>())
        return {};
    return member->element.CastTo<json::String>();
}

// A choice without a numeric type is offered nowhere.
int typeOf(const json::Object& object) {
    const auto member = object.Find("Type");
    if (member == object.end() || !member->element.Is<json::Number>())
        return -1;
    // The cast drops a fraction: 1.9 counts as 1.
    return static_cast<int>(member->element.CastTo<json::Number>().Value());
}

}  // namespace

// The most a withdrawal may take. It is 0 without a player or a savings account. atof reads only a
// leading number, so the balance has to be plain text such as "25.50".
double BankStepManager::savingsLimit() {
    auto dm = DataManager::getInstance();
    auto player = dm ? dm->getCurrentPlayer() : nullptr;
    if (!player || !player->savingsAccount)
        return 0.0;
    return std::atof(player->savingsAccount->balance.c_str());
}

// Keeps the file's order. The two exclusions compare the display name, so renaming "Spending" or
// "Savings" in the file would bring that choice back. Without the file the list is empty.
std::vector<LIData> BankStepManager::choicesFor(StepTransType type) {
    std::vector<LIData> choices;
    auto dictionary = GameDictionary::create(kChoicesFile);
    if (!dictionary)
        return choices;
    const bool withdrawal = type == STEP_WITHDRAWAL;
    for (const auto& member : dictionary->getDataVector()) {
        if (!member)
            continue;
        const json::Object item = member->getMemberObject();
        const std::string name = textOf(item, "DisplayName");
        const int kind = typeOf(item);
        if (!withdrawal && kind == kDepositSource && name != "Spending")
            choices.push_back({name, textOf(item, "Icon"), kDepositSource});
        else if (withdrawal && kind == kWithdrawalPurpose && name != "Savings")
            choices.push_back({name, textOf(item, "Icon"), kWithdrawalPurpose});
    }
    return choices;
}

std::vector<StepData> BankStepManager::getStepDataForType(Node* parent, StepTransType type,
                                                          StepData::Callback callback, const Size& size) {
    std::vector<StepData> pages;
    if (!parent)
        return pages;
    // The frames are loaded before the grid below is built from them.
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(kChoicesSheet);
    const bool withdrawal = type == STEP_WITHDRAWAL;
    const float w = size.width;
    const float h = size.height;

    auto first = Node::create();
    first->setPosition(0, 0);
    // The parent keeps the page alive, as StepData refers to its node only weakly. The high order
    // draws this page above the second.
    parent->addChild(first, 100);

    if (auto box = QuickMoneyEditBox::create(Size(0.5f * w, 0.15f * h), "SaveBG.png")) {
        box->enableButtons();
        box->setQDEnabled(true);
        if (withdrawal) {
            box->setMinAndMax(0, savingsLimit());
            box->setAvailableText("Available Balance");
        } else {
            box->setMinAndMax(0, kMaxDeposit);
            box->setAvailableText("Maximum Deposit");
        }
        box->setPosition(0, 0.25f * h);
        box->setName(kMoneyBox);
        first->addChild(box);

        // The date button is made only along with the money box, since its place is measured from
        // it. With h at 400 and a box 60 high, the box stands at 100 and the button at 100 - 60 -
        // 30 = 10.
        auto date = GenericPickerButton::create("Date", "pastdate", {}, Color3B(27, 187, 194),
                                                Size(0.75f * w, 0.15f * h));
        if (date) {
            date->setPosition(0, box->getPositionY() - box->getContentSize().height - 0.5f * 0.15f * h);
            // Today is preselected, so the scene's poll finds a date even if the child never opens
            // the picker.
            date->setSelectedOption(DateManager::formatDateForDisplay(DateManager::getTodaysDateDB()));
            date->setName(kDateSelect);
            first->addChild(date, 100);
        }
    }

    StepData amountPage;
    amountPage.title = withdrawal ? "How much did you withdraw?" : "How much did you deposit?";
    amountPage.params = {{kDateSelect, ""}, {kMoneyBox, ""}};
    amountPage.node = first;
    amountPage.callback = callback;
    pages.push_back(amountPage);

    auto second = Node::create();
    second->setPosition(0, 0);
    parent->addChild(second);
    if (auto grid = LabeledIconSelector::createWithSpriteFrames(choicesFor(type), 3)) {
        const float gw = grid->getContentSize().width;
        // Fits the grid to 90% of the width. This has to come before the placing, which uses the
        // scaled box: with w at 400 the grid is 360 wide and starts at -180.
        if (gw > 0)
            grid->setScale(0.9f * w / gw);
        grid->setPosition(-0.5f * grid->getBoundingBox().size.width, -0.5f * h);
        grid->setName(kScroller);
        // The choices stand on a veiled tray: their white captions do not read on a light sky.
        const Rect area = grid->getBoundingBox();
        // The tray takes the grid's final box, so it is made after the scaling and placing, and it
        // is added first so that it lies behind the icons.
        auto tray = ColorLayer::create(Color4B(0, 0, 0, 110), area.size.width, area.size.height);
        tray->setPosition(area.origin);
        second->addChild(tray);
        second->addChild(grid);
    }

    StepData categoryPage;
    categoryPage.title = withdrawal ? "What for?" : "Where from?";
    categoryPage.params = {{kScroller, ""}};
    categoryPage.node = second;
    // The last use of the callback, so it can be moved; the first page had to take a copy.
    categoryPage.callback = std::move(callback);
    pages.push_back(categoryPage);
    return pages;
}
