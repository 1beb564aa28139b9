#pragma once
#include <memory>
#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Label;
}

// Two white centred lines, a bold one above a book-weight one, each in a box of the same size,
// `spacing` apart, with an optional shadow.
class LabelFrame : public engine::Node {
  public:
    static std::shared_ptr<LabelFrame> create(const std::string& topText, const std::string& botText,
                                              const engine::Size& boxSize, float spacing);
    virtual bool init(const std::string& topText, const std::string& botText, const engine::Size& boxSize,
                      float spacing);

    void enableShadows(bool enabled);
    void setTopText(const std::string& text);
    void setBotText(const std::string& text);
    const std::string& getTopText() const { return topText_; }
    const std::string& getBotText() const { return botText_; }
    engine::Label* getTopLabel() const { return topLabel_.get(); }
    engine::Label* getBotLabel() const { return botLabel_.get(); }

  private:
    float fontSize_ = 0;
    engine::Size boxSize_;
    std::string topText_, botText_;
    std::shared_ptr<engine::Label> topLabel_, botLabel_;
};
