#include "shell/frame/FrameFonts.h"

#include "api/PlayerData.h"
#include "core/ErrorManager.h"
#include "core/UITools.h"
#include "core/WebTextureNode.h"
#include "data/DataManager.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/SceneManager.h"
#include "shell/frame/NavigationSideMenu.h"
#include "shell/frame/StyleNode.h"
#include "ui/overlays/TipPopUpBox.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/selectors/GenericSelectorButton.h"

using namespace engine;

Label::TextSpec FrameFonts::title(const std::string& text) {
    const float TB = UITools::getTopBarHeight();
    const float T = UITools::getIsTall() ? TB * 0.23f : TB * 0.45f;
    return {text,         "Bryant-RegularAlt.ttf", 0.65f * T,
            Size::zero(), TextHAlignment::CENTER,  TextVAlignment::CENTER};
}

Label::TextSpec FrameFonts::header(const std::string& text) {
    const float TB = UITools::getTopBarHeight();
    return {text, "Archer-Semibold.otf", UITools::getIsTall() ? TB * 0.15f : TB * 0.3f};
}

Label::TextSpec FrameFonts::context() {
    const double F = 1.15 * double(UITools::getRegularBarHeight());
    return {"",           "Archer-Semibold.otf",  static_cast<float>(0.35 * F),
            Size::zero(), TextHAlignment::CENTER, TextVAlignment::CENTER};
}

std::vector<Label::TextSpec> FrameFonts::all(bool framed) {
    // A first visit's tip, over any screen.
    std::vector<Label::TextSpec> texts = TipPopUpBox::fonts();
    if (!framed)
        return texts;
    texts.push_back(title(""));
    texts.push_back(header(""));
    texts.push_back(context());
    texts.emplace_back(ErrorManager::kNoError, ErrorManager::kBannerFont, ErrorManager::kBannerFontSize);
    // A button as it is made, at its picture's own size (the frame's sheet has it), before a screen
    // sizes it: the frame's questions and most screens' panels have some.
    for (auto& button : GenericButton::madeLabelText("")) texts.push_back(std::move(button));
    // The side menu, built in the frames after the entry (or in it, when the switch's effect runs it).
    const auto rows = StyleNode::sideMenuEntries([](StyleNode::SideMenuAction) { return nullptr; }).size();
    if (rows > 0)
        texts.push_back(NavigationSideMenu::rowFont(rows));
    // The avatar beside a section's header: the parent's, or the current child's (in the child's part,
    // or where the header names that child).
    if (SceneManager::getIsParentSection() || SceneManager::getIsChildSection()) {
        auto manager = DataManager::getInstance();
        auto player = manager ? manager->getCurrentPlayer() : nullptr;
        auto& frames = SpriteFrameCache::getInstance();
        for (const std::string& avatar :
             {std::string("AvatarParent.png"), player ? "Avatar" + player->avatarid + ".png" : std::string()})
            if (auto frame = frames.hasSpriteFrame(avatar) ? frames.getSpriteFrameByName(avatar) : nullptr)
                texts.push_back(GenericSelectorButton::captionText("", frame->getOriginalSize().height));
        // A child's own picture stands for the drawn avatar once it is downloaded.
        auto own = player && manager ? manager->getAvatarTextureByIDID(player->avatarid) : nullptr;
        if (auto texture =
                own ? engine::TextureCache::getInstance().getTextureForKey(own->getFileName()) : nullptr)
            texts.push_back(GenericSelectorButton::captionText("", texture->getContentSize().height));
    }
    return texts;
}
