/*
 * Turns the data manager's spending, savings and giving lists into pie shares and bubble texts,
 * and lays them out around a sliding history panel. Two forms of the data run side by side:
 * summarise works on copies whose notes it rewrites, while the panel gets the shared records with
 * their notes untouched. init depends on its order: the frame comes first because its bars supply
 * the vertical bounds, then the summary, the chart, the bubbles measured from the chart, the panel
 * and the strip buttons. A press filters the panel and then slides it out, unless an overlay or
 * picker is open.
 */
#include "screens/bank/HistoryScene.h"

#include <algorithm>
#include <cmath>

#include "api/PlayerData.h"
#include "api/TransactionData.h"
#include "core/TouchTarget.h"
#include "core/UITools.h"
#include "data/DataManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHolding.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/widgets/ScrollView.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "shell/frame/ScapeBackgroundScroller.h"
#include "shell/frame/TopAndBotBars.h"
#include "ui/overlays/bank/HistoryOverlayBox.h"
#include "ui/widgets/bank/ColorBubbleButton.h"
#include "ui/widgets/bank/PieChartUtils.h"
#include "ui/widgets/bank/PigPieChart.h"
#include "ui/widgets/buttons/LabeledButton.h"
#include "ui/widgets/lists/HistoryLineItem.h"

using namespace engine;

namespace {

// Row i of the legend takes prefix i, so the order here fixes which category gets which colour,
// and the array's length caps the number of rows.
const char* const kBubblePrefixes[] = {"Blue", "Purple", "Orange", "Red", "Pink", "Green", "Yellow", "Gray"};

// An empty word matches nothing. std::string::find would report it at position 0 of any text, and
// summarise would then drop every deposit if the wallet's spending name were empty.
bool contains(const std::string& text, const std::string& word) {
    return !word.empty() && text.find(word) != std::string::npos;
}

// The sign is dropped so that money spent and money deposited add up instead of cancelling out.
long long absCents(const HistoryTrans& t) {
    return std::llabs(PieChartUtils::cents(t.amount));
}

}  // namespace

// Defined here because the header only forward-declares TransactionData.
HistoryTrans::HistoryTrans(const TransactionData& t) : amount(t.amount), note(t.note), date(t.date) {}

std::shared_ptr<Scene> HistoryScene::scene() {
    return engine::sceneHolding<HistoryScene>();
}

std::shared_ptr<HistoryScene> HistoryScene::create() {
    return createNode<HistoryScene>();
}

// The list is walked backwards so that the last record comes first, and null records are skipped.
// The entries are copies, which lets summarise rewrite their notes.
std::vector<HistoryTrans> HistoryScene::getTransactions(const std::string& kind) {
    auto dm = DataManager::getInstance();
    const auto list = kind == "Spending"  ? dm->getAllSpendingForPlayer()
                      : kind == "Savings" ? dm->getAllSavingsForPlayer()
                                          : dm->getAllGivingForPlayer();
    std::vector<HistoryTrans> out;
    out.reserve(list.size());
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (*it)
            out.emplace_back(**it);
    return out;
}

// Reversing the joined list puts giving first, then savings, then spending, each with its last
// record first. The accounts are not merged by date. Null records are kept here, so a reader has
// to test each pointer.
HistoryScene::Transactions HistoryScene::getAllTransactionData() {
    auto dm = DataManager::getInstance();
    Transactions all = dm->getAllSpendingForPlayer();
    for (const auto& list : {dm->getAllSavingsForPlayer(), dm->getAllGivingForPlayer()})
        all.insert(all.end(), list.begin(), list.end());
    std::reverse(all.begin(), all.end());
    return all;
}

// Entries of -5.00 and 2.00 under a matching note give 700, not 300, because the magnitudes are
// summed. The sum is kept in integers and becomes a double only on return.
double HistoryScene::getTotalAmountInVecWithNotes(const std::vector<HistoryTrans>& list,
                                                  const std::vector<std::string>& notes) {
    long long total = 0;
    for (const auto& t : list)
        if (DataManager::isStrInVec(t.note, notes))
            total += absCents(t);
    return double(total);
}

// Each entry is added at most once: a direct match with the catch-all's own notes ends its turn,
// and otherwise it counts only if no named category claims it.
double HistoryScene::getTotalOtherAmount(const std::vector<HistoryTrans>& list,
                                         const std::vector<PigPieItem>& categories,
                                         const std::vector<std::string>& otherNotes) {
    long long total = 0;
    for (const auto& t : list) {
        if (PieChartUtils::cents(t.amount) > 0)
            continue;
        // A note with " to " reads as a transfer between accounts. It is not taken straight into
        // the catch-all but goes through the category search below, and still lands here if no
        // named category lists it.
        if (DataManager::isStrInVec(t.note, otherNotes) && !contains(t.note, " to ")) {
            total += absCents(t);
            continue;
        }
        bool named = false;
        for (const auto& category : categories) {
            // The catch-all's own notes must not count as a named match, or a transfer listed
            // there would be left out of the total altogether.
            if (category.name == "Other")
                continue;
            if (DataManager::isStrInVec(t.note, category.notes)) {
                named = true;
                break;
            }
        }
        if (!named)
            total += absCents(t);
    }
    return double(total);
}

// Builds the history in two passes, deposits first and spending second, and only then measures the
// categories, because the category sums rely on the rewritten notes. For example, 30.00 spent on
// one category and a 10.00 savings deposit give a total of 4000 cents, so that category gets 3000
// / 4000 = 75 %.
HistoryScene::Summary HistoryScene::summarise() {
    Summary s;
    s.history = getTransactions("Spending");
    const auto savings = getTransactions("Savings");
    const auto giving = getTransactions("Giving");
    const auto wallet = DataManager::getInstance()->getWalletNameVec();
    // The spending account's name is the third wallet name, with a fixed word as fallback when the
    // list is shorter.
    const std::string spending = wallet.size() > 2 ? wallet[2] : "Spending";

    // Deposits into savings and giving; one noted like "Spending to Savings" mirrors a spending entry
    // the history already holds.
    long long total = 0;
    auto appendDeposits = [&](const std::vector<HistoryTrans>& list, const char* note) {
        for (auto t : list) {
            if (PieChartUtils::cents(t.amount) <= 0 || contains(t.note, spending))
                continue;
            // The deposit's own note is replaced by the account's name, so a deposit is matched to
            // a category by where the money went rather than by what was written on it.
            t.note = note;
            total += absCents(t);
            s.history.push_back(std::move(t));
        }
    };
    appendDeposits(savings, "Savings");
    appendDeposits(giving, "Giving");

    // The deposits just appended are positive, so this pass skips them and they are not added to
    // the total twice. Positive spending entries are skipped too: they stay out of the total and
    // keep their notes as they are.
    for (auto& t : s.history) {
        if (PieChartUtils::cents(t.amount) >= 0)
            continue;
        total += absCents(t);
        t.note = PieChartUtils::normalisedNote(t.note);
    }
    s.totalCents = double(total);

    s.categories = PieChartUtils::getCategories();
    // Overwriting the shares during the loop does not disturb the catch-all's sum, which reads
    // only the categories' names and notes.
    for (auto& category : s.categories) {
        const double cents = category.name == "Other"
                                 ? getTotalOtherAmount(s.history, s.categories, category.notes)
                                 : getTotalAmountInVecWithNotes(s.history, category.notes);
        // With an empty history the share is 0 instead of the result of a division by zero.
        category.total = total != 0 ? static_cast<float>(cents / s.totalCents * 100.0) : 0.f;
        // One text is pushed per category, so texts and categories share their indices; init
        // relies on that when it builds the bubbles.
        s.texts.push_back(SceneManager::getCashFormatted(static_cast<int64_t>(cents)));
    }
    return s;
}

bool HistoryScene::init() {
    auto dm = DataManager::getInstance();
    auto player = dm->getCurrentPlayer();
    // Without a current player the bottom bar has no name and every list is empty.
    const std::string name = player ? player->playername : "";
    if (!StyleNode::init(Color4B(27, 187, 194, 255), Color3B(27, 187, 194), name, kTitle,
                         "ShadowForeground.png", LOGO_BOTTOM))
        return false;
    if (SceneManager::isConnectionLost())
        SceneManager::addConnectionLostToNode(this);

    // The frames go into the cache before the buttons below are created by frame name.
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    const Size win = Director::getInstance()->getWinSize();
    const Size scale = UITools::getScaleScreen();
    TopAndBotBars* bars = getTopAndBot();
    // Without bars the layout falls back to the whole window, with the scenery and the bottom
    // bound at 0.
    const float scapeTop = bars ? bars->getTopOfScape() : 0.f;
    const float topBound = bars ? bars->getTopBound() : win.height;
    const float botBound = bars ? bars->getBotBound() : 0.f;
    if (getScapeBG())
        getScapeBG()->setSilhouettePosition({0.5f * win.width, scapeTop});

    Summary summary = summarise();
    // Only the history is moved out of the summary; its categories and texts are still needed for
    // the chart and the bubbles.
    history_ = std::move(summary.history);
    allTransactions_ = getAllTransactionData();

    std::weak_ptr<Node> weak = self();
    // Wraps a member function as a button callback. The weak pointer avoids a cycle between the
    // screen and the buttons it owns, and the locked pointer keeps the screen alive until the
    // action returns, even if the action switches scenes.
    auto bind = [this, weak](void (HistoryScene::*action)(Node*)) {
        return [this, weak, action](Node* sender) {
            if (auto hold = weak.lock())
                (this->*action)(sender);
        };
    };

    // The legend's rows are a finger tall each; the chart gives way so that all of them fit between
    // it and the scenery.
    const Size bubble(0.f, 0.03f * scale.height);
    const float step = std::max(1.2f * bubble.height, TouchTarget::kMinSide);
    // Bounded by the prefix array as well as by the categories, so the loop below cannot read past
    // either.
    const size_t rows = std::min(summary.categories.size(), std::size(kBubblePrefixes));
    const float legend = step * float(rows);
    pieChart_ = PigPieChart::create(summary.categories);
    Vec2 chart(0.5f * win.width, topBound);
    float chartH = 0.f;
    if (pieChart_) {
        chartH = pieChart_->getContentSize().height;
        const float room = topBound - scapeTop - legend;
        // The chart shrinks only when it and a 5 % margin exceed the room left above the legend.
        // With a height of 500 and a room of 420, 525 is too much, so the scale becomes 420 / 525
        // = 0.8 and the height 400. A room of 0 or less is skipped, since it would give a zero or
        // negative scale.
        if (chartH > 0 && 1.05f * chartH > room && room > 0) {
            pieChart_->setScale(room / (1.05f * chartH));
            chartH *= pieChart_->getScale();
        }
        // The centre sits 0.55 heights down, which leaves 5 % of the height free above the chart.
        // In the example above, the centre is 220 below the bound and the lower edge 420 below it,
        // exactly the room.
        chart.y = topBound - 0.55f * chartH;
        pieChart_->setPosition(chart);
        pieChart_->setName("pieChart");
        getFrameLayer()->addChild(pieChart_, 3);
    }

    // The bubbles are as wide as the chart, or 45 % of the scaled width when there is no chart.
    const Size face(pieChart_ ? pieChart_->getContentSize().width : 0.45f * scale.width, bubble.height);
    for (size_t i = 0; i < rows; ++i) {
        auto b = ColorBubbleButton::create(kBubblePrefixes[i], summary.categories[i], summary.texts[i],
                                           [this, weak](ColorBubbleButton* pressed) {
                                               if (auto hold = weak.lock())
                                                   colorBubbleCallback(pressed);
                                           });
        if (!b)
            continue;
        // The touch height is the full row step, so neighbouring rows meet without overlapping
        // even when the visible bubble is shorter.
        b->setTouchHeight(step);
        b->setButtonSize(face);
        // The first row's centre is half a step below the chart's lower edge, and each further row
        // is one step lower. The index is the category's, so a bubble that could not be created
        // leaves its row empty.
        b->setPosition(chart.x - 0.5f * face.width, chart.y - 0.5f * chartH - 0.5f * step - float(i) * step);
        getFrameLayer()->addChild(b, 3);
        bubbles_.push_back(b);
    }

    panel_ = HistoryOverlayBox::create(Size(scale.width, topBound - botBound), allTransactions_);
    if (panel_) {
        panel_->setPosition(0.5f * win.width, botBound);
        getOverlayLayer()->addChild(panel_, 10);
    }

    // The buttons are squares three quarters as high as the strip between the bottom bar and the
    // scenery, centred in it. A strip from 100 to 300 gives a side of 150 at y = 200.
    const float side = 0.75f * (scapeTop - botBound);
    const float y = botBound + 0.5f * (scapeTop - botBound);
    viewAll_ = LabeledButton::createWithSpriteFrame("View All", "HistoryButtonUnselected.png",
                                                    "HistoryButtonSelected.png",
                                                    bind(&HistoryScene::openButtonCallback));
    if (viewAll_) {
        viewAll_->setButtonSize({side, side});
        // White with a dark shadow reads on the darker teal strip.
        if (Label* caption = viewAll_->getLabel())
            caption->enableShadow(Color4B(0, 0, 0, 255), Size(1, -1), 1);
        viewAll_->setPosition(0.5f * win.width, y);
        viewAll_->setName("viewAll");
        getFrameLayer()->addChild(viewAll_, 6);
    }
    back_ = LabeledButton::createWithSpriteFrame("Back", "BankBackButtonUnselected.png",
                                                 "BankBackButtonSelected.png",
                                                 bind(&HistoryScene::menuBackCallback));
    if (back_) {
        back_->setButtonSize({side, side});
        // White with a dark shadow reads on the darker teal strip.
        if (Label* caption = back_->getLabel())
            caption->enableShadow(Color4B(0, 0, 0, 255), Size(1, -1), 1);
        back_->setPosition(0.3f * win.width, y);
        // Positioned like the other button but hidden from the start.
        back_->setVisible(false);
        back_->setName("historyBack");
        getFrameLayer()->addChild(back_, 6);
    }
    return true;
}

bool HistoryScene::controlsBlocked() const {
    return SceneManager::getOverlayOpen() || SceneManager::getPickerOpen();
}

// Passes the category's whole list of notes to the panel, so one bubble can cover several
// different notes. The block is tested again after filtering, and the panel does not slide out if
// an overlay or picker is open by then.
void HistoryScene::colorBubbleCallback(ColorBubbleButton* bubble) {
    if (controlsBlocked() || !bubble || !panel_)
        return;
    SoundManager::playSound(kClickSound);
    panel_->filterTransactionsByNote(bubble->getItem().notes);
    if (!controlsBlocked())
        panel_->slideOut();
}

void HistoryScene::openButtonCallback(Node*) {
    if (controlsBlocked() || !panel_)
        return;
    SoundManager::playSound(kClickSound);
    panel_->filterTransactionsByNone();
    if (!controlsBlocked())
        panel_->slideOut();
}

void HistoryScene::menuBackCallback(Node*) {
    if (controlsBlocked())
        return;
    SoundManager::playSound(kClickSound);
    SceneManager::runAccount();
}

// Slides the panel out with whatever list it holds at the time; no filter is applied.
void HistoryScene::openHistoryOverlay(Node*) {
    if (!controlsBlocked() && panel_)
        panel_->slideOut();
}

// The note doubles as the panel's header.
void HistoryScene::filterTransactionsByNote(const std::string& note) {
    fillPanel(note, &note);
}

void HistoryScene::filterTransactionsByNone() {
    fillPanel("History", nullptr);
}

// A null note means no filter. Otherwise the record's note must equal it exactly, and the records
// still carry their original notes, not the ones summarise rewrote. Null records are dropped here,
// which is why the row loop can dereference without a test.
void HistoryScene::fillPanel(const std::string& header, const std::string* note) {
    if (controlsBlocked() || !panel_)
        return;
    panel_->setHeaderString(header);
    Transactions shown;
    for (const auto& t : allTransactions_)
        if (t && (!note || t->note == *note))
            shown.push_back(t);
    auto* view = dynamic_cast<ScrollView*>(panel_->getChildByName(HistoryOverlayBox::kScrollName));
    if (!view)
        view = panel_->getScrollView();
    if (!view)
        return;
    // The old rows have to go first, or the new ones would be drawn over them.
    view->removeAllChildrenWithCleanup(true);
    const Size row(view->getContentSize().width, UITools::getScaleScreen().height * 0.03f);
    // Each entry takes two row heights, and the container is never shorter than the view, so that
    // a short list still starts at the top. With rows 30 high and a view of 400, 5 entries need
    // 300 and get 400, while 10 entries get 600.
    const float inner = std::max(row.height * 2 * float(shown.size()), view->getContentSize().height);
    view->setInnerContainerSize({view->getInnerContainerSize().width, inner});
    for (size_t i = 0; i < shown.size(); ++i) {
        auto item = HistoryLineItem::create(HistoryOverlayBox::convertTransactionsToString(*shown[i]),
                                            "Archer-Semibold.otf", row);
        if (!item)
            continue;
        // Positions count down from the container's top: in a container of 600 with rows 30 high,
        // the first row is centred at 585 and the second at 525.
        item->setPosition(0.5f * view->getContentSize().width,
                          inner - 0.5f * row.height - float(i) * 2 * row.height);
        view->addChild(item, 2);
    }
    view->scrollToTop(1.0f, true);
}
