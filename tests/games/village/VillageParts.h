#pragma once
// The village play scene as a test sees it: its parts read from its scene tree by kind and name, not
// handed out by the scene.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Image.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "games/kit/GameMenu.h"
#include "games/kit/MagicHand.h"
#include "games/village/SVCharacter.h"
#include "games/village/SVGull.h"
#include "games/village/SVMain.h"
#include "games/village/SVRoadStrip.h"
#include "games/village/SVSite.h"
#include "games/village/SVSiteMenu.h"
#include "games/village/SVTreat.h"
#include "games/village/SVVillage.h"
#include "ui/widgets/buttons/DoubleAreaButton.h"

namespace villageparts {

// The scene's own children of kind T (named `name` when one is given), in child order.
template <class T>
std::vector<T*> own(const SVMain& game, const char* name = nullptr) {
    std::vector<T*> out;
    for (const auto& child : game.getChildren())
        if (auto* found = dynamic_cast<T*>(child.get()); found && (!name || child->getName() == name))
            out.push_back(found);
    return out;
}
template <class T>
T* first(const SVMain& game, const char* name = nullptr) {
    auto all = own<T>(game, name);
    return all.empty() ? nullptr : all.front();
}

// The ten plots, by plot number.
inline std::vector<SVSite*> sites(const SVMain& game) {
    auto all = own<SVSite>(game);
    std::stable_sort(all.begin(), all.end(),
                     [](SVSite* a, SVSite* b) { return a->getSitePos() < b->getSitePos(); });
    return all;
}
// The plot of number `plot` (0 to 9), or nullptr.
inline SVSite* site(const SVMain& game, int plot) {
    for (auto* found : own<SVSite>(game))
        if (found->getSitePos() == plot)
            return found;
    return nullptr;
}
inline SVVillage* panel(const SVMain& game) {
    return first<SVVillage>(game);
}
inline SVRoadStrip* roadStrip(const SVMain& game) {
    return first<SVRoadStrip>(game);
}
inline SVGull* gulls(const SVMain& game) {
    return first<SVGull>(game);
}
inline GameMenu* gameMenu(const SVMain& game) {
    return first<GameMenu>(game);
}
// The plot menu on the scene (open, or closed and not yet taken away by the next touch).
inline SVSiteMenu* openMenu(const SVMain& game) {
    return first<SVSiteMenu>(game);
}
inline DoubleAreaButton* pauseButton(const SVMain& game) {
    return first<DoubleAreaButton>(game, "pauseButton");
}
inline engine::Menu* lockMenu(const SVMain& game) {
    return first<engine::Menu>(game, "lockMenu");
}
inline engine::MenuItemToggle* lockItem(const SVMain& game) {
    auto* menu = lockMenu(game);
    if (!menu)
        return nullptr;
    for (const auto& child : menu->getChildren())
        if (auto* toggle = dynamic_cast<engine::MenuItemToggle*>(child.get()))
            return toggle;
    return nullptr;
}
inline engine::Sprite* helpPicture(const SVMain& game) {
    return first<engine::Sprite>(game, "helpPicture");
}
inline engine::Menu* helpButtons(const SVMain& game) {
    return first<engine::Menu>(game, "helpButtons");
}
// The treats lying in the village to be collected, oldest first.
inline std::vector<SVTreat*> treats(const SVMain& game) {
    std::vector<SVTreat*> out;
    for (auto* treat : own<SVTreat>(game))
        if (!treat->getIsExpiring())
            out.push_back(treat);
    return out;
}
// Treats collected or expired that are still on the scene, fading, until the sweep takes them.
inline std::vector<SVTreat*> leavingTreats(const SVMain& game) {
    std::vector<SVTreat*> out;
    for (auto* treat : own<SVTreat>(game))
        if (treat->getIsExpiring())
            out.push_back(treat);
    return out;
}
// The first-visit guide's hand, while it shows.
inline MagicHand* tutorialHand(const SVMain& game) {
    return first<MagicHand>(game, SVMain::kMagicHand);
}
// A plot menu is open (shown; a closed one stays on the scene, hidden, until the next touch).
inline bool plotMenuOpen(const SVMain& game) {
    auto* menu = openMenu(game);
    return menu && menu->isVisible();
}
// The pause menu or the help pages cover the village.
inline bool overlayOpen(const SVMain& game) {
    auto* menu = gameMenu(game);
    auto* help = helpPicture(game);
    return (menu && menu->isMenuShown()) || (help && help->isVisible());
}
// The help picture shows the pixels of the page file `file`.
inline bool helpShows(const SVMain& game, const std::string& file) {
    auto* picture = helpPicture(game);
    if (!picture || !picture->isVisible() || !picture->getTexture())
        return false;
    const auto bytes = engine::Files::shared()->readBytes(file);
    engine::Image page;
    if (bytes.empty() ||
        !page.initWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
        return false;
    const engine::Image& shown = picture->getTexture()->getImage();
    return shown.getWidth() == page.getWidth() && shown.getHeight() == page.getHeight() &&
           shown.getDataLen() == page.getDataLen() &&
           std::equal(shown.getData(), shown.getData() + shown.getDataLen(), page.getData());
}
// Night: the scene wears its blue tint.
inline bool night(const SVMain& game) {
    return first<engine::ColorLayer>(game, SVMain::kNightTint) != nullptr;
}
// Plot changes are locked: the lock toggle shows its second face.
inline bool locked(const SVMain& game) {
    auto* item = lockItem(game);
    return item && item->getSelectedIndex() == 1;
}
// The residents and their shadows, same index.
inline std::vector<SVCharacter*> residents(const SVMain& game) {
    return own<SVCharacter>(game);
}
inline std::vector<engine::Sprite*> shadows(const SVMain& game) {
    return own<engine::Sprite>(game, "residentShadow");
}

}  // namespace villageparts
