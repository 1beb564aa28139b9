// The matching screen's frame, months, lists, pair tints and cards (the match itself is in
// ReconcileSceneMatch.cpp).
#include "screens/parent/ReconcileScene.h"

#include <algorithm>

#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "api/TransactionData.h"
#include "core/DateManager.h"
#include "core/UITools.h"
#include "data/DataManager.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHolding.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/SceneManager.h"
#include "shell/frame/ScapeBackgroundScroller.h"
#include "shell/frame/TopAndBotBars.h"
#include "ui/overlays/TipManager.h"
#include "ui/overlays/panels/FmtConfOB.h"
#include "ui/widgets/buttons/ButtonImage.h"
#include "ui/widgets/buttons/ColorLabeledButton.h"
#include "ui/widgets/buttons/DoubleAreaButton.h"
#include "ui/widgets/cards/SyncWindow.h"
#include "ui/widgets/lists/CheckListItem.h"
#include "ui/widgets/lists/CheckListScrollView.h"
#include "ui/widgets/lists/ListTools.h"
#include "ui/widgets/text/TextInk.h"

using namespace engine;

namespace {

// Builds the matching screen and keeps its two lists, two cards and month caption in step. init
// makes the widgets from the month row downwards, then updateTimeLabel, which also runs on each
// month change, sets the caption, refills both lists and tints rows of equal amounts. Checking a
// row copies it onto that side's card, and the match later works from the transaction ids held on
// the cards, not from the lists' check marks. texts() describes the same labels without a built
// screen, so its strings, fonts and sizes have to follow the build methods.
constexpr const char* kScreenTitle = "Match Your Transactions";
constexpr const char* kForeground = "ShadowForeground.png";
constexpr const char* kLabelFont = "Archer-Semibold.otf";
constexpr const char* kHeadingFont = "Archer-Bold-Pro.otf";
constexpr const char* kPlaceholderMonth = "Today's Date Here";
constexpr const char* kAccountCard = "Account";
constexpr const char* kRegisterCard = "Register";
constexpr const char* kNoAmount = "$0.00";
// The question panel as built, before a match fills it in.
constexpr const char* kCheckHeader = "Reconcile Check!";
constexpr const char* kDefault = "Default";
constexpr const char* kDefaultPrompt = "Default Text";
constexpr const char* kLooksGood = "Looks good!";
constexpr const char* kCancel = "Cancel";
constexpr int kContentZ = 6;
constexpr int kPanelZ = 15;

// Rows are asked for "Date", "Amount" and "Memo" by literal in updateAutoMatches and
// copyCheckedRow, so a renamed key has to change there too. rowFor fills its values in this order.
const std::vector<std::string>& columnKeys() {
    static const std::vector<std::string> keys = {"Date", "Amount", "Memo"};
    return keys;
}

// The lists' and their rows' sizes, and the size of the texts about them.
struct Measures {
    Size list;
    Size row;
    float fs = 0.f;
};

// Three rows fill one list, and a text is half a row high: a screen 1000 high gives a list of 180,
// rows of 60 and texts of 30. Both init and texts() take their sizes from here, which keeps the
// texts laid out ahead the same size as the built ones.
Measures measures() {
    const Size s = UITools::getScaleScreen();
    Measures m;
    m.list = Size(s.width, 0.18f * s.height);
    m.row = Size(m.list.width, m.list.height / 3.f);
    m.fs = 0.5f * m.row.height;
    return m;
}

constexpr float kHeadingShare = 0.9f;
constexpr const char* kSavingsHeading = "Savings Register";
constexpr const char* kSyncIcon = "CW_SyncIcon.png";
// The match button's side, in landscape bands.
constexpr float kButtonBands = 1.15f;

// The lists' own stripes: a row tinted with anything else carries a pair colour.
bool isStripe(const Color3B& c) {
    // Has to agree with the stripe colours the lists paint; a stripe missing here would be copied
    // onto a card as if it were a pair colour.
    return c == Color3B(0, 0, 0) || c == Color3B(75, 75, 75);
}

}  // namespace

// Seven colours, so one refill tints at most seven pairs. None may equal a stripe colour from
// isStripe, or a card would not take over the tint.
const std::vector<Color3B>& ReconcileScene::pairColors() {
    static const std::vector<Color3B> colors = {{38, 169, 225}, {127, 80, 152},  {255, 130, 21},
                                                {213, 75, 90},  {255, 178, 228}, {107, 192, 133},
                                                {255, 204, 51}};
    return colors;
}

// The id goes with the row onto the card and is what the match looks the transaction up by. The
// amount becomes display text with a dollar sign in front, so "-5.00" reads "$-5.00".
CheckListData ReconcileScene::rowFor(const TransactionData& transaction) {
    CheckListData row;
    row.id = transaction.id;
    row.fieldKeys = columnKeys();
    row.fieldValues = {DateManager::formatDateForDisplayDropYear(transaction.date), "$" + transaction.amount,
                       transaction.note};
    return row;
}

std::vector<Label::TextSpec> ReconcileScene::texts() {
    const Measures m = measures();
    const auto login = SceneManager::getCurrentLogin();
    // The month row shows the month's name in the placeholder's width.
    std::vector<Label::TextSpec> out{
        {kPlaceholderMonth, kLabelFont, m.fs, Size::zero(), TextHAlignment::CENTER, TextVAlignment::CENTER},
        {"", kLabelFont, m.fs}};
    // Without a login the first heading is an empty text, the same fallback buildLists uses.
    for (const std::string heading : {login ? login->ysa_name : std::string(), std::string(kSavingsHeading)})
        out.emplace_back(heading, kHeadingFont, kHeadingShare * m.fs, Size::zero(), TextHAlignment::CENTER,
                         TextVAlignment::CENTER);
    for (auto& text : CheckListScrollView::texts(columnKeys(), m.row)) out.push_back(std::move(text));
    for (const char* card : {kAccountCard, kRegisterCard})
        for (auto& text : SyncWindow::texts(card, kNoAmount)) out.push_back(std::move(text));
    // No screen exists yet, so the height comes from the bars' static measures instead of the
    // frame that buildButtonAndPanel asks.
    const float panelHeight = TopAndBotBars::titleStripY() - TopAndBotBars::bottomBarTop();
    for (auto& text : FmtConfOB::texts(Size(UITools::getScaleScreen().width, panelHeight), kCheckHeader,
                                       {kDefault, kDefault, kDefault}, kDefaultPrompt, {kLooksGood, kCancel}))
        out.push_back(std::move(text));
    if (TextureCache::getInstance().hasTexture(kSyncIcon))
        for (auto& text : LabeledButton::captionSpecs("", ButtonImage(kSyncIcon, false),
                                                      kButtonBands * TopAndBotBars::shadowScapeHeight()))
            out.push_back(std::move(text));
    return out;
}

std::shared_ptr<Scene> ReconcileScene::scene() {
    return engine::sceneHolding<ReconcileScene>();
}

std::shared_ptr<ReconcileScene> ReconcileScene::create() {
    return createNode<ReconcileScene>();
}

bool ReconcileScene::init() {
    auto dm = DataManager::getInstance();
    const auto player = dm->getCurrentPlayer();
    sky_ = dm->getSkyColor();
    // Everything below places itself by the frame's bars and adds itself to its layers, so the
    // base has to succeed first.
    if (!StyleNode::init(Color4B(sky_, 255), sky_, player ? player->playername : std::string(), kScreenTitle,
                         kForeground, LOGO_BOTTOM))
        return false;

    // The arrows are made from sprite frames by name, so the sheets are loaded before
    // buildMonthRow runs.
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("CW_StepByStepIcons.plist");
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("BankSpriteSheet.plist");
    const Size win = Director::getInstance()->getWinSize();
    getScapeBG()->setSilhouettePosition(Vec2(0.5f * win.width, getTopAndBot()->getTopOfScape()));

    const auto today = DateManager::parseDateIntoAmJulianFormat(DateManager::getTodaysDateDB());
    // The month is the first part and the year the third. A shorter result leaves the defaults,
    // January 2000.
    if (today.size() >= 3) {
        month_ = today[0];
        year_ = today[2];
    }

    const Measures m = measures();
    const Size listSize = m.list, rowSize = m.row;
    const float fs = m.fs;
    // Height of the strip between the bottom bar and the top of the scape. The cards and the match
    // button take their size from it, so it is set before they are built.
    band_ = getTopAndBot()->getTopOfScape() - getTopAndBot()->getBotBound();

    // The month row comes first because buildLists measures its positions down from the month
    // label.
    buildMonthRow(fs);
    buildLists(listSize, rowSize, fs);
    buildCards();
    buildButtonAndPanel();
    // updateTimeLabel and the callbacks use these without a null test, so a missing one fails the
    // screen here. The arrows and list headings are left out of the test: the screen opens without
    // them.
    if (!timeLabel_ || !ysaScroller_ || !savingsScroller_ || !ysaWindow_ || !savingsWindow_ ||
        !reconcileButton_ || !confOB_)
        return false;

    updateTimeLabel();
    TipManager::getInstance()->showTipWithKey(TK_Reconcile, *reconcileButton_, TPUB_ABOVE);
    return true;
}

void ReconcileScene::buildMonthRow(float fs) {
    const Size win = Director::getInstance()->getWinSize();
    timeLabel_ = ListTools::shadowedLabel(kPlaceholderMonth, kLabelFont, fs, Size::zero(),
                                          TextHAlignment::CENTER, TextVAlignment::CENTER);
    if (!timeLabel_)
        return;
    // The page's texts stand on the light sky: dark letters read there, white ones do not.
    inkDark(*timeLabel_);
    // The width of the first text stays, so the arrows do not move with the month's name.
    const float width = timeLabel_->getContentSize().width;
    timeLabel_->setDimensions(width, 0);
    timeLabel_->setAnchorPoint({0.5f, 0.5f});
    timeLabel_->setPosition(0.5f * win.width, getTopAndBot()->getTopBound() - fs);
    getFrameLayer()->addChild(timeLabel_, kContentZ);

    const Size arrow(1.5f * fs, 1.5f * fs);
    const float y = timeLabel_->getPositionY();
    nextButton_ = DoubleAreaButton::createWithSpriteFrame("CW_NextIcon.png", "CW_NextIconPressed.png",
                                                          [this](Node* sender) { monthAdd(sender); });
    prevButton_ = DoubleAreaButton::createWithSpriteFrame("CW_PrevIcon.png", "CW_PrevIconPressed.png",
                                                          [this](Node* sender) { monthSubtract(sender); });
    // Next goes right of the month, previous left. With a window 800 wide, a label of 200 and
    // arrows of 60, they stand at 400 + 130 = 530 and 400 - 130 = 270.
    const float side[] = {1.f, -1.f};
    int i = 0;
    for (auto* button : {nextButton_.get(), prevButton_.get()}) {
        const float sign = side[i++];
        if (!button)
            continue;
        button->setButtonSize(arrow);
        // Twice the arrow's width and height, so a tap a little beside the small picture still
        // counts.
        button->setTouchAreaSize(Size(2 * arrow.width, 2 * arrow.height));
        button->setPosition(0.5f * win.width + sign * (0.5f * width + 0.5f * arrow.width), y);
        getFrameLayer()->addChild(button->shared_from_this(), kContentZ);
    }
}

void ReconcileScene::buildLists(const Size& listSize, const Size& rowSize, float fs) {
    const Size win = Director::getInstance()->getWinSize();
    const float x = 0.5f * (win.width - listSize.width);
    // Both lists start empty and get their rows from updateTimeLabel at the end of init. The two
    // callbacks of a list lead to the same handler, which reads the list's checked rows and
    // ignores the sender.
    ysaScroller_ = CheckListScrollView::create(
        {}, listSize, rowSize, columnKeys(), [this](Node* sender) { ysaCheckCallback(sender); },
        [this](Node* sender) { ysaCheckCallback(sender); });
    savingsScroller_ = CheckListScrollView::create(
        {}, listSize, rowSize, columnKeys(), [this](Node* sender) { savingsCheckCallback(sender); },
        [this](Node* sender) { savingsCheckCallback(sender); });
    if (!ysaScroller_ || !savingsScroller_ || !timeLabel_)
        return;
    // With a text size of 30, rows of 60, lists of 180 and the month label at 1000, the upper
    // list's bottom is 1000 - (49.5 + 60 + 180) = 710.5 and the lower one's 710.5 - (180 + 60 +
    // 30) = 440.5.
    const float ysaBottom = timeLabel_->getPositionY() - (1.65f * fs + rowSize.height + listSize.height);
    const float savingsBottom = ysaBottom - (listSize.height + rowSize.height + fs);
    ysaScroller_->setPosition(x, ysaBottom);
    savingsScroller_->setPosition(x, savingsBottom);

    const auto login = SceneManager::getCurrentLogin();
    struct Heading {
        CheckListScrollView* list;
        std::string text;
        // Points at the member that receives the finished label; the member stays null if the
        // label cannot be made.
        std::shared_ptr<Label>* label;
    };
    const Heading headings[] = {{ysaScroller_.get(), login ? login->ysa_name : std::string(), &ysaHeading_},
                                {savingsScroller_.get(), kSavingsHeading, &savingsHeading_}};
    for (const auto& h : headings) {
        // copyCheckedRow looks at the first checked row alone, so a list must not hold more than
        // one check.
        h.list->setSingleCheckOnly(true);
        h.list->setNoNotifyNote(kEmptyNote);
        h.list->inkHeadingsDark();
        getFrameLayer()->addChild(h.list->shared_from_this(), kContentZ);
        auto label = ListTools::shadowedLabel(h.text, kHeadingFont, kHeadingShare * fs, Size::zero(),
                                              TextHAlignment::CENTER, TextVAlignment::CENTER);
        if (!label)
            continue;
        inkDark(*label);
        label->setAnchorPoint({0.5f, 0.5f});
        // Leaves a full row height between the list's top and the heading row for the column
        // titles, less the difference to the text size: in the example above the upper heading
        // stands at 710.5 + 180 + 30 + 30 = 950.5.
        label->setPosition(0.5f * win.width,
                           h.list->getPositionY() + listSize.height + fs + 0.5f * rowSize.height);
        getFrameLayer()->addChild(label, kContentZ);
        *h.label = label;
    }
}

void ReconcileScene::buildCards() {
    const Size win = Director::getInstance()->getWinSize();
    // The same placeholders emptyCard puts back, so a new card and a cleared one look alike.
    ysaWindow_ = SyncWindow::create(kAccountCard, "--", kNoAmount, "--");
    savingsWindow_ = SyncWindow::create(kRegisterCard, "--", kNoAmount, "--");
    if (!ysaWindow_ || !savingsWindow_)
        return;
    for (SyncWindow* card : {ysaWindow_.get(), savingsWindow_.get()}) {
        inkDark(*card->getHeaderLabel());
        inkDark(*card->getAmountLabel());
    }
    const float side = ysaWindow_->getContentSize().height;
    // Fits a card into 95% of the strip: a strip of 200 and a card 380 high give a scale of 0.5. A
    // card without height keeps scale 1 instead of dividing by zero. The account card's measure
    // serves both.
    const float scale = side > 0 ? 0.95f * band_ / side : 1.f;
    const float y = getTopAndBot()->getBotBound() + 0.5f * band_;
    ysaWindow_->setScale(scale);
    savingsWindow_->setScale(scale);
    ysaWindow_->setPosition(0.2f * win.width, y);
    savingsWindow_->setPosition(0.8f * win.width, y);
    getFrameLayer()->addChild(ysaWindow_, kContentZ);
    getFrameLayer()->addChild(savingsWindow_, kContentZ);
}

void ReconcileScene::buildButtonAndPanel() {
    const Size win = Director::getInstance()->getWinSize();
    const Size s = UITools::getScaleScreen();
    reconcileButton_ = ColorLabeledButton::create("", kSyncIcon, kSyncIcon, sky_,
                                                  [this](Node* sender) { reconcileCallback(sender); });
    if (reconcileButton_) {
        reconcileButton_->setButtonSize(Size(kButtonBands * band_, kButtonBands * band_));
        const float cardsY = getTopAndBot()->getBotBound() + 0.5f * band_;
        // The button is 1.15 strips high, so half of it is 0.575. Lifted to 0.5 + 0.075 strips, a
        // button centred on its position rests on the bottom bound and rises above the strip.
        reconcileButton_->setPosition(0.5f * win.width, cardsY + 0.075f * band_);
        getFrameLayer()->addChild(reconcileButton_, kContentZ);
    }

    const float top = getTopAndBot()->getTopBound();
    const float bot = getTopAndBot()->getBotBound();
    confOB_ = FmtConfOB::create(Size(s.width, top - bot), "1", kCheckHeader, {kDefault, kDefault, kDefault},
                                kDefaultPrompt, {kLooksGood, kCancel}, sky_,
                                [this](Node* sender) { confirmReconcile(sender); });
    if (confOB_) {
        confOB_->setPosition(0.5f * win.width, bot);
        getOverlayLayer()->addChild(confOB_, kPanelZ);
    }
}

// --- Months ---------------------------------------------------------------------------------------------

void ReconcileScene::monthAdd(Node*) {
    // December rolls over into the next year: 12/2023 becomes 1/2024. monthSubtract does the
    // reverse.
    if (++month_ > 12) {
        month_ = 1;
        ++year_;
    }
    afterMonthChange();
}

void ReconcileScene::monthSubtract(Node*) {
    if (--month_ < 1) {
        month_ = 12;
        --year_;
    }
    afterMonthChange();
}

// The cards must be emptied too: the match goes by the ids on them, so a leftover pick would act
// on a row of the month just left.
void ReconcileScene::afterMonthChange() {
    updateTimeLabel();
    clearSavingsWindow();
    clearYSAWindow();
}

// Needs month_ and year_ already set. The tinting comes last because it works on the rows the
// lists show after both refills.
void ReconcileScene::updateTimeLabel() {
    timeLabel_->setString(DateManager::getMonthNameForNum(month_) + ", " + std::to_string(year_));
    updateSavingsScroller(0);
    updateYSAScroller(0);
    updateAutoMatches();
}

// --- Lists ----------------------------------------------------------------------------------------------

void ReconcileScene::updateSavingsScroller(float) {
    // A register entry drops out as soon as it has either a match date or a matched id, a stricter
    // test than the bank side's.
    std::vector<CheckListData> rows;
    for (const auto& t :
         DataManager::getInstance()->getTransactionsByMonthAndYear(month_, year_, kSavingsName))
        if (t && t->syncdate.empty() && t->syncid.empty())
            rows.push_back(rowFor(*t));
    savingsScroller_->setItemListData(rows);
}

void ReconcileScene::updateYSAScroller(float) {
    std::vector<CheckListData> rows;
    // A bank transaction counts as matched by its own date mark alone.
    for (const auto& t : DataManager::getInstance()->getTransactionsByMonthAndYear(month_, year_, kSyncName))
        if (t && t->syncdate.empty())
            rows.push_back(rowFor(*t));
    ysaScroller_->setItemListData(rows);
}

// Goes down the register rows and gives each the first bank row of equal amount still free.
// Register rows of $5.00, $5.00 and $8.00 against bank rows of $5.00 and $8.00 tint the first and
// the third; the second finds no partner. The tint is a hint only: nothing is checked or sent.
void ReconcileScene::updateAutoMatches() {
    const auto registerRows = savingsScroller_->getShownItems();
    auto unpaired = ysaScroller_->getShownItems();
    if (registerRows.empty() || unpaired.empty())
        return;
    std::vector<Color3B> palette = pairColors();
    for (const auto& row : registerRows) {
        if (palette.empty())
            break;
        const std::string amount = row->getValueForKey("Amount");
        auto partner = std::find_if(unpaired.begin(), unpaired.end(), [&](const auto& other) {
            // Compares the displayed text, not a number, so "$5.0" and "$5.00" would not pair.
            return other->getValueForKey("Amount") == amount;
        });
        if (partner == unpaired.end())
            continue;
        // Both ends of the range can come up, hence the size less one. The palette is not empty
        // here, as the loop stops once it is.
        const auto pick = size_t(SceneManager::getRandomIntInRange(0, int(palette.size()) - 1));
        const Color3B colour = palette[pick];
        // Taking the colour out keeps two pairs from sharing it.
        palette.erase(palette.begin() + long(pick));
        row->setBGShader(true, Color4B(colour, 255));
        (*partner)->setBGShader(true, Color4B(colour, 255));
        // A paired bank row leaves the pool, so a second register entry of the same amount cannot
        // claim it.
        unpaired.erase(partner);
    }
}

// --- Cards ----------------------------------------------------------------------------------------------

namespace {
void emptyCard(SyncWindow& card) {
    // The empty id is what the match button reads as nothing picked on this side.
    card.setTransID("");
    card.setDate("--");
    card.setAmount(kNoAmount);
    card.setNote("--");
    // Back to the dark ink, or the next untinted pick would show the last pair's colour.
    card.setMatchColor(kDarkTextInk.rgb());
}
}  // namespace

void ReconcileScene::clearSavingsWindow() {
    emptyCard(*savingsWindow_);
}

void ReconcileScene::clearYSAWindow() {
    emptyCard(*ysaWindow_);
}

void ReconcileScene::copyCheckedRow(CheckListScrollView& list, SyncWindow& card, bool savingsSide) {
    const auto checked = list.getCheckedItems();
    // Unchecking a row ends up here as well, and the card goes back to its placeholders.
    if (checked.empty()) {
        savingsSide ? clearSavingsWindow() : clearYSAWindow();
        return;
    }
    const auto& row = checked.front();
    card.setTransID(row->getListData().id);
    card.setDate(row->getValueForKey("Date"));
    // This is display text with the dollar sign; the match takes its amounts from the transaction
    // behind the id.
    card.setAmount(row->getValueForKey("Amount"));
    card.setNote(row->getValueForKey("Memo"));
    // An untinted row leaves the colour of an earlier pick.
    const Color3B tint = row->getBGShaderColor();
    if (!isStripe(tint))
        card.setMatchColor(tint);
}

// fadeCard also calls this with a null sender, between fading the card out and in: the matched
// rows have been removed by then, so the card comes back empty.
void ReconcileScene::savingsCheckCallback(Node*) {
    copyCheckedRow(*savingsScroller_, *savingsWindow_, true);
}

void ReconcileScene::ysaCheckCallback(Node*) {
    copyCheckedRow(*ysaScroller_, *ysaWindow_, false);
}
