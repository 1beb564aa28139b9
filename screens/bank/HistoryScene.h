#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "screens/bank/HistoryTrans.h"
#include "shell/frame/StyleNode.h"
#include "ui/widgets/bank/PigPieItem.h"

class ColorBubbleButton;
class HistoryOverlayBox;
class LabeledButton;
class PigPieChart;
class TransactionData;

namespace engine {
class Scene;
}

// The child's "My History" screen (title "PFM"): where the current player's money went, in the eight
// spending categories, as a pig pie chart with one bubble per category under it. A bubble slides in
// the history panel filtered to its category's notes, "View All" unfiltered.
//
// Everything is computed once, when the screen is built, from the lists the data manager holds; the
// screen queues nothing. Amounts are summed in whole cents. Spending out and deposits into savings and
// giving make up the history total, so a category's share can pass 100 % when positive spending
// entries carry its notes; the pie clamps each slice.
class HistoryScene : public StyleNode {
  public:
    using Transactions = std::vector<std::shared_ptr<TransactionData>>;
    static constexpr const char* kTitle = "My History";
    static constexpr const char* kSheet = "BankSpriteSheet.plist";

    static std::shared_ptr<engine::Scene> scene();
    static std::shared_ptr<HistoryScene> create();
    bool init() override;

    // One account's entries, last record first: "Spending", "Savings", anything else giving.
    static std::vector<HistoryTrans> getTransactions(const std::string& kind);
    // Spending, savings and giving joined, then reversed.
    static Transactions getAllTransactionData();
    // Cents of |amount| over the entries, of either sign, whose note is one of the notes.
    static double getTotalAmountInVecWithNotes(const std::vector<HistoryTrans>& list,
                                               const std::vector<std::string>& notes);
    // Cents of the catch-all category: entries not above 0 noted as "Other" without " to ", or noted
    // under no other category.
    static double getTotalOtherAmount(const std::vector<HistoryTrans>& list,
                                      const std::vector<PigPieItem>& categories,
                                      const std::vector<std::string>& otherNotes);

    // The categories with their shares and their bubble texts, from the current player's lists.
    struct Summary {
        std::vector<HistoryTrans> history;
        std::vector<PigPieItem> categories;
        std::vector<std::string> texts;
        double totalCents = 0;
    };
    static Summary summarise();

    void colorBubbleCallback(ColorBubbleButton* bubble);
    void openButtonCallback(engine::Node* sender);
    void menuBackCallback(engine::Node* sender);
    // Fill the panel's list directly; none of the screen's controls calls them.
    void openHistoryOverlay(engine::Node* sender);
    void filterTransactionsByNote(const std::string& note);
    void filterTransactionsByNone();
    void scrollViewListener(engine::Node*, int) {}

    const std::vector<HistoryTrans>& getHistory() const { return history_; }
    const Transactions& getAllTransactions() const { return allTransactions_; }
    HistoryOverlayBox* getHistoryPanel() const { return panel_.get(); }
    PigPieChart* getPieChart() const { return pieChart_.get(); }
    const std::vector<std::shared_ptr<ColorBubbleButton>>& getBubbles() const { return bubbles_; }
    LabeledButton* getViewAllButton() const { return viewAll_.get(); }
    LabeledButton* getBackButton() const { return back_.get(); }

  private:
    bool controlsBlocked() const;
    void fillPanel(const std::string& header, const std::string* note);

    std::vector<HistoryTrans> history_;
    Transactions allTransactions_;
    std::shared_ptr<HistoryOverlayBox> panel_;
    std::shared_ptr<PigPieChart> pieChart_;
    std::vector<std::shared_ptr<ColorBubbleButton>> bubbles_;
    std::shared_ptr<LabeledButton> viewAll_;
    std::shared_ptr<LabeledButton> back_;
};
