#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The mascot's speech bubble: a bubble picture and a text box showing one of a numbered list of
// messages. Messages longer than 60 bytes get a proportionally smaller font so that they fit.
class SpeechBubble : public engine::Node {
  public:
    static constexpr const char* kFont = "Bryant-RegularAlt.ttf";
    static constexpr const char* kNoMessages = "Error No Messages";
    static constexpr const char* kNoMessage = "No Message";

    static std::shared_ptr<SpeechBubble> create(const std::vector<std::string>& messages);
    using Node::init;
    virtual bool init(const std::vector<std::string>& messages);

    // Sizes the bubble to (w, h) and refits the current message.
    void setMessageSize(const engine::Size& size);
    // Shows message n (clamped to the last one when out of range).
    void setMessageToMessageNum(int n);
    // Replaces message n, or appends when n is past the end or negative; the shown text stays.
    void setMessageNumToMessage(int n, const std::string& text);
    void addMessage(const std::string& text);
    std::string getMessageAtMessageNum(int n) const;
    // "left", "right", "above" or "below": where the speaker is; any other text does nothing.
    void setSpeakerPosition(const std::string& side);

    int getCurrentMessageNum() const { return current_; }
    size_t getMessageCount() const { return messages_.size(); }
    // min(1, 60 / length in bytes).
    static float shrinkFactor(const std::string& message);

    engine::Label* getLabel() const { return label_.get(); }
    engine::Sprite* getBubble() const { return bubble_.get(); }

  private:
    int current_ = 0;
    std::vector<std::string> messages_;
    std::shared_ptr<engine::Label> label_;
    std::shared_ptr<engine::Sprite> bubble_;
};
