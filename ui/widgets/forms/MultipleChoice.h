#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
}

class GenericButton;

// A question above one button per answer, stacked top to bottom so that buttons and gaps fill the
// space under the question. The chosen button takes the selected colour, every other the theme
// colour. Shuffling keeps "All of the Above" and "None of the Above" at the end. The widget is the
// design box's width by 0.6 of its height, centred on its origin.
class MultipleChoice : public engine::Node {
  public:
    // Receives the question answered.
    using Callback = std::function<void(MultipleChoice*)>;
    static constexpr const char* kFont = "Archer-Semibold.otf";
    static constexpr const char* kAllOfTheAbove = "All of the Above";
    static constexpr const char* kNoneOfTheAbove = "None of the Above";

    static std::shared_ptr<MultipleChoice> create(const std::string& prompt,
                                                  const std::vector<std::string>& options,
                                                  const engine::Color3B& themeColour);
    static std::shared_ptr<MultipleChoice> create(const std::string& prompt,
                                                  const std::vector<std::string>& options,
                                                  const engine::Color3B& themeColour, Callback callback);
    using Node::init;
    virtual bool init(const std::string& prompt, const std::vector<std::string>& options,
                      const engine::Color3B& themeColour);
    virtual bool init(const std::string& prompt, const std::vector<std::string>& options,
                      const engine::Color3B& themeColour, Callback callback);

    void setSelected(const std::string& text);
    void setOptions(const std::vector<std::string>& options);
    void setPrompt(const std::string& text);
    void setThemeColor(const engine::Color3B& colour);
    void setSelectedColor(const engine::Color3B& colour);
    void setButtonsEnabled(bool enabled);
    std::string getSelected() const { return selected_; }
    std::string getPrompt() const { return prompt_; }
    const std::vector<std::string>& getOptions() const { return options_; }
    void shuffleAnswers();
    // How an answer is shown: its catch-all forms ("all", "All of these", "NONE OF THE ABOVE" ...) as
    // "All of the Above" or "None of the Above", any other text unchanged. Judges of a choice compare
    // against this form, so a right answer reads as the button that shows it.
    static std::string displayedAnswer(const std::string& answer);
    void optionSelectCallback(GenericButton* chosen);
    GenericButton* getButtonForStr(const std::string& text) const;
    void updateButtonPositions();
    engine::Size getButtonSize() const;

    const std::vector<std::shared_ptr<GenericButton>>& getButtons() const { return buttons_; }
    engine::Label* getPromptLabel() const { return promptLabel_.get(); }
    const engine::Color3B& getThemeColor() const { return themeColour_; }
    const engine::Color3B& getSelectedColor() const { return selectedColour_; }

  private:
    float promptY() const;

    Callback callback_;
    std::string selected_;
    std::string prompt_;
    std::vector<std::string> options_;
    engine::Color3B themeColour_{0, 0, 255};
    engine::Color3B selectedColour_{0, 0, 0};
    std::shared_ptr<engine::Label> promptLabel_;
    std::vector<std::shared_ptr<GenericButton>> buttons_;
};
