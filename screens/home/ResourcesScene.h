#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/widgets/ScrollView.h"
#include "shell/frame/StyleNode.h"

class ResourceObject;

namespace engine {
class ColorLayer;
class Scene;
}  // namespace engine

// The institution's resources for parents: a vertical list of resource cards between two white rules,
// built once from the records the home bundle brought (no request is made).
class ResourcesScene : public StyleNode {
  public:
    static std::shared_ptr<engine::Scene> scene();
    static std::shared_ptr<ResourcesScene> create();
    // The texts its cards lay out, for the resources the data manager holds now.
    static std::vector<engine::Label::TextSpec> texts();
    using StyleNode::init;
    bool init() override;
    // The cards' pictures (the resources' own, saved as their records came, or the cards' default), so
    // they are decoded on the workers before the switch.
    static std::vector<std::string> cardPictures();
    void scrollViewListener(engine::Node* sender, engine::ScrollView::EventType event);

    const std::vector<ResourceObject*>& getCards() const { return cards_; }
    engine::ScrollView* getResourceScroller() const { return resourceScroller_.get(); }
    engine::ColorLayer* getTopRule() const { return topRule_.get(); }
    engine::ColorLayer* getBottomRule() const { return bottomRule_.get(); }

  private:
    std::vector<ResourceObject*> cards_;  // the node tree owns them
    std::shared_ptr<engine::ScrollView> resourceScroller_;
    std::shared_ptr<engine::ColorLayer> topRule_;
    std::shared_ptr<engine::ColorLayer> bottomRule_;
};
