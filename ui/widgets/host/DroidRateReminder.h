#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class Button;
class ColorLayer;
class EventListenerTouchOneByOne;
class Label;
class Sprite;
}  // namespace engine

// The prompt that asks the user to rate the app: a panel over a dimmed window with a title, a text
// and three choices, each acting on the press. "Sure! Rate %s" and "No, thanks." store that it never
// asks again ("Sure!" also opens the store page), "Remind me later." starts the count of home-screen
// builds again. While it is on the screen it swallows every touch its buttons do not take, so nothing
// beneath reacts; after a choice it collapses in 0.4 s and removes itself.
class DroidRateReminder : public engine::Node {
  public:
    static std::shared_ptr<DroidRateReminder> create();
    bool init() override;

    void menuYesCallback(engine::Node* sender);
    void menuLaterCallback(engine::Node* sender);
    void menuNoCallback(engine::Node* sender);
    // Collapses and removes the prompt; the float is ignored.
    void dismissWindow(float);

    void onEnter() override;

    const std::vector<std::shared_ptr<engine::Button>>& getButtons() const { return buttons_; }
    const std::vector<std::shared_ptr<engine::Label>>& getTexts() const { return texts_; }
    engine::Sprite* getPanel() const { return panel_.get(); }
    engine::ColorLayer* getDimLayer() const { return dimLayer_.get(); }
    bool isDismissing() const { return dismissing_; }

    // The settings of the prompt: never ask again, and the home-screen builds counted.
    static constexpr const char* kDoneKey = "DroidRateReminder";
    static std::string numUsesKey();
    // Whether the next home screen built shows the prompt: from its third build on, until the user has
    // rated or refused for good.
    static bool isDueOnNextHome();
    // Its pictures, which the home screen's list names while it is due (decoded on the workers before
    // the switch).
    static std::vector<std::string> pictures();
    static constexpr const char* kEdition = "Marlow.";
    static constexpr float kDismissSeconds = 0.4f;

  private:
    void choose(bool neverAgain, bool resetCount, bool openStore);

    std::shared_ptr<engine::ColorLayer> dimLayer_;
    std::shared_ptr<engine::Sprite> panel_;
    std::vector<std::shared_ptr<engine::Button>> buttons_;
    std::vector<std::shared_ptr<engine::Label>> texts_;
    std::shared_ptr<engine::EventListenerTouchOneByOne> shield_;
    bool dismissing_ = false;
};
