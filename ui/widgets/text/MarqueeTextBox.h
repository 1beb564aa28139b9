#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class ClippingRectangleNode;
class Label;
class NineSlice;
}  // namespace engine

// A scoreboard ticker: green digital text running right to left inside a framed board, endlessly,
// as two copies that follow each other a third of the board apart.
class MarqueeTextBox : public engine::Node {
  public:
    static std::shared_ptr<MarqueeTextBox> create(const engine::Size& size, const std::string& text);
    virtual bool init(const engine::Size& size, const std::string& text);

    // Restarts the run from the right edge.
    void setMarqueeText(const std::string& text);
    const std::string& getMarqueeText() const { return text_; }
    // Hundredths of the widget's width per second.
    void setScrollSpeed(float speed) { scrollSpeed_ = speed; }
    float getScrollSpeed() const { return scrollSpeed_; }

    void update(float dt) override;

    engine::Label* getFirstCopy() const { return firstCopy_.get(); }
    engine::Label* getSecondCopy() const { return secondCopy_.get(); }
    engine::ClippingRectangleNode* getClip() const { return clip_.get(); }

  private:
    void placeCopies();
    float gap() const;

    float scrollSpeed_ = 30.f;
    std::string text_ = "DEFAULT TEXT";
    std::shared_ptr<engine::ClippingRectangleNode> clip_;
    std::shared_ptr<engine::NineSlice> background_;
    std::shared_ptr<engine::Label> firstCopy_, secondCopy_;
    std::vector<std::shared_ptr<engine::Label>> copies_;
};
