/*
 * Declares a widget whose look follows from one selected flag, the press state of its base class
 * and five optional pictures, with `refresh` as the one place that brings them together.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/widgets/Widget.h"

namespace engine {

class Sprite;

// A check box: a background (another one while pressed, another while disabled) and a cross shown
// while selected. A tap released on it toggles it and then reports SELECTED or UNSELECTED;
// setSelected reports nothing.
class CheckBox : public Widget {
  public:
    enum class EventType { SELECTED, UNSELECTED };
    enum class TextureResType { LOCAL, PLIST };
    using EventCallback = std::function<void(CheckBox* sender, EventType type)>;

    static std::shared_ptr<CheckBox> create();
    static std::shared_ptr<CheckBox> create(const std::string& background, const std::string& cross,
                                            TextureResType type = TextureResType::LOCAL);
    static std::shared_ptr<CheckBox> create(const std::string& background,
                                            const std::string& backgroundPressed, const std::string& cross,
                                            const std::string& backgroundDisabled,
                                            const std::string& crossDisabled,
                                            TextureResType type = TextureResType::LOCAL);
    bool init() override;

    // Replaces all five pictures. An empty name removes the old picture of that slot, so pass
    // every name that should stay.
    void loadTextures(const std::string& background, const std::string& backgroundPressed,
                      const std::string& cross, const std::string& backgroundDisabled,
                      const std::string& crossDisabled, TextureResType type = TextureResType::LOCAL);

    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    // There is one listener: a second call replaces the first, and an empty function turns
    // reporting off.
    void addEventListener(EventCallback callback) { callback_ = std::move(callback); }

  protected:
    void onTouchEnded(Touch* touch, Event* event) override;
    // The three hooks can share one body because `refresh` reads the state itself and needs no
    // argument for it.
    void onPressStateChangedToNormal() override { refresh(); }
    void onPressStateChangedToPressed() override { refresh(); }
    void onPressStateChangedToDisabled() override { refresh(); }

  private:
    // `SLOTS` is not a picture but the count, used for the array size and loops, so it must stay
    // last.
    enum Slot { BACKGROUND, BACKGROUND_PRESSED, CROSS, BACKGROUND_DISABLED, CROSS_DISABLED, SLOTS };
    void refresh();

    // An entry is null when its name was empty or its sprite could not be made, so test it before
    // use.
    std::shared_ptr<Sprite> images_[SLOTS];
    bool selected_ = false;
    EventCallback callback_;
};

}  // namespace engine
