#pragma once
// The runner's lap as a test sees it: its parts read from its scene tree by kind and name, not handed
// out by the lap.
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "games/dash/DDSnoutly.h"
#include "games/dash/DashScene.h"
#include "games/dash/JoyStick.h"
#include "games/dash/LevelGenerator.h"
#include "games/dash/ProgressMeter.h"
#include "games/dash/SnoutlyPointsMeter.h"
#include "games/dash/TouchTracking.h"
#include "games/kit/GameMenu.h"
#include "ui/widgets/buttons/RepeaterButton.h"
#include "ui/widgets/buttons/SingleTouchButton.h"

namespace dashparts {

// The lap's own child of kind T (its parts are its direct children).
template <class T>
T* own(const DashScene& lap) {
    for (const auto& child : lap.getChildren())
        if (auto* found = dynamic_cast<T*>(child.get()))
            return found;
    return nullptr;
}
template <class T = engine::Node>
T* named(const DashScene& lap, const char* name) {
    return lap.getChildByName<T>(name);
}

inline DDSnoutly* runner(const DashScene& lap) {
    return own<DDSnoutly>(lap);
}
inline LevelGenerator* generator(const DashScene& lap) {
    return own<LevelGenerator>(lap);
}
inline GameMenu* gameMenu(const DashScene& lap) {
    return own<GameMenu>(lap);
}
inline JoyStick* joyStick(const DashScene& lap) {
    return own<JoyStick>(lap);
}
inline TouchTracking* touchTracking(const DashScene& lap) {
    return own<TouchTracking>(lap);
}
inline ProgressMeter* progressMeter(const DashScene& lap) {
    return own<ProgressMeter>(lap);
}
inline SnoutlyPointsMeter* pointsMeter(const DashScene& lap) {
    return own<SnoutlyPointsMeter>(lap);
}
inline engine::Label* lapLabel(const DashScene& lap) {
    return named<engine::Label>(lap, "lapLabel");
}
inline engine::Node* dashMeter(const DashScene& lap) {
    return named(lap, "dashMeter");
}
inline engine::Sprite* glow(const DashScene& lap) {
    return named<engine::Sprite>(lap, DashScene::kGlowName);
}
inline SingleTouchButton* controlToggle(const DashScene& lap) {
    return named<SingleTouchButton>(lap, DashScene::kToggleName);
}
inline SingleTouchButton* touchDashButton(const DashScene& lap) {
    return named<SingleTouchButton>(lap, "dashButton");
}
inline RepeaterButton* stickDashButton(const DashScene& lap) {
    return named<RepeaterButton>(lap, "stickDashButton");
}
inline RepeaterButton* stickJumpButton(const DashScene& lap) {
    return named<RepeaterButton>(lap, "stickJumpButton");
}
// The sets on the track, in the order they were placed.
inline std::vector<engine::Node*> activeSets(const DashScene& lap) {
    std::vector<engine::Node*> sets;
    for (const auto& child : lap.getChildren())
        if (child->getLocalZOrder() == DashScene::kSetZ)
            sets.push_back(child.get());
    return sets;
}
// The background's tiles, bottom one first.
inline std::vector<engine::Sprite*> backgroundTiles(const DashScene& lap) {
    std::vector<engine::Sprite*> tiles;
    if (auto* background = named(lap, "background"))
        for (const auto& child : background->getChildren())
            if (auto* tile = dynamic_cast<engine::Sprite*>(child.get()))
                tiles.push_back(tile);
    return tiles;
}
// The points the run holds, as its meter shows them.
inline int runPoints(const DashScene& lap) {
    auto* meter = pointsMeter(lap);
    return meter ? meter->getCurrentPoints() : -1;
}

}  // namespace dashparts
