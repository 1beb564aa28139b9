#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/base/Size.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// One day box of the day row: the day's three-letter abbreviation on a tile that is on or off. Its
// origin is its centre.
class DaySwitch : public engine::Node {
  public:
    static std::shared_ptr<DaySwitch> create(const std::string& dayName);
    using Node::init;
    virtual bool init(const std::string& dayName);

    // Resizes the tile, its text and its box.
    void setSwitchSize(const engine::Size& size);
    // A name that is not one of the seven days keeps the abbreviation shown.
    void setDay(const std::string& dayName);
    const std::string& getDay() const { return day_; }
    // "0" for Sunday to "6" for Saturday; "9" for a name that is not a day.
    std::string getDayNumCode() const;
    // A change plays the click and swaps the box; setting the same state does nothing.
    void setSwitchState(bool on);
    bool getSwitchState() const { return on_; }
    // Tints the box red while the owner reports a missing choice.
    void setErrorState(bool error);

    const std::string& getLabelText() const { return labelText_; }
    engine::Label* getLabel() const { return label_.get(); }
    engine::Sprite* getBackground() const { return background_.get(); }

    static constexpr const char* kSheet = "ChoresUISpriteSheet.plist";
    static constexpr const char* kOff = "ChoresDayBoxInactive.png";
    static constexpr const char* kOn = "ChoresDayBoxActive.png";
    static constexpr const char* kFont = "Archer-Semibold.otf";
    static const std::array<const char*, 7> kDayNames;
    static const std::array<const char*, 7> kAbbreviations;

  private:
    void fitBackground(float height);

    std::string day_;
    std::string labelText_;
    bool on_ = false;
    std::shared_ptr<engine::Label> label_;
    std::shared_ptr<engine::Sprite> background_;
};
