// Shared by the avatar-row and option-selector tests: a window 1000 points wide (so the design box is
// 1000 wide too), the avatar sheet, records and a listener that stands behind a widget.
#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/EngineThread.h"
#include "engine/input/EventListener.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/WidgetTest.h"
#include "ui/widgets/selectors/GenericSelectorButton.h"
#include "ui/widgets/selectors/GenericSelectorData.h"

namespace selectorkit {

class SelectorTest : public testkit::WidgetTest {
  protected:
    void SetUp() override {
        testkit::WidgetTest::SetUp();
        // This thread is the engine thread from the start, before any frame has run: a downloaded
        // picture node dropped here is deleted at once rather than queued for a tick that never comes.
        engine::markEngineThread();
        driver.director().setWinSize({1000, 1780});
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("Avatar.plist");
    }
    // An avatar record from the sprite sheet that counts its choices under its caption.
    GenericSelectorData avatar(const std::string& caption, const std::string& kind = "Player",
                               int frame = 0) {
        GenericSelectorData d;
        d.imageName = "Avatar" + std::to_string(frame) + ".png";
        d.caption = caption;
        d.kind = kind;
        d.imageKind = GenericSelectorData::kSpriteFrame;
        d.callback = [this, caption](engine::Node*) { chosen.push_back(caption); };
        return d;
    }
    // The home screen's row: the parent, three children, "New Player".
    std::vector<GenericSelectorData> family() {
        return {avatar("Mom", "Parent"), avatar("Ann", "Player", 1), avatar("Ben", "Player", 2),
                avatar("Cal", "Player", 3), avatar("New Player", "New Player", 4)};
    }
    size_t effectCount(const std::string& file) const {
        const auto files = audio->effectFiles();
        return static_cast<size_t>(std::count(files.begin(), files.end(), file));
    }
    // A node behind everything that claims every touch, to see what passes through.
    void addListenerBehind() {
        behind = engine::Node::create();
        scene->addChild(behind, -10);
        auto listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++behindTouches;
            return true;
        };
        behind->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, behind.get());
    }

    std::vector<std::string> chosen;
    std::shared_ptr<engine::Node> behind;
    int behindTouches = 0;
};

}  // namespace selectorkit
