#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class ColorLayer;
class Label;
}  // namespace engine

// One row of a message table: a service error code (or the empty text) and the sentence shown for it.
struct Error {
    const char* key;
    std::string message;
};

// The style of a banner message: the colour of its box. Any value other than these two is neutral.
enum MsgType : int32_t { MSG_ERROR = 0, MSG_SUCCESS = 1, MSG_NEUTRAL = 2 };

// The message banner: one short text over a coloured box, fully shown for 4 s and then faded out over
// 2 s. A new message cancels the one on show and starts the cycle again. It never removes itself: after
// the fade the label and box are transparent and the node stays visible. Engine thread only.
//
// It also holds the two tables that turn what the service reports into a sentence for the user.
class ErrorManager : public engine::Node {
  public:
    static constexpr float kShowSeconds = 4.0f;
    static constexpr float kFadeSeconds = 2.0f;
    static constexpr uint8_t kLabelOpacity = 255;
    static constexpr uint8_t kBoxOpacity = 225;
    // The banner's text as it starts, in its font (the screens open it before they are built).
    static constexpr const char* kBannerFont = "Archer-Bold-Pro.otf";
    static constexpr float kBannerFontSize = 50.f;
    static constexpr const char* kNoError = "No Error To Report";

    static std::shared_ptr<ErrorManager> create();
    bool init() override;

    // Scales the banner down uniformly when it is wider than this; 0 or below means no limit.
    virtual void setMaxWidth(float width);
    float getMaxWidth() const { return maxWidth_; }
    // The owner's scale (the banner's size on its screen); every message keeps it, shrunk further
    // only to fit the maximum width.
    void setScale(float scale) override;
    using engine::Node::setScale;

    void showUserMsg(const std::string& text, MsgType type);
    // The sentence of `text` in knownErrors ("Error: Something went wrong" when none); the list is unused.
    void showUserMsgFor(const std::string& text, MsgType type, const std::vector<std::string>& params = {});
    // The same with knownCodes.
    void showUserMsgForCode(const std::string& code, MsgType type,
                            const std::vector<std::string>& params = {});

    engine::Label* getLabel() const { return label_.get(); }
    engine::ColorLayer* getBox() const { return box_.get(); }

    static engine::Color3B colorFor(MsgType type);

    // 170 rows: the empty key, then the 169 shared code rows.
    static const std::vector<Error>& knownErrors();
    // 188 rows: 19 own rows, then the same 169 shared code rows.
    static const std::vector<Error>& knownCodes();
    // The message of the first row whose key equals the text exactly; empty when none.
    static std::string lookup(const std::vector<Error>& table, const std::string& text);
    // The support address the failure messages name (a build setting).
    static std::string supportEmail();

  private:
    void fitScale();

    float maxWidth_ = -1.f;
    float baseScale_ = 1.f;
    std::shared_ptr<engine::Label> label_;
    std::shared_ptr<engine::ColorLayer> box_;
};
