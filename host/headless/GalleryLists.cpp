// The "lists" gallery page: a check list of five chores, an action list, history rows, a match card
// and, in the lower part, an earned achievement pop-up with its fireworks.
#include <memory>
#include <string>
#include <vector>

#include "api/PlayerAchievementData.h"
#include "core/json/Elements.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "host/headless/Gallery.h"
#include "ui/widgets/cards/AchievementPanel.h"
#include "ui/widgets/cards/SyncWindow.h"
#include "ui/widgets/lists/CheckListItem.h"
#include "ui/widgets/lists/CheckListScrollView.h"
#include "ui/widgets/lists/DynamicScrollView.h"
#include "ui/widgets/lists/HistoryLineItem.h"

using namespace engine;

namespace {

// Captions go in at order 5, above the lists and rows, which use the default order. If the font
// yields no label, the caption is left out and the page goes on.
void caption(Scene& scene, const std::string& text, float x, float y, float size) {
    if (auto label = Label::createWithTTF(text, "Archer-Semibold.otf", size)) {
        label->setPosition(x, y);
        scene.addChild(label, 5);
    }
}

// Fills the upper part with full-width lists and the lower strip with two cards that are shrunk to
// fit. All the data is made up here, so the page needs no account and no server reply.
std::shared_ptr<Scene> buildListsPage(const Size& win) {
    auto scene = Scene::create("Gallery: lists");
    const float W = win.width, H = win.height;
    const float small = 0.015f * H;
    scene->addChild(ColorLayer::create(Color4B(0, 144, 170, 255), W, H), -1);
    caption(*scene, "Lists", 0.5f * W, 0.975f * H, 0.03f * H);

    // A check list of five chores, one of them checked, one with time-of-day marks.
    const char* kids[] = {"Ann", "Bob", "Ann", "Cy", "Dee"};
    const char* tasks[] = {"Dishes", "Feed the cat twice", "Laundry", "Homework", "Take out trash"};
    const char* days[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday"};
    std::vector<CheckListData> chores;
    for (int i = 0; i < 5; ++i) {
        // The three arrays are read with the same index, so a row's child, chore and day stand at
        // the same place in each. The ids run from c0 to c4, and the icon list starts empty.
        CheckListData d{"c" + std::to_string(i), {"Kid", "Chore", "Day"}, {kids[i], tasks[i], days[i]}, {}};
        // Only the fourth chore, Cy's homework on Thursday, gets the time-of-day marks, so rows
        // with and without icons can be compared.
        if (i == 3)
            d.iconFrames = {"ChoresAMButtonActive.png", "ChoresPMButtonActive.png"};
        chores.push_back(d);
    }
    const Size row(0.9f * W, 0.045f * H);
    // The view is exactly five rows high, 5 * 0.045 H = 0.225 H, one for each chore. Changing the
    // number of chores means changing this factor as well.
    auto checks = CheckListScrollView::create(chores, Size(row.width, 5 * row.height), row,
                                              {"Kid", "Chore", "Day"}, nullptr, nullptr);
    checks->setPosition(0.05f * W, 0.66f * H);
    // Indexing with 1 relies on the list having made at least two items, which the five chores
    // above provide for.
    checks->getAllItems()[1]->setBubChecked(true);
    scene->addChild(checks);
    caption(*scene, "CheckListScrollView", 0.5f * W, 0.645f * H, small);

    // An action list of payments with edit and delete buttons.
    std::vector<DynamicListData> payments;
    const char* freq[] = {"Weekly", "Monthly", "Every other week"};
    const char* amounts[] = {"$5.00", "$20.00", "$2.50"};
    for (int i = 0; i < 3; ++i) {
        DynamicListData d;
        d.id = "p" + std::to_string(i);
        d.firstText = freq[i];
        d.secondText = amounts[i];
        d.thirdText = "Allowance";
        // The first button has the same picture in both states, while the second switches to its
        // own pressed picture.
        d.firstButtonImage = "GreenCheckMark.png";
        d.firstButtonPressedImage = "GreenCheckMark.png";
        d.secondButtonImage = "WhiteXMark.png";
        d.secondButtonPressedImage = "WhiteXMarkSelected.png";
        payments.push_back(d);
    }
    const Size actionRow(0.9f * W, 0.035f * H);
    // The height of 3.2 rows gives the three payments 0.2 of a row to spare, 0.112 H in place of
    // 0.105 H.
    auto actions = DynamicScrollView::create(payments, Size(actionRow.width, 3.2f * actionRow.height),
                                             actionRow, {"Freq.", "Amt.", "Memo", "Actions"}, nullptr);
    actions->setPosition(0.05f * W, 0.47f * H);
    scene->addChild(actions);
    caption(*scene, "DynamicScrollView", 0.5f * W, 0.455f * H, small);

    // History rows: the header row and one transaction with a wrapping note.
    const Size line(0.9f * W, 0.02f * H);
    auto header = HistoryLineItem::create({"Date", "Note", "Amount"}, "Archer-Bold-Pro.otf", line);
    header->setPosition(0.5f * W, 0.43f * H);
    scene->addChild(header);
    auto entry = HistoryLineItem::create({"Jan 01", "Birthday money from grandma", "$20.00"},
                                         "Archer-Semibold.otf", line);
    // Puts the entry's top edge against the header's bottom edge by moving down half of each
    // height. The entry's real height is read because its note can wrap. With H = 1000 the header
    // is 20 high around 430, so it ends at 420; an entry 44 high is placed at 430 - 32 = 398 and
    // its top is at 420.
    entry->setPosition(0.5f * W, 0.43f * H - 0.5f * (line.height + entry->getContentSize().height));
    scene->addChild(entry);

    // A match card, shrunk into the right of the lower strip.
    auto match = SyncWindow::create("Register", "2017-01-01", "$12.50", "Allowance");
    match->setMatchColor({139, 197, 65});
    // Scaled on the card itself, unlike the achievement below, which is shrunk through a parent
    // node.
    match->setScale(0.3f);
    match->setPosition(0.83f * W, 0.2f * H);
    scene->addChild(match);
    caption(*scene, "SyncWindow", 0.83f * W, 0.07f * H, small);

    // An earned achievement as the pop-up queue shows it, shrunk into the lower left.
    auto record = std::make_shared<PlayerAchievementData>(json::Object());
    // The record is built from an empty JSON object, so what the card is to show is filled in by
    // hand, before the card is created from it.
    record->name = "Super Saver";
    record->description = "Saved money five weeks in a row.";
    record->achieved = "2017-01-01";
    record->reward = "25";
    auto frame = Node::create();
    // The scale sits on a parent node, which leaves the card's own scale and position free for the
    // card to change while it appears.
    frame->setScale(0.5f);
    frame->setPosition(0.36f * W, 0.2f * H);
    scene->addChild(frame, 10);
    auto card = AchievementPanel::create(record);
    // The card stays hidden while it is set up and attached, and is made visible last, when its
    // frame is already in the scene. Whatever showing it sets off then finds filled-in contents
    // and a parent. Keep setVisible(true) after addChild.
    card->setVisible(false);
    card->setRemoveOnDismiss(true);
    card->updateAchievement();
    frame->addChild(card);
    card->setVisible(true);
    caption(*scene, "AchievementPanel (pop-up)", 0.36f * W, 0.025f * H, small);
    return scene;
}

// Registration stores only the function; the lists and cards are made when the page is asked for.
const GalleryPage page("lists", buildListsPage);

}  // namespace
