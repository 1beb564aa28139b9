#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "ui/overlays/panels/OverlayBox.h"

class HistoryLineItem;
class TransactionData;

namespace engine {
class Label;
class ScrollView;
}  // namespace engine

// A slide-out panel listing transactions as a date / note / amount table, newest first, all of them
// or only one spending category's. It shares the records as the data manager hands them out, so none
// is freed while it shows it.
class HistoryOverlayBox : public OverlayBox {
  public:
    using Transactions = std::vector<std::shared_ptr<TransactionData>>;
    static constexpr const char* kFont = "Archer-Semibold.otf";
    static constexpr const char* kScrollName = "historyScrollView";

    static std::shared_ptr<HistoryOverlayBox> create(const engine::Size& size,
                                                     const Transactions& transactions);
    using OverlayBox::init;
    virtual bool init(const engine::Size& size, const Transactions& transactions);
    virtual void updateItemPositioning(float top);

    // Shows the transactions noted with one of the words (exact, case counts); with "Savings" among
    // them the savings account's other entries follow, else with "Giving" the giving account's.
    // No words: the plain "History" header and no rows.
    void filterTransactionsByNote(const std::vector<std::string>& words);
    void filterTransactionsByNone();
    void setHeaderString(const std::string& text);
    void updateTransactions(const Transactions& transactions);
    void sortTransactions();

    // Newest first: a before b exactly when a's date is later.
    static bool compareTransactionDate(const std::shared_ptr<TransactionData>& a,
                                       const std::shared_ptr<TransactionData>& b);
    static bool isTransInVec(const std::shared_ptr<TransactionData>& t, const Transactions& list);
    static std::vector<std::string> convertTransactionsToString(const TransactionData& t);
    void scrollViewListener(engine::Node* sender, int type);

    const Transactions& getTransactions() const { return transactions_; }
    const std::vector<std::shared_ptr<HistoryLineItem>>& getLineItems() const { return lineItems_; }
    engine::Label* getHistoryHeader() const { return headerLabel_.get(); }
    engine::ScrollView* getScrollView() const { return scrollView_.get(); }

  protected:
    void layOutRows(const Transactions& shown);
    engine::Size rowSize() const;

  private:
    Transactions transactions_;
    std::vector<std::shared_ptr<HistoryLineItem>> lineItems_;
    std::shared_ptr<engine::Label> headerLabel_;
    std::shared_ptr<engine::ScrollView> scrollView_;
};
