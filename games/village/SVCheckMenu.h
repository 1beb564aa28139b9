#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "games/village/SVBuilding.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class SVPen;

// The cheque laid over the plot menu before a building is bought, upgraded or demolished: its
// number, the payer, "Pay to:" the building company, the amount in digits and in words, the memo and
// a signature pad. It only displays; the plot menu asks whether it was signed.
class SVCheckMenu : public engine::Node {
  public:
    static std::shared_ptr<SVCheckMenu> create(const SVBuilding& building, const std::string& action);
    virtual bool init(const SVBuilding& building, const std::string& action);

    // Whether the newest cheque's pad was drawn on; when not, its signature line turns red. False once
    // that cheque is gone.
    static bool isSigned();
    // The same without marking the pad.
    static bool isSignedForTutorial();

    float getHeight() const { return height_; }
    float getWidth() const { return width_; }

    // The draw behind the cheque number (number = draw mod 3000 + 1000). By default a random source
    // seeded with the current wall time in whole seconds, so cheques of one second share a number.
    using NumberDraw = std::function<int()>;
    static void setNumberDraw(NumberDraw draw);
    static int drawNumber();

    engine::Label* getNumberLabel() const { return number_.get(); }
    engine::Label* getPayeeLabel() const { return payee_.get(); }
    engine::Label* getAmountLabel() const { return amount_.get(); }
    engine::Label* getWordsLabel() const { return words_.get(); }
    engine::Label* getMemoLabel() const { return memo_.get(); }
    SVPen* getPen() const;
    const SVBuilding& getBuilding() const { return building_; }

    static constexpr const char* kPenName = "sign";

  private:
    std::shared_ptr<engine::Label> addText(const std::string& text, const std::string& font, float size,
                                           bool alignRight, const engine::Color4B& colour, float x, float y);
    void fitPayee(float a);

    SVBuilding building_;
    std::string amountText_;
    std::string amountWords_;
    std::string action_;
    float winWidth_ = 0, winHeight_ = 0;
    std::shared_ptr<engine::Sprite> cheque_, coin_;
    std::shared_ptr<engine::Label> number_, payee_, amount_, words_, memo_;
    float height_ = 0, width_ = 0;
    float boxWidth_ = 0, boxHeight_ = 0;

    // The pad of the newest cheque; a cheque owns its pad, so this never keeps one alive.
    static inline std::weak_ptr<SVPen> pen_;
    static inline NumberDraw numberDraw_;
};
