#pragma once
#include <memory>
#include <string>

#include "ui/widgets/buttons/ButtonBase.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// A trophy beside a plaque carrying a goal's text; the goal kind ("Saving", "Spending", "Giving")
// picks the pictures. A tap calls back with the display.
class TrophyDisplay : public ButtonBase {
  public:
    using Callback = SenderCallback<TrophyDisplay>;
    static std::shared_ptr<TrophyDisplay> create(const std::string& trophyType, const std::string& goalInfo,
                                                 Callback callback);
    virtual bool init(const std::string& trophyType, const std::string& goalInfo, Callback callback);

    // Sizes and lays out the display; the label is made in init, so the order of calls is free.
    void setTrophyDisplaySize(const engine::Size& size);
    void setTrophyType(const std::string& type);
    void setGoalInfo(const std::string& text);
    const std::string& getTrophyType() const { return trophyType_; }
    const std::string& getGoalInfo() const { return goalInfo_; }
    // "Save", "Spend", "Give" or "Error".
    std::string getRawType() const;
    static std::string rawTypeFor(const std::string& trophyType);

    engine::Label* getGoalLabel() const { return goalLabel_.get(); }
    engine::Sprite* getPlaque() const { return plaque_.get(); }
    engine::Sprite* getTrophy() const { return trophy_.get(); }

    static constexpr const char* kSheet = "GoalsSpriteSheet.plist";

  protected:
    RefusalRules refusalRules() const override {
        RefusalRules rules;
        rules.whenPickerOpen = true;
        return rules;
    }
    bool handleTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void handleTouchEnded(engine::Touch* touch, engine::Event* event) override;

  private:
    bool inside(const engine::Touch& touch) const;

    std::string trophyType_;
    std::string goalInfo_;
    Callback callback_;
    std::shared_ptr<engine::Sprite> trophy_, plaque_;
    std::shared_ptr<engine::Label> goalLabel_;
};
