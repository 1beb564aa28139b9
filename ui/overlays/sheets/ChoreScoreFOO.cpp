/*
 * Turns a list of chore records into five figures on a fold-out sheet. init lays out the rows on
 * the background picture; updateAllLabels then runs calcAllTotals, which fills the three counters,
 * and derives percentage and letter from them. Changing the player or the records recalculates at
 * once, whereas the date setters only store their bound, so updateAllLabels must be called after
 * them. The folding comes from the base class, and the overrides at the end add a sound to its
 * stages.
 */
#include "ui/overlays/sheets/ChoreScoreFOO.h"

#include <algorithm>
#include <cstdlib>

#include "api/ChoreData.h"
#include "api/ChoreTransactionData.h"
#include "core/DateManager.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "shell/SoundManager.h"

using namespace engine;

namespace {

const Color3B kPlain{88, 89, 91};
const Color3B kValue{234, 11, 140};
const Color3B kTitle{127, 80, 151};
constexpr const char* kFont = "Archer-Semibold.otf";

// Leading decimal digits with an optional sign; 0 when there are none.
int leadingInt(const std::string& text) {
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

std::shared_ptr<Label> makeLabel(const std::string& text, float size, const Color3B& colour,
                                 const Vec2& anchor) {
    auto label = Label::createWithTTF(text, kFont, size);
    if (label) {
        label->setTextColor(Color4B(colour.r, colour.g, colour.b, 255));
        label->setAnchorPoint(anchor);
    }
    return label;
}

}  // namespace

std::shared_ptr<ChoreScoreFOO> ChoreScoreFOO::create(const Size& size, RecordList<ChoreData> chores) {
    auto card = std::make_shared<ChoreScoreFOO>();
    if (!card->init(size, std::move(chores)))
        return nullptr;
    // init does not attach the touch and back-key handlers, so this has to follow it.
    card->addEvents();
    return card;
}

bool ChoreScoreFOO::init(const Size& size, RecordList<ChoreData> chores) {
    if (!FoldOutOverlay::init(size, "ScoreCard", "ScoreCardPaperClip.png"))
        return false;
    chores_ = std::move(chores);
    // minDate_ stays empty, so the period begins without a lower bound.
    maxDate_ = DateManager::getTodaysDateDB();

    Sprite* bg = getMainBG();
    const Size B = bg->getContentSize();
    // Every length comes from the picture's own size, because the rows are its children and scale
    // with it. At a height of 1000, f is 70, a thick rule 8.75 and a thin one about 2.19.
    const float f = 0.07f * B.height;
    const float thick = 0.125f * f, thin = thick / 4;
    const float left = 0.12f * B.width, right = 0.88f * B.width;

    auto title = makeLabel("Chore Score", 1.5f * f, kTitle, {0.5f, 0.5f});
    if (!title)
        return false;
    const float titleH = title->getContentSize().height;
    title->setPosition(B.width / 2, B.height - titleH);
    bg->addChild(title, 1);

    auto addRule = [&](float lowerEdge, float thickness) {
        auto rule = ColorLayer::create(Color4B(kTitle.r, kTitle.g, kTitle.b, 255), 0.8f * B.width, thickness);
        rule->setPosition(0.1f * B.width, lowerEdge);
        bg->addChild(rule, 1);
    };
    // A row centred f below the rule under it: the category on the left, the value on the right.
    auto addRow = [&](float centreY, const std::string& category, const std::string& name, float valueSize,
                      std::shared_ptr<Label>& value) {
        // If the category label cannot be made, the value gets the room from the left margin on.
        float catRight = left;
        if (auto cat = makeLabel(category, f, kPlain, {0.f, 0.5f})) {
            cat->setName(name);
            cat->setPosition(left, centreY);
            bg->addChild(cat, 1);
            catRight += cat->getContentSize().width;
        }
        value = makeLabel("None", valueSize, kValue, {1.f, 0.5f});
        if (value) {
            // The value keeps to the room right of its category, a gap apart: a wide one ("100 %")
            // shrinks rather than running into the category.
            value->setDimensions(std::max(f, right - catRight - 0.5f * f), value->getContentSize().height);
            value->setAlignment(TextHAlignment::RIGHT, TextVAlignment::CENTER);
            value->setFitToBox(0.5f * valueSize);
            value->setPosition(right, centreY);
            bg->addChild(value, 1);
        }
        return centreY;
    };

    float ruleBottom = title->getPositionY() - titleH / 2 - thick;
    addRule(ruleBottom, thick);
    float row = addRow(ruleBottom - f, "Grade:", "gradeCatLabel", 1.5f * f, gradeValue_);
    const struct {
        float thickness;
        const char* category;
        const char* name;
        std::shared_ptr<Label>* value;
    } rows[] = {{thick, "# Assigned:", "assignCatLabel", &assignedValue_},
                {thin, "# Submitted:", "subCatLabel", &submittedValue_},
                {thin, "# Approved:", "appCatLabel", &approvedValue_},
                {thick, "Total Score:", "percCatLabel", &percentValue_}};
    for (const auto& r : rows) {
        // The rule's upper edge lies f below the last row's centre, and the next centre f below
        // its lower edge. With f = 70 and a thickness of 8.75, a row at 500 gives a rule from 430
        // down to 421.25 and the next row at 351.25.
        ruleBottom = row - f - r.thickness;
        addRule(ruleBottom, r.thickness);
        row = addRow(ruleBottom - f, r.category, r.name, f, *r.value);
    }
    // A missing category label is tolerated, but updateAllLabels writes to these five without a
    // check.
    if (!gradeValue_ || !assignedValue_ || !submittedValue_ || !approvedValue_ || !percentValue_)
        return false;
    updateAllLabels(0);
    return true;
}

void ChoreScoreFOO::setActivePlayer(const std::string& name) {
    activePlayer_ = name;
    updateAllLabels(0);
}

void ChoreScoreFOO::setChoreData(RecordList<ChoreData> chores) {
    chores_ = std::move(chores);
    updateAllLabels(0);
}

// Starts from the totals stored in each record and takes off the occurrences outside the period,
// rather than counting those inside it. A chore with 5 assigned, 3 submitted and 2 approved that
// has one "Approved" occurrence before minDate_ adds 4, 2 and 1.
void ChoreScoreFOO::calcAllTotals() {
    approvedCount_ = submittedCount_ = assignedCount_ = 0;
    const bool everyone = activePlayer_ == kAllKids;
    for (const auto& chore : chores_) {
        if (!chore || (!everyone && chore->playername != activePlayer_))
            continue;
        int a = 0, s = 0, p = 0;
        for (const auto& occurrence : chore->activechores) {
            if (!occurrence)
                continue;
            // Both bounds belong to the period, and an empty bound leaves that side open.
            const bool outside =
                (!minDate_.empty() && DateManager::isDateLessThan(occurrence->date, minDate_)) ||
                (!maxDate_.empty() && DateManager::isDateLessThan(maxDate_, occurrence->date));
            if (!outside)
                continue;
            const std::string& status = occurrence->status;
            if (status == "Assigned") {
                a += 1;
            } else if (status == "Submitted") {
                a += 1, s += 1;
            } else if (status == "Approved") {
                a += 1, s += 1, p += 1;
            } else if (status == "Rejected") {
                // A rejected occurrence takes two off the assigned total and one off the submitted
                // total, so 5 and 3 become 3 and 2.
                a += 2, s += 1;
            }
        }
        // Clamping per chore keeps a record with more outside occurrences than its total from
        // lowering the sums of the others.
        assignedCount_ += std::max(0, leadingInt(chore->assigned) - a);
        submittedCount_ += std::max(0, leadingInt(chore->submitted) - s);
        approvedCount_ += std::max(0, leadingInt(chore->approved) - p);
    }
    // Keeps the approved share at 100 % or below, which letterFor relies on for its top grade.
    if (approvedCount_ > assignedCount_)
        assignedCount_ = approvedCount_;
}

// Returns a fraction from 0 to 1. With nothing assigned the divisor becomes 1, so the share is 0
// and the grade "F".
float ChoreScoreFOO::calcPercentageGrade() const {
    return static_cast<float>(approvedCount_) / static_cast<float>(assignedCount_ == 0 ? 1 : assignedCount_);
}

std::string ChoreScoreFOO::letterFor(float g) {
    std::string letter;
    if (g >= 90)
        letter = "A";
    else if (g >= 80)
        letter = "B";
    else if (g >= 70)
        letter = "C";
    else if (g >= 60)
        letter = "D";
    else if (g >= 50)
        letter = "E";
    else
        return "F";
    // Handled before the last digit is looked at, since 100 ends in 0 and would otherwise get a
    // minus.
    if (g == 100.f)
        return letter + "+";
    // The last whole digit picks the sign and the fraction is dropped: 87.5 gives 7 and a plain
    // "B", 88 gives "B+", 82.9 gives "B-".
    const int d = static_cast<int>(g) % 10;
    if (d >= 8)
        return letter + "+";
    if (d <= 2)
        return letter + "-";
    return letter;
}

std::string ChoreScoreFOO::calcLetterGrade() const {
    return letterFor(calcPercentageGrade() * 100.f);
}

void ChoreScoreFOO::updateAllLabels(float) {
    calcAllTotals();
    gradeValue_->setString(calcLetterGrade());
    approvedValue_->setString(std::to_string(approvedCount_));
    submittedValue_->setString(std::to_string(submittedCount_));
    assignedValue_->setString(std::to_string(assignedCount_));
    // The cast cuts the fraction off, so 7 approved of 8 shows "87 %".
    percentValue_->setString(std::to_string(static_cast<int>(calcPercentageGrade() * 100.f)) + " %");
}

// The base class's timer calls this virtually, so the sound needs no schedule of its own.
void ChoreScoreFOO::foldOpen(float dt) {
    FoldOutOverlay::foldOpen(dt);
    SoundManager::playSound("PaperFold.mp3");
}

void ChoreScoreFOO::finishOpening(float dt) {
    FoldOutOverlay::finishOpening(dt);
    SoundManager::playSound("PaperFold.mp3");
}

void ChoreScoreFOO::foldClose(float dt) {
    FoldOutOverlay::foldClose(dt);
    SoundManager::playSound("PaperFold.mp3");
}

void ChoreScoreFOO::finishClosing(float dt) {
    FoldOutOverlay::finishClosing(dt);
    SoundManager::playSound("PaperFold.mp3");
}
