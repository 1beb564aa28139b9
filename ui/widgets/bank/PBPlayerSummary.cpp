/*
 * Lays out a child's savings figures as equal columns with dividers between them, and turns a tap
 * on the third column into a callback. init fixes the column count once, sets the shared font
 * sizes and positions, and then has getNode build each column from them. The dividers also serve
 * the touch code: their number tells whether a link column exists, and the last one marks where it
 * starts. Later changes to the player or to the linking state do not alter a card already built.
 */
#include "ui/widgets/bank/PBPlayerSummary.h"

#include "api/AccountData.h"
#include "api/PlayerData.h"
#include "core/GlobalConfigs.h"
#include "core/NodeTools.h"
#include "core/StringTools.h"
#include "data/DataManager.h"
#include "engine/base/Rect.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"

using namespace engine;

namespace {

constexpr const char* kNoAccount = "No Account";
constexpr const char* kLinked = "Linked";
// A label that cannot shrink below this is left as it is, so a fit always ends.
constexpr float kSmallestFont = 1.f;

}  // namespace

std::shared_ptr<PBPlayerSummary> PBPlayerSummary::create(const Size& size, std::shared_ptr<PlayerData> player,
                                                         Callback callback) {
    auto card = createNode<PBPlayerSummary>(size, std::move(player), std::move(callback));
    if (card)
        card->addEvents();
    return card;
}

// Returns three entries in a fixed order whatever the player holds, null included, so init can
// index them with any count from columnCount. The linked account's text is passed on unformatted,
// and an empty one is what makes init show the replacement texts.
std::vector<PBPlayerSummary::Column> PBPlayerSummary::columnsFor(const PlayerData* player) {
    std::shared_ptr<AccountData> account;
    std::string syncname;
    if (player) {
        account = player->getSavingsData();
        syncname = player->syncname;
    }
    // A missing account record reads like an empty one.
    const std::string goal = account ? account->goal : "";
    const std::string balance = account ? account->balance : "";
    return {{"Goal", StringTools::formatDollarAmt(goal)},
            {"Balance", StringTools::formatDollarAmt(balance)},
            {"Linked Account", syncname}};
}

int PBPlayerSummary::columnCount() {
    if (!GlobalConfigs::SYNC_ENABLED)
        return 2;
    // Linking counts as in use only with sync enabled, a data manager present and its credential
    // data filled; anything less gives two columns.
    auto dm = DataManager::getInstance();
    return dm && !dm->getCredentialData().empty() ? 3 : 2;
}

bool PBPlayerSummary::init(const Size& size, std::shared_ptr<PlayerData> player, Callback callback) {
    if (!Node::init())
        return false;
    setContentSize(size);
    player_ = std::move(player);
    callback_ = std::move(callback);

    background_ = ColorLayer::create(kBackground, size.width, size.height);
    background_->setPosition(0, 0);
    background_->setName("summaryBackground");
    addChild(background_, 0);

    const auto texts = columnsFor(player_.get());
    const int count = columnCount();
    // The count is 2 or 3, never 0, so the division holds: a 600-wide card has columns of 300 or
    // 200.
    const Size column(size.width / float(count), size.height);
    // getNode reads these members instead of taking them as arguments, so they must be set before
    // the loop below. The positions are relative to a column's own corner and serve every column.
    captionFontSize_ = 0.13f * size.height;
    valueFontSize_ = 0.4f * size.height;
    fontFile_ = kFont;
    textColor_ = Color4B::white();
    captionPosition_ = Vec2(0.5f * column.width, 0.75f * column.height);
    valuePosition_ = Vec2(0.5f * column.width, 0.35f * column.height);

    for (int i = 0; i < count; ++i) {
        std::string caption = texts[size_t(i)].caption;
        std::string value = texts[size_t(i)].value;
        if (value.empty()) {
            caption = kNoAccount;
            value = kLinked;
        }
        auto node = getNode(column, caption, value);
        node->setPosition(float(i) * column.width, 0);
        addChild(node, 1);
        columns_.push_back(node);
        // Dividers stand only between columns. A 600-wide card with three columns has them at 200
        // and 400, and one with two columns has a single one at 300.
        if (i + 1 < count) {
            auto divider = getDivider();
            divider->setPosition(float(i + 1) * column.width, 0);
            addChild(divider, 2);
            dividers_.push_back(divider);
        }
    }
    return true;
}

std::shared_ptr<Node> PBPlayerSummary::getNode(const Size& columnSize, const std::string& caption,
                                               const std::string& value) {
    auto node = Node::create();
    node->setContentSize(columnSize);
    // The "No Account" column is always the last, so the smaller type only reaches that one.
    if (caption.find("No") != std::string::npos) {
        // The order matters: the caption size is taken from the old value size, then the value
        // takes the same. On a 100-high card the value size is 40, so both become 16. The members
        // keep the new sizes for any column made afterwards.
        captionFontSize_ = 0.4f * valueFontSize_;
        valueFontSize_ = captionFontSize_;
    }
    if (auto label = Label::createWithTTF(caption, fontFile_, captionFontSize_)) {
        label->setTextColor(textColor_);
        label->setPosition(captionPosition_);
        label->setName("captionLabel");
        // A long caption ("Linked Account") stays inside its column.
        label->scaleDownToWidth(0.88f * columnSize.width);
        node->addChild(label);
    }
    if (auto label = Label::createWithTTF(value, fontFile_, valueFontSize_)) {
        // The width is fixed and the height left open, so a long value wraps and the fit below can
        // judge its real height.
        label->setDimensions(0.88f * columnSize.width, 0);
        label->setAlignment(TextHAlignment::CENTER);
        label->setTextColor(textColor_);
        label->setPosition(valuePosition_);
        label->setName("valueLabel");
        // An amount may be no higher than its own type size, which keeps it to about one line,
        // while other text may wrap up to 60% of the column: 40 against 60 on a 100-high card.
        const float limit = value.find('$') != std::string::npos ? valueFontSize_ : 0.6f * columnSize.height;
        Label::FontFit fit;
        fit.box = Size(0, limit);
        fit.wrapWidth = label->getDimensions().width;
        fit.step = kShrinkStep;
        fit.minFontSize = kSmallestFont;
        label->shrinkFontToFit(fit);
        node->addChild(label);
    }
    return node;
}

std::shared_ptr<ColorLayer> PBPlayerSummary::getDivider() {
    return ColorLayer::create(textColor_, kDividerWidth, getContentSize().height);
}

void PBPlayerSummary::addEvents() {
    listener_.attachOnce(
        this, [this](Touch* t, Event* e) { return onTouchBegan(t, e); }, nullptr,
        [this](Touch* t, Event* e) { onTouchEnded(t, e); });
}

void PBPlayerSummary::onEnter() {
    // A clean-up drops the listener; a card moved into another list listens again.
    listener_.reattach(this);
    Node::onEnter();
}

bool PBPlayerSummary::inLinkColumn(const Touch& touch) const {
    // Fewer than two dividers means a two-column card, which has no link column and so takes no
    // taps.
    if (dividers_.size() < 2 || !background_)
        return false;
    const Vec2 p = convertTouchToNodeSpace(touch);
    // The last divider's x is the link column's left edge: on a 600-wide card with three columns,
    // taps count from 400 on.
    return background_->getBoundingBox().containsPoint(p) && p.x >= dividers_.back()->getPositionX();
}

bool PBPlayerSummary::onTouchBegan(Touch* touch, Event*) {
    return NodeTools::isVisible(this) && inLinkColumn(*touch);
}

void PBPlayerSummary::onTouchEnded(Touch* touch, Event*) {
    // The column is tested again at the end, so a finger that slid off it, as in a scroll,
    // triggers nothing.
    if (!inLinkColumn(*touch) || !callback_)
        return;
    // Keeps the card alive, and the copy below keeps the function alive, should the callback
    // remove the card or swap callback_.
    auto hold = self();
    auto call = callback_;
    call(this);
}
