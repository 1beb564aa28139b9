#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/scene/Node.h"

namespace engine {
class ColorLayer;
}  // namespace engine
class GenericButton;
class ListPickerDroid;

// A ready-made bottom sheet for choosing one text: a dark layer over the window, a white box along
// the bottom holding a list picker, and a bar in the owner's colour with "Done!". It starts hidden;
// the owner sets the options and the preset, opens it, and hears "Done!" through the callback, after
// which getSelectedOption holds the choice. It registers no touches of its own and raises no global
// picker or overlay flag; its layout follows the window size at creation.
class ListPickerManager : public engine::Node {
  public:
    using Callback = std::function<void(engine::Node*)>;
    static constexpr const char* kDone = "Done!";

    static std::shared_ptr<ListPickerManager> create(Callback callback, const engine::Color3B& color,
                                                     const std::vector<std::string>& options);
    using Node::init;
    virtual bool init(Callback callback, const engine::Color3B& color,
                      const std::vector<std::string>& options);
    virtual void loadManager();
    // Hands a copy of the options to the list picker.
    virtual void updateList();
    virtual void openPicker();
    virtual void closePicker();
    // "Done!": takes the picker's entry as the selection, hides the sheet and calls the callback.
    virtual void doneButtonCB(engine::Node* sender);
    virtual std::string getSelectedOption() const { return selection_; }
    // An option turns the picker to it; any other text selects the first option. No options: nothing.
    virtual void setSelectedOption(const std::string& text);
    // An empty list keeps the old options; the selection is not changed.
    virtual void setOptions(const std::vector<std::string>& options);

    // The white box's size: (W, 0.4 H), or (W, 0.25 H) on a window relatively wider than 0.57.
    static engine::Size boxSizeFor(const engine::Size& window);

    const std::vector<std::string>& getOptions() const { return options_; }
    ListPickerDroid* getListPicker() const { return listPicker_.get(); }
    GenericButton* getDoneButton() const { return doneButton_.get(); }
    engine::ColorLayer* getWhiteBox() const { return whiteBox_.get(); }
    engine::ColorLayer* getDarkLayer() const { return darkLayer_.get(); }
    engine::ColorLayer* getDoneBar() const { return doneBar_.get(); }

  private:
    Callback callback_;
    engine::Color3B color_;
    std::vector<std::string> options_;
    std::string selection_;
    std::shared_ptr<engine::ColorLayer> darkLayer_;
    std::shared_ptr<engine::ColorLayer> whiteBox_;
    std::shared_ptr<engine::ColorLayer> doneBar_;
    std::shared_ptr<GenericButton> doneButton_;
    std::shared_ptr<ListPickerDroid> listPicker_;
};
