#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "ui/widgets/pickers/PickerField.h"

namespace engine {
class ColorLayer;
}  // namespace engine
class GenericButton;

// A form field for a value from a list or a date: a button showing a prompt (or the value picked so
// far) that opens an in-app picker in a panel across the bottom of the screen. "Done!" closes the
// panel and writes the pick back; the button then shows it. The owner reads getSelectedOption.
//
// Picker types: "list" (the owner's options), "pastdate", "futuredate", "anydate" (kept as display
// dates, "January 01, 2017"), "birthday" (month and day, kept as "0000-MM-DD"); any other type opens
// an empty panel. In the plain variant the panel belongs to the button and a tap above "Done!"
// closes it too; in the host variant it goes into the given host node (which must outlive the
// button) and only "Done!" closes it. While a panel is up nothing beneath it reacts, and no other
// picker button opens until 0.2 s after it closed.
class GenericPickerButton : public PickerField {
  public:
    static std::shared_ptr<GenericPickerButton> create(const std::string& prompt,
                                                       const std::string& pickerType,
                                                       const std::vector<std::string>& options,
                                                       const engine::Color3B& color,
                                                       const engine::Size& size);
    static std::shared_ptr<GenericPickerButton> create(engine::Node* host, const std::string& prompt,
                                                       const std::string& pickerType,
                                                       const std::vector<std::string>& options,
                                                       const engine::Color3B& color,
                                                       const engine::Size& size);
    virtual bool init(const std::string& prompt, const std::string& pickerType,
                      const std::vector<std::string>& options, const engine::Color3B& color,
                      const engine::Size& size);
    virtual bool init(engine::Node* host, const std::string& prompt, const std::string& pickerType,
                      const std::vector<std::string>& options, const engine::Color3B& color,
                      const engine::Size& size);

    void openPicker(engine::Node* sender);
    void closePicker(engine::Node* sender);

    const std::string& getSelectedOption() const { return selectedOption_; }
    void setSelectedOption(const std::string& option);
    const std::string& getText() const { return promptText_; }
    // The prompt; shown only while nothing is picked.
    void setText(const std::string& text);
    // Recolours the button; "Done!" and its bar keep the colour of creation.
    void setButtonColor(const engine::Color3B& color);

    void createWhiteBox(engine::Node* node);
    void createDoneBarAt(const engine::Color4B& color, int z);
    void createDarkBG(int z);
    void destroyWhiteBox(engine::Node* node);
    void destroyDarkBG();
    void destroyDoneBar();
    void finishClosing(float);

    // Birthdays: a month name, a comma and a day.
    static std::string checkBirthdayValidity(const std::string& birthday);
    static std::string convertBirthdayToNum(const std::string& birthday);
    static int getNumForMonth(const std::string& month);
    static int getMaxDayForMonth(int month);

    const std::string& getPickerType() const { return pickerType_; }
    GenericButton* getMainButton() const { return mainButton_.get(); }
    GenericButton* getDoneButton() const { return doneButton_.get(); }
    engine::Node* getHostNode() const { return hostNode_.lock().get(); }
    // Between openPicker and closePicker.
    bool isPickerShowing() const { return open_; }

    // Removed while its panel is up (or closing), the button takes the panel and its flag down with it.
    void cleanup() override;

    static constexpr float kFinishSeconds = 0.2f;
    static constexpr int kOpenZRaise = 100;

  private:
    bool initCommon(const std::string& prompt, const std::string& pickerType,
                    const std::vector<std::string>& options, const engine::Color3B& color,
                    const engine::Size& size);
    // A tap above "Done!" while this button's own panel is open in the button (the plain variant).
    bool closesOnTap(const engine::Vec2& windowPoint) const override;
    void closeOnTap() override { closePicker(this); }
    bool panelUp() const override { return open_; }
    // The host node in the host variant, else the button itself.
    engine::Node* panelHost();
    engine::Vec2 windowPointIn(engine::Node& node, const engine::Vec2& windowPoint) const;
    void buildPicker(engine::Node& host);
    void buildBirthdayPicker(engine::Node& host, const engine::Size& size);
    void takeBirthday(engine::Node* picker);
    void takePick();
    void removePanel();

    std::string promptText_;
    std::string pickerType_;
    std::vector<std::string> options_;
    engine::Color3B buttonColor_;
    engine::Color3B doneColor_;
    std::string selectedOption_;
    std::weak_ptr<engine::Node> hostNode_;
    bool hosted_ = false;
    std::shared_ptr<GenericButton> mainButton_;
    std::shared_ptr<GenericButton> doneButton_;

    bool open_ = false;
    bool closing_ = false;  // from closePicker to finishClosing
    std::weak_ptr<engine::Node> picker_;
};
