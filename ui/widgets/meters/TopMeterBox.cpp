/*
 * Builds a box from a picture, a header and a value, and turns typed text into a money amount.
 * build() makes the parts both kinds share; init() then adds a label for the value and
 * initWithTextField() a text field, both under the child name "textLabel", so setValue() can serve
 * either. value_ holds the text that the getters read, while the child displays it. Keyboard
 * events reach textFieldEvent(), which lifts the box, limits the text and, on closing, stores the
 * reformatted amount before telling the callback.
 */
#include "ui/widgets/meters/TopMeterBox.h"

#include <cmath>

#include "core/MoneyText.h"
#include "core/NodeTools.h"
#include "core/StringTools.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using namespace engine;

std::shared_ptr<TopMeterBox> TopMeterBox::create(const std::string& boxID, const std::string& header,
                                                 const std::string& value, const std::string& background,
                                                 const Size& size) {
    return createNode<TopMeterBox>(boxID, header, value, background, size);
}

std::shared_ptr<TopMeterBox> TopMeterBox::createWithTextField(const std::string& boxID,
                                                              const std::string& header,
                                                              const std::string& value,
                                                              const std::string& background, const Size& size,
                                                              const Callback& callback) {
    auto box = std::make_shared<TopMeterBox>();
    if (!box->initWithTextField(boxID, header, value, background, size, callback))
        return nullptr;
    return box;
}

bool TopMeterBox::build(const std::string& boxID, const std::string& header, const std::string& value,
                        const std::string& background, const Size& size) {
    if (!Node::init())
        return false;
    boxID_ = boxID;
    header_ = header;
    value_ = value;
    initialValue_ = value;
    background_ = background;
    // The size must be set before fitHeader() runs, as the header's width limit is taken from it.
    setContentSize(size);
    // Positions are measured from the box's centre and text is a third of the height: for h = 60,
    // a is 20, the header sits at y = 10 and the value, placed by the callers, at y = -10.
    const float w = size.width, h = size.height, a = h / 3;
    if (auto bg = Sprite::create(background)) {
        NodeTools::stretchTo(*bg, w, h);
        addChild(bg, 1, "bg");
    }
    headerLabel_ = Label::createWithTTF(header, kFont, a);
    if (!headerLabel_)
        return false;
    headerLabel_->setPosition(0, h / 2 - a);
    fitHeader();
    addChild(headerLabel_, 2);
    return true;
}

void TopMeterBox::fitHeader() {
    const float limit = 0.9f * getContentSize().width;
    // Goes back to full scale first, so that a short header following a long one is not left at
    // the shrink the long one needed.
    headerLabel_->setScale(1.f);
    headerLabel_->scaleDownToWidth(limit);
}

bool TopMeterBox::init(const std::string& boxID, const std::string& header, const std::string& value,
                       const std::string& background, const Size& size) {
    if (!build(boxID, header, value, background, size))
        return false;
    const float h = size.height, a = h / 3;
    auto label = Label::createWithTTF(value, kFont, a);
    if (!label)
        return false;
    label->setPosition(0, a - h / 2);
    addChild(label, 2, "textLabel");
    return true;
}

bool TopMeterBox::initWithTextField(const std::string& boxID, const std::string& header,
                                    const std::string& value, const std::string& background, const Size& size,
                                    const Callback& callback) {
    if (!build(boxID, header, value, background, size))
        return false;
    textField_ = true;
    callback_ = callback;
    const float w = size.width, h = size.height, a = h / 3;
    auto field = TextField::create(value, kFont, std::floor(a));
    if (!field)
        return false;
    field->setString(value);
    field->setTextAreaSize(Size(w, a));
    field->setTextHorizontalAlignment(TextHAlignment::CENTER);
    field->setTextVerticalAlignment(TextVAlignment::CENTER);
    // The limit is for typing; a closed field shows its whole "$%.2f" value.
    field->setMaxLength(kMaxLength);
    // Where a display box shows its value: under the header, not across it.
    field->setPosition(0, a - h / 2);
    field->setTag(2);
    field->addEventListener(
        [this](TextField* field, TextField::EventType type) { textFieldEvent(field, type); });
    addChild(field, 2, "textLabel");
    return true;
}

void TopMeterBox::setValue(const std::string& value) {
    // Written whatever the child is, since getFloatValue() and getInfo() read value_ and not the
    // displayed text.
    value_ = value;
    Node* node = getValueNode();
    if (auto* field = dynamic_cast<TextField*>(node))
        field->setString(value);
    else if (auto* label = dynamic_cast<Label*>(node))
        label->setString(value);
}

void TopMeterBox::setHeader(const std::string& header) {
    header_ = header;
    headerLabel_->setString(header);
    fitHeader();
}

void TopMeterBox::setBackground(const std::string& picture) {
    background_ = picture;
    if (auto* bg = getChildByName<Sprite>("bg"))
        bg->setTexture(picture);
}

float TopMeterBox::getFloatValue() const {
    return static_cast<float>(StringTools::readMoneyText(value_));
}

void TopMeterBox::setHeaderHidden(bool hidden) {
    auto* label = dynamic_cast<Label*>(getValueNode());
    if (!label)
        return;  // an editable box keeps its header: the field sits under it
    const float h = getContentSize().height;
    headerLabel_->setVisible(!hidden);
    if (hidden) {
        label->setFontSize(0.85f * h);
        label->setPosition(0, 0);
    } else {
        label->setFontSize(h / 3);
        label->setPosition(0, -0.2f * h);
    }
}

void TopMeterBox::textFieldEvent(TextField* field, TextField::EventType type) {
    if (!field)
        return;
    // The callback below may drop the last outside reference to this box, for example by
    // rebuilding the row; this one keeps it alive until the event is done.
    auto hold = self();
    const Size& win = Director::getInstance()->getWinSize();
    // Decided once, on the first event, while the box is still at its resting place. Tested again
    // after the lift, it would count as upper half and not be moved back on closing.
    if (!positionChecked_) {
        positionChecked_ = true;
        Vec2 world = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
        lowerHalf_ = world.y < win.height / 2;
    }
    switch (type) {
        case TextField::EventType::ATTACH_WITH_IME: {
            if (lowerHalf_) {
                // Half the box's height above the window's middle puts its lower edge on the
                // middle: in a 640 high window a 60 high box is centred at y = 350. This is a
                // window point, while MoveTo works in the parent's space, hence the conversion.
                Vec2 target(win.width / 2, win.height / 2 + getContentSize().height / 2);
                if (getParent())
                    target = getParent()->convertToNodeSpace(target);
                runAction(MoveTo::create(0.225f, target));
            }
            field->setMaxLengthEnabled(true);
            // Typing starts from a bare "$", not from the old amount, and that sign counts towards
            // kMaxLength, leaving seven characters for the number.
            field->setString("$");
            field->setTextHorizontalAlignment(TextHAlignment::LEFT);
            field->setTextVerticalAlignment(TextVAlignment::CENTER);
            break;
        }
        case TextField::EventType::INSERT_TEXT:
            if (field->getStringLength() > size_t(kMaxLength))
                field->setString(TextEntry::firstCharacters(field->getString(), kMaxLength));
            break;
        case TextField::EventType::DETACH_WITH_IME: {
            // origin_ is the resting place given through setOriginPosition(); whoever places the
            // box must set it, or the box comes down elsewhere.
            if (lowerHalf_)
                runAction(MoveTo::create(0.175f, origin_));
            field->setTextHorizontalAlignment(TextHAlignment::CENTER);
            field->setTextVerticalAlignment(TextVAlignment::CENTER);
            // The limit goes off before setValue() writes the formatted text, which can be longer
            // than typing allows: "$12345.67" has nine characters.
            field->setMaxLengthEnabled(false);
            // getFloatValue() reads value_, so the raw text is stored there first and then
            // replaced by its money form: "$12.5" becomes "$12.50", and a lone "$" counts as 0.
            value_ = field->getString();
            setValue(MoneyText::withDollarSign(static_cast<double>(getFloatValue())));
            if (callback_) {
                auto call = callback_;
                call(this);
            }
            break;
        }
        case TextField::EventType::DELETE_BACKWARD:
            break;
    }
}
