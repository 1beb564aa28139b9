#pragma once
#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

namespace engine {
class ColorLayer;
class Label;
class Sprite;
}  // namespace engine

// The fixed part of a screen's frame: the coloured top bar with the institution logo or the header
// and the avatar, the title strip under it, the bottom bar with the insurance mark, and the landscape
// picture standing on the bottom bar. Screens fit their content between getTopBound and getBotBound.
class TopAndBotBars : public engine::Node {
  public:
    static constexpr const char* kTitleStripName = "sceneTitleBar";
    static constexpr const char* kTitleColorBoxName = "sceneTitleColorBox";
    static constexpr const char* kAvatarName = "topAvatar";
    static constexpr const char* kHeaderName = "headerLabel";
    static constexpr const char* kLogoName = "bankLogo";
    static constexpr const char* kInsuranceName = "insuranceMark";

    // `positionWord` "top" keeps the institution logo in the top bar, "bot" puts it in the bottom bar.
    static std::shared_ptr<TopAndBotBars> create(const std::string& title, const engine::Color4B& color,
                                                 const std::string& positionWord, const std::string& scape,
                                                 const std::string& header);
    virtual bool init(const std::string& title, const engine::Color4B& color, const std::string& positionWord,
                      const std::string& scape, const std::string& header);

    // The height "ShadowForeground.png" is stretched to, from the bottom bar up to the landscape's top.
    static float shadowScapeHeight();
    // Where the title strip's lower edge and the bottom bar's upper edge stand in this window (what
    // getTopBound and getBotBound read off built bars).
    static float titleStripY();
    static float bottomBarTop();

    // The lower edge of the title strip (0 without one).
    float getTopBound() const;
    // The upper edge of the bottom bar.
    float getBotBound() const;
    // The upper edge of the landscape picture (also while it is hidden).
    float getTopOfScape() const;
    void setScapeHeight(float h);
    void setScapeY(float y);
    void setScene(const std::string& title);
    const std::string& getScene() const { return sceneTitle_; }
    // The avatar beside the header: the current child's when the header names that child (a parent's
    // screen about one child), else the parent's in the parent's section.
    void generateAvatarAtLocation(const engine::Vec2& point, const engine::Size& size,
                                  const std::string& header);
    void avatarCallback(engine::Node* sender);

    engine::ColorLayer* getTopBar() const { return topBar_.get(); }
    engine::Sprite* getBottomBar() const { return bottomBar_.get(); }
    engine::Sprite* getScapeSprite() const { return scapeSprite_.get(); }
    engine::Label* getTitleLabel() const { return titleLabel_.get(); }

  private:
    std::string sceneTitle_;
    std::shared_ptr<engine::ColorLayer> topBar_;
    std::shared_ptr<engine::Sprite> bottomBar_;
    std::shared_ptr<engine::Sprite> scapeSprite_;
    std::shared_ptr<engine::Label> titleLabel_;
};
