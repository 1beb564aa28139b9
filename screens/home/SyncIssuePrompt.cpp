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

std::shared_ptr<FmtConfOB> SyncIssuePrompt::open(StyleNode& screen, const std::string& text,
                                                 FmtConfOB::Callback callback) {
    auto* bars = screen.getTopAndBot();
    if (!bars || !screen.getOverlayLayer())
        return nullptr;
    const float top = bars->getTopBound();
    const float bot = bars->getBotBound();
    auto prompt = FmtConfOB::create(Size(UITools::getScaleScreen().width, top - bot), kConfirmationId,
                                    kHeader, {infoRow()}, text, {kYes, kNo}, kColor, std::move(callback));
    if (!prompt)
        return nullptr;
    prompt->setPosition(0.5f * Director::getInstance()->getWinSize().width, bot);
    screen.getOverlayLayer()->addChild(prompt, kZOrder);
    prompt->slideOut();
    return prompt;
}
