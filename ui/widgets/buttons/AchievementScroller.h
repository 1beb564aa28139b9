#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class Label;
class ScrollView;
class Sprite;
}  // namespace engine

class TextureButton;

// One shelf of the trophy case: a background frame stretched to 0.95 by 0.23 of the design box, a
// title above and a sideways-scrolling, bouncing row of achievement buttons, each 0.85 of the row's
// height with equal gaps of 0.04 of its width. The position is its centre. It takes no touches itself.
class AchievementScroller : public engine::Node {
  public:
    static std::shared_ptr<AchievementScroller> create(
        const std::string& bgFrameName, const std::string& title,
        const std::vector<std::shared_ptr<TextureButton>>& buttons);
    virtual bool init(const std::string& bgFrameName, const std::string& title,
                      const std::vector<std::shared_ptr<TextureButton>>& buttons);
    virtual void scrollViewListener(engine::Node* sender, int eventType);

    // The background's horizontal scale; the trophy screen matches the case's bottom piece with it.
    float getBGScale() const;

    const std::string& getTitle() const { return title_; }
    const std::vector<std::shared_ptr<TextureButton>>& getButtons() const { return buttons_; }
    engine::ScrollView* getScrollView() const { return scrollView_.get(); }
    engine::Sprite* getBackground() const { return background_.get(); }
    engine::Label* getTitleLabel() const { return titleLabel_.get(); }

  private:
    std::string bgFrameName_;
    std::string title_;
    std::vector<std::shared_ptr<TextureButton>> buttons_;
    std::shared_ptr<engine::ScrollView> scrollView_;
    std::shared_ptr<engine::Sprite> background_;
    std::shared_ptr<engine::Label> titleLabel_;
};
