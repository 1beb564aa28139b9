#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/widgets/EditBox.h"
#include "ui/widgets/art/WidgetArt.h"
#include "ui/widgets/touch/BackKeyCloser.h"

class CoverableList;
class ErrorManager;

namespace engine {
class ColorLayer;
class Event;
class EventListenerTouchOneByOne;
class Label;
class Sprite;
class Touch;
class Widget;
}  // namespace engine

// The base of every panel that rises over a screen. The screen places it closed with its centre on
// the lower edge of its content area; opening moves it up by half its height while its background
// unfolds from nothing to full height, closing hides the children at once and reverses both.
//
// Geometry: w and h are the size given to init; the panel's position is the centre of its background
// and every child is placed relative to that centre, y upwards (colour bars by their lower-left
// corner).
//
// Touches: while the panel is out it swallows every touch on its background's displayed rectangle,
// so nothing beneath it reacts; its children, in front of it, get their touches first. With the
// top-strip tap registered (addEvents) a tap in the top tenth of an open, resting background closes
// the panel. A closed panel takes nothing.
//
// The back key: while the panel is out and shown it is the panel's (closeByBackKey), so the front-most
// open panel closes and the screen behind it stays.
//
// The panel is the delegate of the edit boxes ("editBox") its subclasses put on it: when editing
// ends it filters the text down to the characters the service accepts.
class OverlayBox : public engine::Node, public engine::EditBoxDelegate {
  public:
    static std::shared_ptr<OverlayBox> create(const engine::Size& size);

    virtual bool init(const engine::Size& size);
    // Registers the top-strip tap (the swallowing of the background is always on).
    virtual void addEvents();
    // The top-strip tap; true when the touch was taken.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    // Touches taken by onTouchBegan go on here; the base does nothing with them.
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

    virtual void slideOut();
    // Open with a screen list switched off for as long as the panel is out.
    virtual void slideOutWithDisabledScroll(const std::shared_ptr<CoverableList>& list);
    // Open over a screen node the panel covers, hidden for as long as the panel is out (no tip keeps
    // clear of it then), with the screen list switched off; either may be null.
    void slideOutOver(engine::Node* covered, const std::shared_ptr<CoverableList>& list);
    virtual void slideIn();
    // What the back key does while the panel is out: it closes the panel, as a tap on its top strip
    // does (whatever the strip's own setting), and a panel that owes its entries a clean-up adds it.
    virtual void closeByBackKey();
    virtual void finishSliding(float dt);
    virtual void hideChildren();
    virtual void showChildren(float dt);

    void editBoxEditingDidBegin(engine::EditBox* editBox) override;
    void editBoxEditingDidEnd(engine::EditBox* editBox) override;
    void editBoxTextChanged(engine::EditBox* editBox, const std::string& text) override;
    void editBoxReturn(engine::EditBox* editBox) override;

    // The panel's banner shows the message of a service error code.
    virtual void showErrorMessage(const std::string& code);
    virtual ErrorManager* getErrorMgr() const { return errorMgr_.get(); }

    // Does nothing in the base; runs every frame while the panel is out when the updater is set.
    void update(float dt) override;

    // Open with a screen node made invisible for as long as the panel is out.
    void slideOutWithHiddenButton(engine::Node* node);
    void slideOutWithDelay(float delay);
    void slideOutAfterDelay(float dt);
    void flagInAfterDelay(float dt);

    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool getTouchEnabled() const { return touchEnabled_; }
    void setUpdater(bool updater) { updater_ = updater; }
    bool getIsOut() const { return isOut_; }
    bool getIsSliding() const { return isSliding_; }
    float getSlideSpeed() const { return slideSpeed_; }

    // The screen disables these itself; the panel enables each of them again at every closing.
    void setDisabledWidgets(const std::vector<std::shared_ptr<engine::Widget>>& widgets);
    const std::vector<std::shared_ptr<engine::Widget>>& getDisabledWidgets() const {
        return disabledWidgets_;
    }

    // Makes the header (label "headerLabel" over the bar "headerBorder"), or only sets its text.
    void createHeaderLabelWithBorder(const std::string& text, const engine::Color3B& color);
    // Replaces the header text and resizes it; nothing without a header.
    void setHeaderText(const std::string& text);
    // The header's font follows its length in bytes: up to 20 0.05 h, up to 35 0.04 h, else 0.03 h.
    void resizeHeaderLabel();
    engine::Label* getHeaderLabel() const;
    // The lower edge of the header bar, or 0.5 h without a header.
    float getHighestContentY() const;
    static float headerFontSizeFor(size_t bytes, float h);
    static constexpr const char* kHeaderFont = "Archer-Bold-Pro.otf";
    // The header label as a box of that size makes it, before its size follows its length.
    static engine::Label::TextSpec headerTextSpec(const std::string& text, const engine::Size& size);

    // Colour bars (plain colour layers at z-order 1 placed by their lower-left corner).
    std::shared_ptr<engine::ColorLayer> createBorderWithDefaultSizeAt(const engine::Vec2& position,
                                                                      const engine::Color4B& color,
                                                                      const std::string& name);
    std::shared_ptr<engine::ColorLayer> createBorderWithSizeAt(const engine::Size& size,
                                                               const engine::Vec2& position,
                                                               const engine::Color4B& color);
    std::shared_ptr<engine::ColorLayer> createBorderWithSizeAndTagAt(const engine::Size& size,
                                                                     const engine::Vec2& position,
                                                                     const engine::Color4B& color,
                                                                     const std::string& name);
    std::shared_ptr<engine::ColorLayer> createBottomBorder(const engine::Color4B& color);

    // Whether a tap on the top strip closes the panel: registered (addEvents) and switched on. A
    // subclass that takes the strip's touches for something else says no.
    virtual bool takesTopStripTap() const { return stripTap_ && touchEnabled_; }
    // The close mark at the right end of the top strip, shown with the children of a panel that a
    // tap there closes.
    engine::Sprite* getCloseCue() const { return closeCue_.get(); }

    engine::Sprite* getBackground() const { return bg_.get(); }
    // The background's displayed rectangle in the panel's own space.
    engine::Rect getBackgroundRect() const;
    const engine::Size& getPanelSize() const { return size_; }

    void onEnter() override;

    // The tag of an edit box whose text is kept unfiltered when editing ends.
    static constexpr int kUnfilteredTag = 2532319;
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr int kBannerZOrder = 10000;
    static constexpr const char* kBackgroundFile = WidgetArt::kPanelSheet;
    static constexpr const char* kCloseSound = "menuswipe.mp3";
    static constexpr const char* kCloseCueFile = "WhiteXMark.png";
    static constexpr const char* kLongTextFont = "fonts/Roboto-Regular.ttf";

  protected:
    // Whether a touch lies in the top tenth of the background as it is shown now.
    bool inTopStrip(const engine::Touch& touch) const;
    // The top strip as the help, credits and birthday panels take it: refused only while a picker is
    // open, so a tap on the strip while sliding is taken and changes nothing.
    bool closeOnTopStrip(const engine::Touch& touch);
    // Whether the panel is out, shown, and the touch lies on its background.
    bool coversTouch(const engine::Touch& touch) const;
    // The edit boxes' text size for long texts, from the box's height.
    static void useLongTextFont(engine::EditBox& box, float heightFraction);

    engine::Size size_;

  private:
    void registerListener();
    bool handleBegan(engine::Touch* touch, engine::Event* event);
    void putAside(engine::Node* node, const std::shared_ptr<CoverableList>& list);

    bool updater_ = false;
    float slideSpeed_ = kSlideSeconds;
    bool touchEnabled_ = true;
    bool isOut_ = false;
    bool isSliding_ = false;
    bool stripTap_ = false;
    std::weak_ptr<engine::Node> hiddenButton_;
    std::weak_ptr<CoverableList> disabledScroll_;
    std::shared_ptr<ErrorManager> errorMgr_;
    std::vector<std::shared_ptr<engine::Widget>> disabledWidgets_;
    std::shared_ptr<engine::Sprite> bg_;
    std::shared_ptr<engine::Sprite> closeCue_;
    engine::Size bgPicture_;
    std::shared_ptr<engine::EventListenerTouchOneByOne> listener_;
    BackKeyCloser backKey_;
    // Per touch id: whether its later phases go to onTouchMoved/onTouchEnded (false: only swallowed).
    std::map<int, bool> claimed_;
};
