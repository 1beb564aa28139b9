// The "birthday" type of GenericPickerButton: a month column and a day column, shown as "March, 5"
// and kept as the year-less "0000-03-05".
#include <algorithm>
#include <array>
#include <cstdio>

#include "core/DateManager.h"
#include "core/StringTools.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/pickers/GenericPickerButton.h"
#include "ui/widgets/pickers/MultiPickerDroid.h"
#include "ui/widgets/pickers/PickerPanel.h"

using namespace engine;

namespace {

// Index 0 is no month; February allows its 29th since there is no year.
constexpr std::array<int, 13> kDayLimits = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// A birthday text taken apart; day stays 0 when the text has no comma.
struct Birthday {
    std::string month;
    int day = 0;
};

// The month is all before the first comma; the day is what follows it, further commas left out.
Birthday split(const std::string& text) {
    Birthday b;
    // Without a comma find returns npos, and substr then takes the whole text as the month.
    // "March, 5" gives the month "March" and the day text " 5".
    const size_t comma = text.find(',');
    b.month = text.substr(0, comma);
    if (comma == std::string::npos)
        return b;
    std::string day = text.substr(comma + 1);
    day.erase(std::remove(day.begin(), day.end(), ','), day.end());
    b.day = StringTools::toInt(day);
    return b;
}

}  // namespace

// Compares the full name exactly, case included. "March" at index 2 gives 3; an unknown name gives
// 0, which getMaxDayForMonth turns into a limit of 0.
int GenericPickerButton::getNumForMonth(const std::string& month) {
    for (size_t i = 0; i < DateManager::moNames.size(); ++i)
        if (month == DateManager::moNames[i])
            return int(i) + 1;
    return 0;
}

int GenericPickerButton::getMaxDayForMonth(int month) {
    return month >= 0 && month <= 12 ? kDayLimits[size_t(month)] : 0;
}

// Only the upper end is limited: "April, 31" has month 4 with limit 30 and becomes "April, 30". An
// unknown month pulls a positive day down to 0.
std::string GenericPickerButton::checkBirthdayValidity(const std::string& birthday) {
    const Birthday b = split(birthday);
    const int limit = getMaxDayForMonth(getNumForMonth(b.month));
    return b.month + ", " + std::to_string(std::min(b.day, limit));
}

// Does not limit the day itself, so takeBirthday passes it a caption that checkBirthdayValidity
// has already corrected.
std::string GenericPickerButton::convertBirthdayToNum(const std::string& birthday) {
    const Birthday b = split(birthday);
    char out[48];
    std::snprintf(out, sizeof out, "0000-%02d-%02d", getNumForMonth(b.month), b.day);
    return out;
}

void GenericPickerButton::buildBirthdayPicker(Node& host, const Size& size) {
    std::vector<std::string> months(DateManager::moNames.begin(), DateManager::moNames.end()), days;
    // The day column offers 31 days whatever the month; a day too high for the month is corrected
    // on closing.
    for (int d = 1; d <= 31; ++d) days.push_back(std::to_string(d));
    auto picker = MultiPickerDroid::create({months, days}, size);
    if (!picker)
        return;
    picker->setPosition(host.convertToNodeSpace(Vec2::zero()));
    picker->setName("multiListPicker");
    host.addChild(picker, PickerPanel::kWhiteBoxZ + 1);
    picker_ = picker;
    if (selectedOption_.empty())
        return;
    // The kept "0000-03-05" gives 3 and 5, then "March, 5". Splitting leaves a space before the 5,
    // which must go, or the part would not equal the row text "5".
    std::vector<int> p = DateManager::parseDateIntoAmJulianFormat(selectedOption_);
    const std::string text = DateManager::getMonthNameForNum(p[0]) + ", " + std::to_string(p[1]);
    std::vector<std::string> parts;
    for (std::string part : StringTools::string_split(text, ',')) {
        part.erase(std::remove(part.begin(), part.end(), ' '), part.end());
        parts.push_back(part);
    }
    picker->setSelectedOptions(parts);
}

void GenericPickerButton::takeBirthday(Node* built) {
    std::string text;
    if (auto* picker = dynamic_cast<MultiPickerDroid*>(built)) {
        text = picker->getSelectedOptionByCol(0) + ", " + picker->getSelectedOptionByCol(1);
        picker->removeFromParent();
    }
    // The kept value is made from the corrected caption, so both name the same day: "April, 31"
    // shows as "April, 30" and is kept as "0000-04-30".
    const std::string caption = checkBirthdayValidity(text);
    mainButton_->setText(caption);
    selectedOption_ = convertBirthdayToNum(caption);
}
