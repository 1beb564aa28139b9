#pragma once
#include <memory>
#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// One row of the toll stop's notepad: a bar, a letter (or button picture) on its left end and the
// answer text. A reveal flips the letter to a right or wrong mark. Engine thread only.
class NotePadAnswer : public engine::Node {
  public:
    static constexpr const char* kFont = "Archer-Semibold.otf";
    static constexpr const char* kBackground = "DDAnswerBG.png";
    static constexpr const char* kSelected = "DDAnswerBGSelected.png";
    static constexpr const char* kCorrect = "DDCorrect.png";
    static constexpr const char* kIncorrect = "DDIncorrect.png";
    static constexpr float kFlipSeconds = 0.25f;
    // How far apart the notepad stands its rows, and the least gap between two letters, as shares of
    // the design height.
    static constexpr float kRowPitch = 0.105f;
    static constexpr float kRowGap = 0.008f;

    static std::shared_ptr<NotePadAnswer> create(bool isCorrect, const std::string& text,
                                                 const std::string& pictureFrame);
    using Node::init;
    virtual bool init(bool isCorrect, const std::string& text, const std::string& pictureFrame);

    void setSelected();
    void removeSelected();
    // Flips the letter to its mark; a row already flipping ignores it.
    void revealAnswer(float dt = 0);
    bool checkCorrect() const { return isCorrect_; }
    void switchImage(float dt);
    void endReveal(float dt);

    bool isRevealing() const { return revealing_; }
    bool isSelected() const { return selected_; }
    engine::Sprite* getBackground() const { return background_.get(); }
    engine::Sprite* getLetter() const { return letter_.get(); }
    engine::Label* getText() const { return text_.get(); }
    // What the row draws, its bar and its letter, in its own points about its position.
    engine::Rect getDrawnRect() const;

  private:
    bool isCorrect_ = false;
    bool revealing_ = false;
    bool selected_ = false;
    std::shared_ptr<engine::Sprite> background_;
    std::shared_ptr<engine::Sprite> letter_;
    std::shared_ptr<engine::Label> text_;
};
