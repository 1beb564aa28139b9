#include "screens/home/SyncIssuePrompt.h"

#include <utility>

#include "api/LoginData.h"
#include "core/UITools.h"
#include "data/DataManager.h"
#include "engine/scene/Director.h"
#include "shell/frame/StyleNode.h"
#include "shell/frame/TopAndBotBars.h"

using namespace engine;

std::string SyncIssuePrompt::infoRow() {
    const auto login = DataManager::getCurrentLogin();
    return (login ? login->ebanking_name : std::string()) + kNotResponding;
}

Size SyncIssuePrompt::panelSize(StyleNode& screen) {
    auto* bars = screen.getTopAndBot();
    const float height = bars ? bars->getTopBound() - bars->getBotBound() : 0.f;
    return Size(UITools::getScaleScreen().width, height);
}

Vec2 SyncIssuePrompt::panelPosition(StyleNode& screen) {
    auto* bars = screen.getTopAndBot();
    return Vec2(0.5f * Director::getInstance()->getWinSize().width, bars ? bars->getBotBound() : 0.f);
}

std::shared_ptr<FmtConfOB> SyncIssuePrompt::open(StyleNode& screen, const std::string& text,
                                                 FmtConfOB::Callback callback) {
    if (!screen.getTopAndBot() || !screen.getOverlayLayer())
        return nullptr;
    auto prompt = FmtConfOB::create(panelSize(screen), kConfirmationId, kHeader, {infoRow()}, text,
                                    {kYes, kNo}, kColor, std::move(callback));
    if (!prompt)
        return nullptr;
    prompt->setPosition(panelPosition(screen));
    screen.getOverlayLayer()->addChild(prompt, kZOrder);
    prompt->slideOut();
    return prompt;
}
