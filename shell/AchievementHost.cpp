/*
 * Forwards calls to two callbacks held in one function-local static; until install fills them,
 * getNode answers null and schedulePanelQueue does nothing.
 */
#include "shell/AchievementHost.h"

#include "engine/scene/Node.h"

namespace {
AchievementHost::Registration& registration() {
    static AchievementHost::Registration r;
    return r;
}
}  // namespace

void AchievementHost::install(Registration r) {
    registration() = std::move(r);
}

std::shared_ptr<engine::Node> AchievementHost::getNode() {
    return registration().node ? registration().node() : nullptr;
}

void AchievementHost::schedulePanelQueue() {
    if (registration().schedulePanelQueue)
        registration().schedulePanelQueue();
}
