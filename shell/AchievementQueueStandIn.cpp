/*
 * Makes one node on first use and connects it to the scene switch and the data manager through
 * lambdas that look it up at each call instead of capturing it, so after a destroy the next call
 * makes a new one. Achievements from the sink join the queue, while the repeating check only
 * counts its runs.
 */
#include "shell/AchievementQueueStandIn.h"

#include "api/PlayerAchievementData.h"
#include "data/DataManager.h"
#include "shell/AchievementHost.h"

namespace {
std::shared_ptr<AchievementQueueStandIn>& instance() {
    static std::shared_ptr<AchievementQueueStandIn> node;
    return node;
}
}  // namespace

std::shared_ptr<AchievementQueueStandIn> AchievementQueueStandIn::getInstance() {
    auto& node = instance();
    if (!node)
        node = engine::createNode<AchievementQueueStandIn>();
    return node;
}

void AchievementQueueStandIn::destroyInstanceForTests() {
    auto& node = instance();
    // Resetting the pointer alone would leave the node in its parent's tree.
    if (node && node->getParent())
        node->removeFromParentAndCleanup(true);
    node.reset();
}

void AchievementQueueStandIn::install() {
    AchievementHost::install({[] { return std::static_pointer_cast<engine::Node>(getInstance()); },
                              [] { getInstance()->schedulePanelQueue(); }});
    // With no data manager yet, only the host registration above takes effect.
    if (auto manager = DataManager::getInstance()) {
        manager->setAchievementPanelSink([](std::shared_ptr<PlayerAchievementData> achievement) {
            getInstance()->addPanelToQueue(achievement);
        });
    }
}

void AchievementQueueStandIn::addPanelToQueue(std::shared_ptr<PlayerAchievementData> achievement) {
    if (achievement)
        queue_.push_back(std::move(achievement));
}

void AchievementQueueStandIn::schedulePanelQueue() {
    if (isScheduled(kCheckKey))
        return;
    // The cards come later: the check keeps the queue as it is.
    schedule([this](float) { ++checks_; }, kCheckSeconds, kCheckKey);
}
