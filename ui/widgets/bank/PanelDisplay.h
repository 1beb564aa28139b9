#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/scene/Node.h"
#include "ui/widgets/bank/PanelData.h"
#include "ui/widgets/touch/SwallowingListener.h"

namespace engine {
class ColorLayer;
class Event;
class EventListenerTouchOneByOne;
class Label;
class NineSlice;
class Sprite;
class Touch;
}  // namespace engine

class Panel;

// One card of the parent's children list: a name column (icon over name) whose size is the card's
// content size, then a strip of panels to its right separated by thin lines, on one card background.
// A touch begun in the name column tints the card and, ending on the card, calls the callback.
// A card without panels has no first line: its whole card is the name column.
class PanelDisplay : public engine::Node {
  public:
    // Receives the card itself.
    using Callback = std::function<void(PanelDisplay*)>;
    static constexpr const char* kFont = "Archer-Semibold.otf";
    static constexpr const char* kBackground = "ParentBankPanel.png";
    static constexpr engine::Color3B kTextColor{88, 89, 91};
    static constexpr engine::Color3B kPressedColor{27, 187, 194};

    static std::shared_ptr<PanelDisplay> create(std::shared_ptr<engine::Sprite> icon,
                                                const std::string& mainText,
                                                const std::vector<PanelData>& panels, Callback callback);
    using Node::init;
    virtual bool init(std::shared_ptr<engine::Sprite> icon, const std::string& mainText,
                      const std::vector<PanelData>& panels, Callback callback);
    void addEvents();
    void onEnter() override;
    void setContentSize(const engine::Size& size) override;

    // The whole card, panels included.
    virtual engine::Size getFullSize() const;
    virtual engine::Sprite* getIconSprite() const;
    virtual std::vector<PanelData> getPanelData() const;
    virtual std::string getMainTextStr() const;
    // A new, unattached separator line.
    virtual std::shared_ptr<engine::ColorLayer> getVerticalLine() const;

    engine::Label* getMainLabel() const { return mainLabel_.get(); }
    engine::NineSlice* getBackground() const { return background_.get(); }
    const std::vector<std::shared_ptr<Panel>>& getPanels() const { return panels_; }
    const std::vector<std::shared_ptr<engine::ColorLayer>>& getLines() const { return lines_; }

  protected:
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

  private:
    void updateView();
    bool onCard(engine::Touch& touch) const;

    std::shared_ptr<engine::Sprite> icon_;
    std::string mainText_;
    std::vector<PanelData> data_;
    Callback callback_;
    bool laidOut_ = false;
    std::shared_ptr<engine::Label> mainLabel_;
    std::shared_ptr<engine::NineSlice> background_;
    std::vector<std::shared_ptr<Panel>> panels_;
    std::vector<std::shared_ptr<engine::ColorLayer>> lines_;
    SwallowingListener listener_;
};
