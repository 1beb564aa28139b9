/*
 * Builds a bottom sheet with an option list once, hidden, and afterwards only shows and hides it.
 * The "Done" button copies the list's pick into selection_, hides the sheet and calls the owner's
 * callback with the manager itself. options_ is the manager's own copy of the choices; setOptions
 * passes a new one on to the list picker through updateList.
 */
#include "ui/widgets/pickers/ListPickerManager.h"

#include "core/StringTools.h"
#include "core/UITools.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/pickers/ListPickerDroid.h"
#include "ui/widgets/pickers/PickerPanel.h"

using namespace engine;

std::shared_ptr<ListPickerManager> ListPickerManager::create(Callback callback, const Color3B& color,
                                                             const std::vector<std::string>& options) {
    return createNode<ListPickerManager>(std::move(callback), color, options);
}

bool ListPickerManager::init(Callback callback, const Color3B& color,
                             const std::vector<std::string>& options) {
    if (!Node::init())
        return false;
    callback_ = std::move(callback);
    color_ = color;
    options_ = options;
    loadManager();
    return true;
}

// The box takes a quarter of the height on wide windows and 0.4 of it on narrow ones: 768 x 1024
// has the ratio 0.75 and gives 256, 1080 x 2400 has 0.45 and gives 960. The height test avoids a
// division by zero.
Size ListPickerManager::boxSizeFor(const Size& window) {
    const bool wide = window.height > 0 && window.width / window.height > 0.57f;
    return Size(window.width, (wide ? 0.25f : 0.4f) * window.height);
}

void ListPickerManager::loadManager() {
    const Size win = Director::getInstance()->getWinSize();
    const Size scale = UITools::getScaleScreen();
    const Size box = boxSizeFor(win);
    // Worked out once, so the pieces move along if the manager is moved later.
    const Vec2 corner = convertToNodeSpace(Vec2::zero());

    whiteBox_ = ColorLayer::create(PickerPanel::kSheetColor, box.width, box.height);
    whiteBox_->setPosition(corner);
    whiteBox_->setName("whiteBox");
    addChild(whiteBox_, 100);

    darkLayer_ = ColorLayer::create(Color4B(0, 0, 0, 155), win.width, win.height);
    darkLayer_->setPosition(corner);
    darkLayer_->setName("darkLayer");
    addChild(darkLayer_, 99);

    // The bar stands on the top edge of the box, with the button at half its height. In a narrow
    // window 1000 high the box ends at 400, the bar reaches 510 and the button sits at 455.
    doneBar_ = ColorLayer::create(Color4B(color_.r, color_.g, color_.b, 255), win.width, 0.11f * win.height);
    doneBar_->setPosition(corner.x, corner.y + box.height);
    doneBar_->setName("doneBar");
    addChild(doneBar_, 100);

    // Held weakly because the manager owns the button that keeps this callback.
    std::weak_ptr<Node> weak = self();
    doneButton_ = GenericButton::create(kDone, color_, [this, weak](Node* sender) {
        if (auto hold = weak.lock())
            doneButtonCB(sender);
    });
    if (doneButton_) {
        doneButton_->setButtonSize(Size(0.35f * scale.width, 0.11f * win.height * 0.65f));
        doneButton_->setPosition(doneBar_->getPositionX() + win.width / 2,
                                 doneBar_->getPositionY() + 0.055f * win.height);
        doneButton_->setDarken(true);
        doneButton_->setName("doneButton");
        addChild(doneButton_, 101);
    }

    // Without options there is nothing to pick from; the sheet still opens and closes.
    listPicker_ = ListPickerDroid::create(options_, box);
    if (listPicker_) {
        listPicker_->setPosition(whiteBox_->getPosition());
        listPicker_->setName("listPicker");
        addChild(listPicker_, 101);
    }
    setVisible(false);
}

void ListPickerManager::updateList() {
    if (listPicker_)
        listPicker_->setOptions(options_);
    else if (!options_.empty()) {
        // Reached when the manager began without options: the picker is built now, with the size
        // and place loadManager would have given it.
        listPicker_ = ListPickerDroid::create(options_, whiteBox_->getContentSize());
        if (listPicker_) {
            listPicker_->setPosition(whiteBox_->getPosition());
            listPicker_->setName("listPicker");
            addChild(listPicker_, 101);
        }
    }
}

void ListPickerManager::openPicker() {
    setVisible(true);
}

void ListPickerManager::closePicker() {
    setVisible(false);
}

void ListPickerManager::doneButtonCB(Node*) {
    if (listPicker_)
        selection_ = listPicker_->getSelectedOption();
    // Hidden before the callback runs, so a callback that opens the sheet again is not overruled.
    closePicker();
    if (callback_) {
        // Called through a copy, so the function stays alive even if the owner replaces callback_
        // or lets go of the manager during the call.
        auto call = callback_;
        call(this);
    }
}

void ListPickerManager::setSelectedOption(const std::string& text) {
    if (options_.empty())
        return;
    if (StringTools::isStrInVec(text, options_) < 0) {
        // An unknown text selects the first option instead. The call goes only one level deeper,
        // since front() is in the list, and the empty list has been turned away above.
        setSelectedOption(options_.front());
        return;
    }
    selection_ = text;
    if (listPicker_)
        listPicker_->setSelectedOption(text);
}

void ListPickerManager::setOptions(const std::vector<std::string>& options) {
    // An empty list is ignored, so once there are options there is always a first one to fall back
    // on.
    if (options.empty())
        return;
    options_ = options;
    updateList();
}
