/*
 * Runs the opening and closing cycle of a form button with a picker panel; the birthday type is
 * handed on to buildBirthdayPicker and takeBirthday. openPicker claims the shared SceneManager
 * flag, stacks the panel pieces and lets buildPicker add a picker set to selectedOption_.
 * closePicker reads the pick back through takePick, takes the panel down and leaves it to
 * finishClosing to report the end after a delay. open_ and closing_ record which half of the cycle
 * is running, and cleanup uses them to undo it when the button is removed early.
 */
#include "ui/widgets/pickers/GenericPickerButton.h"

#include <cctype>
#include <cstdio>

#include "core/DateManager.h"
#include "core/NodeTools.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "shell/SceneManager.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/pickers/DatePickerDroid.h"
#include "ui/widgets/pickers/ListPickerDroid.h"
#include "ui/widgets/pickers/PickerPanel.h"

using namespace engine;

namespace {

// One above the white box, so that the picker's rows draw over the sheet.
constexpr int kPickerZ = PickerPanel::kWhiteBoxZ + 1;

// Returns true and fills opts for the three date types; for other types opts is left as it was.
// buildPicker needs both results, takePick only the answer.
bool isDateType(const std::string& type, DatePickerOpts& opts) {
    if (type == "pastdate")
        opts = DATE_PICKER_PAST;
    else if (type == "futuredate")
        opts = DATE_PICKER_FUTURE;
    else if (type == "anydate")
        opts = DATE_PICKER_ANY;
    else
        return false;
    return true;
}

// The picker answers "2026-7-4"; display dates are built from the DB form, two-digit day and all.
std::string pickedDateForDisplay(const std::string& picked) {
    // The parts come as month, day, year: "2026-7-4" gives 7, 4, 2026, and the DB text becomes
    // "2026-07-04".
    std::vector<int> p = DateManager::parseDateIntoAmJulianFormat(picked);
    // Three ints of at most 11 characters, two dashes and the terminator need 36 bytes.
    char db[48];
    std::snprintf(db, sizeof db, "%d-%02d-%02d", p[2], p[0], p[1]);
    return DateManager::formatDateForDisplay(db);
}

}  // namespace

std::shared_ptr<GenericPickerButton> GenericPickerButton::create(const std::string& prompt,
                                                                 const std::string& pickerType,
                                                                 const std::vector<std::string>& options,
                                                                 const Color3B& color, const Size& size) {
    auto button = std::make_shared<GenericPickerButton>();
    if (!button->init(prompt, pickerType, options, color, size))
        return nullptr;
    // Reached only when init has succeeded; a button that failed is dropped without it.
    button->addEvents();
    return button;
}

std::shared_ptr<GenericPickerButton> GenericPickerButton::create(Node* host, const std::string& prompt,
                                                                 const std::string& pickerType,
                                                                 const std::vector<std::string>& options,
                                                                 const Color3B& color, const Size& size) {
    auto button = std::make_shared<GenericPickerButton>();
    if (!button->init(host, prompt, pickerType, options, color, size))
        return nullptr;
    button->addEvents();
    return button;
}

bool GenericPickerButton::initCommon(const std::string& prompt, const std::string& pickerType,
                                     const std::vector<std::string>& options, const Color3B& color,
                                     const Size& size) {
    if (!PickerField::init())
        return false;
    setContentSize(size);
    promptText_ = prompt;
    pickerType_ = pickerType;
    options_ = options;
    buttonColor_ = doneColor_ = color;

    // The button owns mainButton_ and doneButton_, so their callbacks hold it weakly: a strong
    // pointer would close a cycle and the button would never be freed. The lock also keeps it
    // alive while openPicker or closePicker runs.
    std::weak_ptr<Node> weak = self();
    mainButton_ = GenericButton::create(promptText_, color, [this, weak](Node* sender) {
        if (auto hold = weak.lock())
            openPicker(sender);
    });
    if (!mainButton_)
        return false;
    mainButton_->setButtonSize(size);
    mainButton_->setPosition(0, 0);
    mainButton_->setDarken(true);
    addChild(mainButton_, -1);

    // Created here but added as a child by the two init variants, since each gives it a different
    // parent and z-order.
    doneButton_ = GenericButton::create("Done!", color, [this, weak](Node* sender) {
        if (auto hold = weak.lock())
            closePicker(sender);
    });
    if (!doneButton_)
        return false;
    doneButton_->setButtonSize(PickerPanel::doneButtonSize());
    // A provisional place; openPicker sets the final one once the height of the white box is
    // known.
    doneButton_->setPosition(windowPointIn(*this, {Director::getInstance()->getWinSize().width / 2, 0}));
    doneButton_->setVisible(false);
    return true;
}

bool GenericPickerButton::init(const std::string& prompt, const std::string& pickerType,
                               const std::vector<std::string>& options, const Color3B& color,
                               const Size& size) {
    if (!initCommon(prompt, pickerType, options, color, size))
        return false;
    doneButton_->setDarken(true);
    addChild(doneButton_, 10);
    return true;
}

bool GenericPickerButton::init(Node* host, const std::string& prompt, const std::string& pickerType,
                               const std::vector<std::string>& options, const Color3B& color,
                               const Size& size) {
    if (!host)
        return false;
    hostNode_ = host->weak_from_this();
    hosted_ = true;
    if (!initCommon(prompt, pickerType, options, color, size))
        return false;
    host->addChild(doneButton_, 5);
    return true;
}

// hosted_ tells a button that never had a host from one whose host is gone, since hostNode_ locks
// to null in both cases. The second kind gets null here, and openPicker then does nothing instead
// of opening the panel inside the button.
Node* GenericPickerButton::panelHost() {
    if (!hosted_)
        return this;
    return hostNode_.lock().get();
}

// Panel pieces are placed by window points although they hang in a node that may be anywhere. For
// an unscaled node with its origin at window point (40, 300), the window corner (0, 0) becomes
// (-40, -300).
Vec2 GenericPickerButton::windowPointIn(Node& node, const Vec2& windowPoint) const {
    return node.convertToNodeSpace(windowPoint);
}

// --- Opening and closing ----------------------------------------------------------------------------

void GenericPickerButton::openPicker(Node*) {
    // The shared flag stops a second button from opening; open_ stops this one from raising its
    // z-order twice.
    if (SceneManager::getPickerOpen() || open_)
        return;
    // Looked up before the flag is set: returning after that would leave the flag set with no
    // panel to close.
    Node* host = panelHost();
    if (!host)
        return;
    SceneManager::setPickerOpen(true);
    open_ = true;
    setLocalZOrder(getLocalZOrder() + kOpenZRaise);
    mainButton_->setButtonEnabled(false);
    doneButton_->setVisible(true);

    // The white box comes first because the place of "Done!" depends on its height. The bar and
    // the dark layer go just under the button: with "Done!" at 10 they get 9 and 8, in a host,
    // where it is at 5, they get 4 and 3.
    createWhiteBox(host);
    createDoneBarAt(Color4B(doneColor_, 255), doneButton_->getLocalZOrder() - 1);
    createDarkBG(doneButton_->getLocalZOrder() - 2);
    if (auto box = panel_.whiteBox()) {
        const float x = Director::getInstance()->getWinSize().width / 2;
        doneButton_->setPosition(
            windowPointIn(*host, {x, PickerPanel::doneCentreY(box->getContentSize().height)}));
    }
    buildPicker(*host);
}

void GenericPickerButton::buildPicker(Node& host) {
    const Size size = PickerPanel::whiteBoxSize();
    std::shared_ptr<Node> picker;
    std::string name;
    DatePickerOpts opts = DATE_PICKER_ANY;
    if (pickerType_ == "list") {
        auto list = ListPickerDroid::create(options_, size);
        if (list && !selectedOption_.empty())
            list->setSelectedOption(selectedOption_);
        picker = list;
        name = "listPicker";
    } else if (isDateType(pickerType_, opts)) {
        auto date = DatePickerDroid::create(opts, size);
        // With nothing picked yet the picker stays on its opening date. The cast is needed because
        // isdigit is undefined for negative char values, which a non-ASCII first letter can have.
        if (date && !selectedOption_.empty()) {
            // Fields keep display dates ("January 01, 2017"); a DB date is taken as it is.
            const bool db = std::isdigit(static_cast<unsigned char>(selectedOption_[0])) != 0;
            date->setSelectedDate(db ? selectedOption_ : DateManager::formatDateForDB(selectedOption_));
        }
        picker = date;
        name = "datePicker";
    } else if (pickerType_ == "birthday") {
        buildBirthdayPicker(host, size);
        return;
    }
    if (!picker)
        return;  // an unknown type opens an empty panel
    picker->setPosition(windowPointIn(host, Vec2::zero()));
    picker->setName(name);
    host.addChild(picker, kPickerZ);
    // Held weakly, as the picker belongs to the host's children.
    picker_ = picker;
}

void GenericPickerButton::closePicker(Node*) {
    // The button's own state decides: another field may have cleared the shared flag meanwhile.
    if (!open_)
        return;
    open_ = false;
    setLocalZOrder(getLocalZOrder() - kOpenZRaise);
    doneButton_->setVisible(false);
    takePick();
    removePanel();
    // Until finishClosing runs, mainButton_ stays disabled, so the tap that closed the panel
    // cannot open it again.
    closing_ = true;
    scheduleOnce([this](float dt) { finishClosing(dt); }, kFinishSeconds, "finishClosing");
}

void GenericPickerButton::takePick() {
    DatePickerOpts opts = DATE_PICKER_ANY;
    auto picker = picker_.lock();
    // The member is cleared at once; the local pointer keeps the picker alive through the reading
    // and removal below.
    picker_.reset();
    if (pickerType_ == "list") {
        // The cast gives null for a missing picker, and the earlier selectedOption_ then stands.
        if (auto* list = dynamic_cast<ListPickerDroid*>(picker.get())) {
            selectedOption_ = list->getSelectedOption();
            list->removeFromParent();
        }
        mainButton_->setText(selectedOption_);
    } else if (isDateType(pickerType_, opts)) {
        if (auto* date = dynamic_cast<DatePickerDroid*>(picker.get())) {
            // Kept in display form; buildPicker turns it back into the DB form at the next
            // opening.
            selectedOption_ = pickedDateForDisplay(date->getSelectedDate());
            date->removeFromParent();
        }
        mainButton_->setText(selectedOption_);
    } else if (pickerType_ == "birthday") {
        takeBirthday(picker.get());
    }
}

void GenericPickerButton::removePanel() {
    destroyWhiteBox(panelHost());
    destroyDarkBG();
    destroyDoneBar();
}

void GenericPickerButton::finishClosing(float) {
    closing_ = false;
    SceneManager::notePickerClosed();
    mainButton_->setButtonEnabled(true);
}

void GenericPickerButton::cleanup() {
    // The two states need different undoing. While open, picker_ still points to the picker and
    // the z-order is raised. While closing, takePick has already cleared picker_ and closePicker
    // has lowered the z-order, so lowering it again would leave it 100 too low.
    if (open_ || closing_) {
        if (auto picker = picker_.lock())
            picker->removeFromParent();
        removePanel();
        if (open_)
            setLocalZOrder(getLocalZOrder() - kOpenZRaise);
        open_ = closing_ = false;
        doneButton_->setVisible(false);
        mainButton_->setButtonEnabled(true);
        SceneManager::notePickerClosed();
    }
    PickerField::cleanup();
}

// --- Values -------------------------------------------------------------------------------------------

void GenericPickerButton::setSelectedOption(const std::string& option) {
    // The text is taken as given, without a check against options_. A picker already open does not
    // move; buildPicker reads the value at the next opening.
    selectedOption_ = option;
    mainButton_->setText(option);
}

void GenericPickerButton::setText(const std::string& text) {
    promptText_ = text;
    if (selectedOption_.empty())
        mainButton_->setText(promptText_);
}

void GenericPickerButton::setButtonColor(const Color3B& color) {
    buttonColor_ = color;
    mainButton_->setButtonColor(color);
}

// --- Panel pieces -------------------------------------------------------------------------------------

void GenericPickerButton::createWhiteBox(Node* node) {
    if (node)
        panel_.addWhiteBox(*node, windowPointIn(*node, Vec2::zero()));
}

void GenericPickerButton::createDoneBarAt(const Color4B& color, int z) {
    if (Node* host = panelHost())
        panel_.addDoneBar(*host, color, z);
}

void GenericPickerButton::createDarkBG(int z) {
    Node* host = panelHost();
    if (!host)
        return;
    panel_.addDarkLayer(*host, windowPointIn(*host, Vec2::zero()), z, darkLayerHandler());
}

void GenericPickerButton::destroyWhiteBox(Node* node) {
    panel_.removeWhiteBox(node);
}

void GenericPickerButton::destroyDarkBG() {
    panel_.removeDarkLayer();
}

void GenericPickerButton::destroyDoneBar() {
    panel_.removeDoneBar();
}

// --- Taps -----------------------------------------------------------------------------------------------

bool GenericPickerButton::closesOnTap(const Vec2& windowPoint) const {
    // The parent of the dark layer tells the variants apart: createDarkBG puts the layer into
    // panelHost(), which is the button itself only when there is no host.
    auto layer = panel_.darkLayer();
    if (!open_ || !layer || layer->getParent() != this)
        return false;  // only the plain variant's panel closes on a tap
    if (!NodeTools::isVisible(this))
        return false;
    return PickerPanel::isAboveDone(*doneButton_, windowPoint);
}
