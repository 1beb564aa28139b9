/*
 * Builds an overlay panel with a player's name as title and three stacked sections, each with a
 * heading, a trophy and a line holding balance and goal. The layout is made once in init, walking
 * downwards from the title; after that only label texts change. Goal data is matched to sections
 * by position, so the vector's order matters: saving, spending, giving. Text for the sections goes
 * through writeSections, both at construction and on later updates.
 */
#include "screens/goals/ParentGoalSummaryOverlayBox.h"

#include "core/NodeTools.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace engine;

namespace {
const Color4B kOrange(250, 175, 64, 255);
const Color4B kGrey(109, 110, 112, 255);
}  // namespace

std::shared_ptr<ParentGoalSummaryOverlayBox> ParentGoalSummaryOverlayBox::create(
    const Size& size, const std::string& playerName, const std::vector<GoalSummData>& goals) {
    // Events are added only once a box exists; a failed creation comes back as null.
    auto box = createNode<ParentGoalSummaryOverlayBox>(size, playerName, goals);
    if (box)
        box->addEvents();
    return box;
}

bool ParentGoalSummaryOverlayBox::init(const Size& size, const std::string& playerName,
                                       const std::vector<GoalSummData>& goals) {
    if (!OverlayBox::init(size))
        return false;
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    setContentSize(size);
    playerName_ = playerName;
    goals_ = goals;

    const float W = size.width, H = size.height;
    const Size line(0.85f * W, 0.05f * H), rule(0.9f * W, 0.01f * H);
    // f is the base font size; g is 0.6 of a line's height, the step between a rule and the text
    // next to it.
    const float f = 0.04f * H, g = 0.6f * 0.05f * H;

    titleLabel_ = Label::createWithTTF(playerName + " Goals", kTitleFont, 1.1f * f);
    const float titleY = 0.4f * H;
    if (titleLabel_) {
        titleLabel_->setTextColor(Color4B::white());
        titleLabel_->setPosition(0, titleY);
        addChild(titleLabel_, 3);
    }
    // Rules start at -0.45 W and are 0.9 W wide, so they are centred on x = 0. With H = 1000 the
    // title is at 400 and this rule at 400 - 30 - 10 = 360.
    float ruleY = titleY - g - 0.01f * H;
    createBorderWithSizeAt(rule, Vec2(-0.45f * W, ruleY), kOrange)->setLocalZOrder(3);
    // With fewer than three goals the box still succeeds, showing just the title and its rule. The
    // section labels then stay null, hence the null checks elsewhere.
    if (goals.size() < 3)
        return true;

    static const char* const headings[3] = {"Saving", "Spending", "Giving"};
    static const char* const trophies[3] = {"SavingTrophy.png", "SpendingTrophy.png", "GivingTrophy.png"};
    float trophyScale = 1.f;
    for (size_t i = 0; i < 3; ++i) {
        // With H = 1000 the first heading sits at 330, its labels at 255 and the next rule at 215,
        // so each section is 145 lower than the last.
        const float headingY = ruleY - g;
        auto heading = Label::createWithTTF(headings[i], kFont, 1.05f * f, line, TextHAlignment::CENTER,
                                            TextVAlignment::CENTER);
        if (heading) {
            heading->setTextColor(Color4B::white());
            heading->setPosition(0, headingY);
            addChild(heading, 3);
        }
        auto trophy = NodeTools::frameOrEmpty(trophies[i]);
        // The first trophy is fitted to the line height and the others reuse its scale, which
        // keeps the pictures' relative sizes.
        if (i == 0) {
            NodeTools::scaleToHeight(*trophy, 0.05f * H);
            trophyScale = trophy->getScaleY();
        } else {
            trophy->setScale(trophyScale);
        }
        trophy->setPosition(0.425f * W - 0.025f * H, headingY);
        addChild(trophy, 3);

        const float labelY = headingY - 1.5f * 0.05f * H;
        // Both labels share one box and position; opposite alignments put them at the two ends of
        // the same line.
        balanceLabels_[i] =
            Label::createWithTTF("", kFont, f, line, TextHAlignment::LEFT, TextVAlignment::CENTER);
        goalLabels_[i] =
            Label::createWithTTF("", kFont, f, line, TextHAlignment::RIGHT, TextVAlignment::CENTER);
        for (const auto& label : {balanceLabels_[i], goalLabels_[i]}) {
            if (!label)
                continue;
            label->setTextColor(Color4B::white());
            label->setPosition(0, labelY);
            addChild(label, 3);
        }
        if (i < 2) {
            ruleY = labelY - g - 0.01f * H;
            createBorderWithSizeAt(rule, Vec2(-0.45f * W, ruleY), kGrey)->setLocalZOrder(3);
        }
    }
    createBorderWithSizeAt(rule, Vec2(-0.45f * W, 0.015f * H - 0.5f * H), kOrange)->setLocalZOrder(3);
    // The labels were created empty, so they must exist before this call fills them.
    writeSections();
    hideChildren();
    return true;
}

void ParentGoalSummaryOverlayBox::writeSections() {
    if (goals_.size() < 3)
        return;
    for (size_t i = 0; i < 3; ++i) {
        if (balanceLabels_[i])
            balanceLabels_[i]->setString("Balance: " + goals_[i].balance);
        if (goalLabels_[i])
            goalLabels_[i]->setString("Goal: " + goals_[i].goal);
    }
}

// A list that is too short is ignored and the previous figures stay; entries past the third are
// stored but not shown.
void ParentGoalSummaryOverlayBox::setGoalData(const std::vector<GoalSummData>& goals) {
    if (goals.size() < 3)
        return;
    goals_ = goals;
    writeSections();
}

void ParentGoalSummaryOverlayBox::setPlayerName(const std::string& name) {
    playerName_ = name;
    if (titleLabel_)
        titleLabel_->setString(name + " Goals");
}

// Null for a section above 2 or a label that was not built; the box keeps ownership.
Label* ParentGoalSummaryOverlayBox::getBalanceLabel(size_t section) const {
    return section < 3 ? balanceLabels_[section].get() : nullptr;
}

Label* ParentGoalSummaryOverlayBox::getGoalLabel(size_t section) const {
    return section < 3 ? goalLabels_[section].get() : nullptr;
}
