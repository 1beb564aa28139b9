/*
 * Turns a list of transactions into the numbers and bubbles of the spending pie. getPieData first
 * walks the records, summing the negative amounts and putting normalised notes into the caller's
 * list, and then totals every category over that same list; the order matters because the totals
 * match notes exactly. Totals travel as whole cents and become percentages for the items and
 * dollar texts beside them. The bubble methods take those two lists back and pair them by index
 * with a fixed colour list, so all three must keep the same order.
 */
#include "ui/widgets/bank/PieChartUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "api/TransactionData.h"
#include "core/StringTools.h"
#include "data/DataManager.h"
#include "ui/widgets/bank/ColorBubbleButton.h"

namespace {

// Matched by position to the items: entry 0 goes with the first category of getCategories, entry 7
// with the last. Reordering one list without the other gives bubbles the wrong colour name.
const char* const kColorNames[] = {"Blue", "Purple", "Orange", "Red", "Pink", "Green", "Yellow", "Gray"};

bool contains(const std::string& text, const char* word) {
    return text.find(word) != std::string::npos;
}

}  // namespace

long long PieChartUtils::cents(const std::string& amount) {
    const char* begin = amount.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    // strtod leaves end at begin when it could read no number. The finite check matters too, since
    // strtod accepts "inf" and "nan", which llround can't turn into a whole number.
    if (end == begin || !std::isfinite(value))
        return 0;
    // Rounding rather than truncating absorbs binary error: "-0.29" times 100 comes out just short
    // of -29, and a plain cast would give -28.
    return std::llround(value * 100.0);
}

std::string PieChartUtils::normalisedNote(const std::string& note) {
    // Giving is tested first, so a note with words of both groups, such as "Savings to Giving",
    // counts as Giving.
    if (contains(note, "Giving") || contains(note, "Charity"))
        return "Giving";
    if (contains(note, "Savings") || contains(note, "Save") || contains(note, "Saving"))
        return "Savings";
    return note;
}

std::vector<PigPieItem> PieChartUtils::getCategories() {
    return {
        {"Presents", {"Presents", "Present"}, 0.f, {38, 169, 225}},
        {"Toys", {"Toy", "Toys", "Games"}, 0.f, {127, 80, 152}},
        {"Food", {"Treat", "Treats", "Food"}, 0.f, {255, 130, 21}},
        {"Activities", {"Activity", "Activities", "Sports", "Hobbies"}, 0.f, {213, 75, 90}},
        {"Clothes", {"Clothes"}, 0.f, {255, 178, 228}},
        {"Savings",
         {"Savings", "Spending to Savings", "Saving", "Deposit", "Deposit to Savings"},
         0.f,
         {107, 192, 133}},
        {"Giving",
         {"Giving", "Charity", "Give", "Spending to Giving", "Spending to Charity"},
         0.f,
         {255, 204, 51}},
        {"Other", {"Other", "Something"}, 0.f, {88, 89, 91}},
    };
}

// The caller's list may come back with some records replaced by copies; its length and order stay
// the same.
std::pair<std::vector<PigPieItem>, std::vector<std::string>> PieChartUtils::getPieData(
    Transactions& transactions) {
    auto items = getCategories();
    long long sum = 0;
    for (auto& t : transactions) {
        if (!t)
            continue;
        const long long c = cents(t->amount);
        // Money coming in and zero amounts are left out of the sum and keep their notes as they
        // were.
        if (c >= 0)
            continue;
        sum += -c;
        const std::string note = normalisedNote(t->note);
        if (note != t->note) {
            // The slot in the list gets the copy while other holders of the old record still see
            // its old note.
            auto changed = std::make_shared<TransactionData>(*t);
            changed->note = note;
            t = std::move(changed);
        }
    }
    std::vector<std::string> texts;
    texts.reserve(items.size());
    for (auto& item : items) {
        // The catch-all needs the whole item list, because it collects what no other category
        // names.
        const double total = item.name == "Other" ? getTotalOtherAmount(transactions, items, item.notes)
                                                  : getTotalAmountInVecWithNotes(transactions, item.notes);
        // Both numbers are cents, so 500 out of a sum of 2000 gives 25. Without withdrawals the
        // sum is 0 and the share stays 0 instead of dividing by it.
        item.total = sum != 0 ? static_cast<float>(total / static_cast<double>(sum) * 100.0) : 0.f;
        texts.push_back(StringTools::formatDollarFloatToStr(total / 100.0));
    }
    return {items, texts};
}

double PieChartUtils::getTotalAmountInVecWithNotes(const Transactions& transactions,
                                                   const std::vector<std::string>& notes) {
    long long total = 0;
    for (const auto& t : transactions) {
        if (!t)
            continue;
        const long long c = cents(t->amount);
        if (c < 0 && DataManager::isStrInVec(t->note, notes))
            total += -c;
    }
    return static_cast<double>(total);
}

// A withdrawal counts here when its note is one of the catch-all's own words or is listed by no
// other category. With the lists of getCategories, "Games" is left to Toys while an unlisted
// "Birthday" is added here.
double PieChartUtils::getTotalOtherAmount(const Transactions& transactions,
                                          const std::vector<PigPieItem>& items,
                                          const std::vector<std::string>& notes) {
    long long total = 0;
    for (const auto& t : transactions) {
        if (!t)
            continue;
        const long long c = cents(t->amount);
        if (c > 0)
            continue;
        // A note containing " to " doesn't pass on the catch-all's words alone; it goes on to the
        // check against the other categories.
        if (DataManager::isStrInVec(t->note, notes) && !contains(t->note, " to ")) {
            total += -c;
            continue;
        }
        bool named = false;
        for (const auto& item : items) {
            // The catch-all's own words must not mark a note as named, or it would drop out of
            // this total.
            if (item.name == "Other")
                continue;
            if (DataManager::isStrInVec(t->note, item.notes)) {
                named = true;
                break;
            }
        }
        if (!named)
            total += -c;
    }
    return static_cast<double>(total);
}

namespace {
// A missing amount text is shown as a formatted zero, so a short list of amounts doesn't cut the
// row of bubbles short.
std::string bubbleText(const std::vector<std::string>& amounts, size_t i) {
    return i < amounts.size() ? amounts[i] : StringTools::formatDollarFloatToStr(0);
}
}  // namespace

// A bubble that can't be created is skipped, so after such a failure the positions in the result
// no longer match those of the items.
std::vector<std::shared_ptr<ColorBubbleButton>> PieChartUtils::getBubbleButtons(
    const std::vector<PigPieItem>& items, const std::vector<std::string>& amounts, Callback callback) {
    std::vector<std::shared_ptr<ColorBubbleButton>> bubbles;
    const size_t n = std::min({items.size(), std::size(kColorNames)});
    for (size_t i = 0; i < n; ++i)
        if (auto bubble =
                ColorBubbleButton::create(kColorNames[i], items[i], bubbleText(amounts, i), callback))
            bubbles.push_back(bubble);
    return bubbles;
}

// Uses the same item limit, colour names and amount fallback as getBubbleButtons; change them
// together, or these texts stop matching the bubbles.
std::vector<engine::Label::TextSpec> PieChartUtils::bubbleTextSpecs(const std::vector<PigPieItem>& items,
                                                                    const std::vector<std::string>& amounts,
                                                                    float faceHeight) {
    std::vector<engine::Label::TextSpec> texts;
    const size_t n = std::min({items.size(), std::size(kColorNames)});
    for (size_t i = 0; i < n; ++i)
        for (auto& laid :
             ColorBubbleButton::textSpecs(kColorNames[i], items[i], bubbleText(amounts, i), faceHeight))
            texts.push_back(std::move(laid));
    return texts;
}
