/*
 * Builds a panel with a header, a column line and a scrolling table of transactions, and lays the
 * table out again when the list or the filter changes. transactions_ holds the full list, without
 * nulls and sorted; the filters pick from it without altering it. They and updateTransactions()
 * finish in layOutRows(), which replaces the row widgets and has updateItemPositioning() place
 * them for the final scroll height. init() must have succeeded first, as the layout uses
 * scrollView_ unchecked.
 */
#include "ui/overlays/bank/HistoryOverlayBox.h"

#include <algorithm>

#include "api/TransactionData.h"
#include "core/DateManager.h"
#include "core/MoneyText.h"
#include "core/UITools.h"
#include "data/DataManager.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/widgets/ScrollView.h"
#include "ui/widgets/lists/HistoryLineItem.h"

using namespace engine;

namespace {

const Color4B kRule(27, 187, 194, 255);

// The accounts' names as the data manager spells them (the third of each name list).
const char* const kSavings = "Savings";
const char* const kGiving = "Giving";

}  // namespace

std::shared_ptr<HistoryOverlayBox> HistoryOverlayBox::create(const Size& size,
                                                             const Transactions& transactions) {
    auto box = createNode<HistoryOverlayBox>(size, transactions);
    if (box)
        box->addEvents();
    return box;
}

Size HistoryOverlayBox::rowSize() const {
    return {0.85f * size_.width, 0.03f * UITools::getScaleScreen().height};
}

bool HistoryOverlayBox::init(const Size& size, const Transactions& transactions) {
    if (!OverlayBox::init(size))
        return false;
    const float w = size.width;
    const float h = size.height;

    headerLabel_ = Label::createWithTTF("History", kFont, 0.04f * h);
    if (!headerLabel_)
        return false;
    headerLabel_->setTextColor(Color4B::white());
    headerLabel_->setAnchorPoint({0.5f, 0.5f});
    headerLabel_->setPosition(0, 0.4f * h);
    addChild(headerLabel_, 1);

    const Size rule(0.9f * w, 0.01f * h);
    const float headerBottom = 0.4f * h - 0.5f * headerLabel_->getContentSize().height;
    auto first = createBorderWithSizeAt(rule, {-0.5f * rule.width, headerBottom - rule.height}, kRule);

    // Nulls are dropped here and in updateTransactions() because filtering and layout dereference
    // the entries unchecked.
    for (const auto& t : transactions)
        if (t)
            transactions_.push_back(t);
    sortTransactions();

    const Size view(0.85f * w, 0.75f * h);
    scrollView_ = UITools::getStandardSVConfig(view, view);
    if (!scrollView_)
        return false;
    scrollView_->setDirection(ScrollView::Direction::VERTICAL);
    scrollView_->setBounceEnabled(true);
    scrollView_->setTouchEnabled(true);
    scrollView_->setAnchorPoint({0, 0});
    // With the anchor at the lower left corner, this centres the view sideways and sets it low in
    // the panel: for h = 1000 it spans y from -475 to 275.
    scrollView_->setPosition(-0.425f * w, -0.1f * h - 0.375f * h);
    scrollView_->addEventListener([this](Node* sender, ScrollView::EventType type) {
        scrollViewListener(sender, static_cast<int>(type));
    });
    scrollView_->setName(kScrollName);
    addChild(scrollView_, 5);

    const Size row = rowSize();
    if (auto columns = HistoryLineItem::create({"Date", "Note", "Amount"}, kFont, row)) {
        const float firstBottom = headerBottom - rule.height;
        columns->setPosition(0, firstBottom - 0.5f * columns->getContentSize().height);
        addChild(columns, 4);
        const float columnsBottom = firstBottom - columns->getContentSize().height;
        createBorderWithSizeAt(rule, {-0.5f * rule.width, columnsBottom - rule.height}, kRule);
    }
    (void)first;

    layOutRows(transactions_);
    hideChildren();
    return true;
}

// Makes the rows top down, in the order given. A row whose widget can't be created is skipped, so
// lineItems_ may be shorter than shown and their indexes need not match.
void HistoryOverlayBox::layOutRows(const Transactions& shown) {
    for (auto& row : lineItems_) row->removeFromParent();
    lineItems_.clear();
    const Size view = scrollView_->getContentSize();
    const Size row = rowSize();
    // A first guess at the scroll height, at least the view's, so that a short list still starts
    // at the top edge.
    float inner = std::max(2 * row.height * static_cast<float>(shown.size()), view.height);

    float top = inner;
    float total = 0;
    for (const auto& t : shown) {
        auto item = HistoryLineItem::create(convertTransactionsToString(*t), kFont, row);
        if (!item)
            continue;
        const float rh = item->getContentSize().height;
        // Each row takes 1.35 of its height: with rh = 20 and top = 300 the row sits at 283 and
        // the next top is 273, a gap of 7 between neighbours.
        const float y = top - 0.85f * rh;
        item->setPosition(0.5f * view.width, y);
        scrollView_->addChild(item, 2);
        lineItems_.push_back(item);
        top = y - 0.5f * rh;
        total += 1.35f * rh;
    }
    // Covers rows that come out taller than asked for: ten rows of 20 in a view of 300 give a
    // guess of 400, but at 60 each they need 810. The rows were placed from the old top, so they
    // are placed again below.
    inner = std::max(inner, total);
    scrollView_->setInnerContainerSize({view.width, inner});
    scrollView_->scrollToTop(1, true);
    updateItemPositioning(inner);
}

void HistoryOverlayBox::updateItemPositioning(float top) {
    for (auto& item : lineItems_) {
        const float rh = item->getContentSize().height;
        const float y = top - 0.85f * rh;
        item->setPositionY(y);
        top = y - 0.5f * rh;
    }
    scrollView_->scrollToTop(1, true);
}

void HistoryOverlayBox::filterTransactionsByNote(const std::vector<std::string>& words) {
    if (words.empty()) {
        // Nothing to show rather than a header read past the end of the list.
        setHeaderString("History");
        layOutRows({});
        return;
    }
    setHeaderString(words.front() + " History");
    Transactions shown;
    for (const auto& t : transactions_)
        if (DataManager::isStrInVec(t->note, words))
            shown.push_back(t);
    const char* account = nullptr;
    if (DataManager::isStrInVec(kSavings, words))
        account = kSavings;
    else if (DataManager::isStrInVec(kGiving, words))
        account = kGiving;
    if (account) {
        // The copy holds just the note matches, so entries appended in the loop don't enter the
        // duplicate check. The account's entries come after the matches, not merged with them by
        // date.
        const Transactions matched = shown;
        for (const auto& t : transactions_)
            if (t->accounttype == account && !isTransInVec(t, matched))
                shown.push_back(t);
    }
    layOutRows(shown);
}

void HistoryOverlayBox::filterTransactionsByNone() {
    setHeaderString("All History");
    layOutRows(transactions_);
}

void HistoryOverlayBox::setHeaderString(const std::string& text) {
    if (headerLabel_)
        headerLabel_->setString(text);
}

// Shows the whole new list, so a filter has to be applied again afterwards. The argument must not
// be this box's own getTransactions(), which clear() would empty before the copy.
void HistoryOverlayBox::updateTransactions(const Transactions& transactions) {
    transactions_.clear();
    for (const auto& t : transactions)
        if (t)
            transactions_.push_back(t);
    sortTransactions();
    layOutRows(transactions_);
}

void HistoryOverlayBox::sortTransactions() {
    std::sort(transactions_.begin(), transactions_.end(), compareTransactionDate);
}

bool HistoryOverlayBox::compareTransactionDate(const std::shared_ptr<TransactionData>& a,
                                               const std::shared_ptr<TransactionData>& b) {
    // Negating "less than or equal" gives a strict "later", as std::sort requires: equal dates
    // yield false both ways, and their order among themselves is not fixed.
    return !DateManager::isDateLessThanOrEqualTo(a->date, b->date);
}

// Compares pointers, not contents: two separate records with the same fields count as different.
bool HistoryOverlayBox::isTransInVec(const std::shared_ptr<TransactionData>& t, const Transactions& list) {
    return std::find(list.begin(), list.end(), t) != list.end();
}

std::vector<std::string> HistoryOverlayBox::convertTransactionsToString(const TransactionData& t) {
    return {DateManager::formatDateForDisplay(t.date), t.note, MoneyText::storedWithDollarSign(t.amount)};
}

void HistoryOverlayBox::scrollViewListener(Node* /*sender*/, int /*type*/) {}
