#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Label.h"
#include "ui/widgets/bank/PigPieItem.h"

class ColorBubbleButton;
class TransactionData;

namespace engine {
class Node;
}

// Groups a child's withdrawals into the eight spending categories by their notes (exact,
// case-sensitive), works out each category's share and amount, and builds the category bubbles.
//
// Amounts are summed in whole cents, each rounded to the nearest cent, so large sums keep their cents.
// The records are shared with the data manager's worker and never changed in place: a note that
// getPieData normalises goes into a changed copy, put in the caller's list where the record was.
class PieChartUtils {
  public:
    using Transactions = std::vector<std::shared_ptr<TransactionData>>;
    using Callback = std::function<void(engine::Node*)>;

    // The eight categories in their fixed order, each with its share of all withdrawals in percent,
    // and their amount texts in the same order.
    static std::pair<std::vector<PigPieItem>, std::vector<std::string>> getPieData(
        Transactions& transactions);
    // The categories with a zero share, in their fixed order.
    static std::vector<PigPieItem> getCategories();
    // Cents of the withdrawals whose note equals one of the words.
    static double getTotalAmountInVecWithNotes(const Transactions& transactions,
                                               const std::vector<std::string>& notes);
    // Cents of the withdrawals that belong to the catch-all category.
    static double getTotalOtherAmount(const Transactions& transactions, const std::vector<PigPieItem>& items,
                                      const std::vector<std::string>& notes);
    // One bubble per item (at most eight, one per colour), in order.
    static std::vector<std::shared_ptr<ColorBubbleButton>> getBubbleButtons(
        const std::vector<PigPieItem>& items, const std::vector<std::string>& amounts, Callback callback);
    // The texts of those bubbles once sized to a face `faceHeight` tall (ColorBubbleButton::textSpecs).
    static std::vector<engine::Label::TextSpec> bubbleTextSpecs(const std::vector<PigPieItem>& items,
                                                                const std::vector<std::string>& amounts,
                                                                float faceHeight);
    // The note a withdrawal is counted under: "Giving" for a note with "Giving" or "Charity", else
    // "Savings" for one with "Savings", "Save" or "Saving", else the note itself.
    static std::string normalisedNote(const std::string& note);
    // An amount text in whole cents, rounded to the nearest; a text that is not a number is 0.
    static long long cents(const std::string& amount);
};
