/*
 * Keeps one amount inside a range and shows it as text in an edit box. Typing, the slider, the
 * quick amounts and setAmount each write amount_ and stop it at the maximum; showAmount then
 * formats it back into the box. enableSlider and enableButtons switch between the two aids, and
 * moveSlider does nothing while slider mode is off. A new range goes through setMinAndMax, which
 * takes the amount, the caption and the end labels along. The setters use the child nodes without
 * a check, so they need an init that succeeded.
 */
#include "ui/widgets/text/MoneyEditBox.h"

#include <algorithm>
#include <cmath>

#include "core/MoneyText.h"
#include "core/NodeTools.h"
#include "core/StringTools.h"
#include "core/TouchTarget.h"
#include "core/UITools.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/MenuItemLabel.h"

using namespace engine;

std::shared_ptr<MoneyEditBox> MoneyEditBox::create(const Size& size, const std::string& backgroundPicture) {
    return createNode<MoneyEditBox>(size, backgroundPicture);
}

bool MoneyEditBox::init(const Size& size, const std::string& backgroundPicture) {
    if (!Node::init())
        return false;
    const float w = size.width, h = size.height;
    setContentSize(size);

    auto boxBG = NineSlice::create(backgroundPicture, Rect(0, 0, 168, 101));
    if (!boxBG)
        return false;
    // The edit box's own background is made invisible; the separate background_ sprite shows the
    // same picture, so setBoxBG can swap it by changing one texture.
    boxBG->setOpacity(0);
    editBox_ = EditBox::create(size, boxBG);
    if (!editBox_)
        return false;
    // The box reads what it is given itself (letters read as no number), so the keyboard does not
    // filter: a decimal keyboard would drop "$" and letters before the reader sees them.
    editBox_->setInputMode(EditBox::InputMode::SINGLE_LINE);
    editBox_->setReturnType(EditBox::KeyboardReturnType::GO);
    editBox_->setFont(kBoxFont, std::floor(0.6f * h));
    editBox_->setPlaceholderFont(kBoxFont, std::floor(0.6f * h));
    editBox_->setFontColor(Color3B::white());
    editBox_->setPlaceholderFontColor(Color3B(170, 170, 170));
    editBox_->setPlaceHolder("Amount");
    editBox_->setTextHorizontalAlignment(TextHAlignment::CENTER);
    editBox_->setText(getMoneyFormattedWithNum(amount_));
    editBox_->setName("moneyBox");
    editBox_->setDelegate(this);
    editBox_->setPosition(0, 0);
    addChild(editBox_, 3);

    background_ = Sprite::create(backgroundPicture);
    if (background_) {
        NodeTools::stretchTo(*background_, w, h);
        addChild(background_, 2);
    }

    caption_ = Label::createWithTTF("Maximum Value: $0.00", kFont, 0.36f * h,
                                    Size(UITools::getScaleScreen().width, 0), TextHAlignment::CENTER);
    if (!caption_)
        return false;
    // Half the box, a space of 0.45 h and half the caption's own height: with h 100 and a caption
    // 40 high the centre lies at 115, and its lower edge 45 above the box.
    caption_->setPosition(0, 0.45f * h + 0.5f * h + caption_->getContentSize().height / 2);
    addChild(caption_, 1);
    // The caption stands over whatever scenery the screen has: a veiled band under it keeps its white
    // letters readable on a light sky.
    captionBand_ = ColorLayer::create(kCaptionBand, 0, 0);
    addChild(captionBand_, 0);
    fitCaptionBand();

    if (auto frame = Sprite::create("TopMeterContainer.png")) {
        NodeTools::stretchTo(*frame, w + 0.1f * w, h);
        addChild(frame, 1);
    }
    if (auto plate = Sprite::create("MeterTopBG.png")) {
        NodeTools::stretchTo(*plate, w + 0.2f * w, h + 0.1f * w);
        addChild(plate, 0);
    }

    slider_ = Slider::create();
    if (!slider_)
        return false;
    slider_->loadBarTexture("SliderBG.png");
    slider_->loadSlidBallTextures("SliderButtonUnselected.png", "SliderButtonSelected.png", "");
    slider_->loadProgressBarTexture("SliderBG.png");
    // Button mode is the starting mode, so the slider stays hidden and disabled until
    // enableSlider; the end labels below start hidden too.
    slider_->setEnabled(false);
    slider_->setVisible(false);
    slider_->setPercent(0);
    if (slider_->getContentSize().width > 0)
        NodeTools::scaleToWidth(*slider_, 1.5f * w);
    const float sH = slider_->getContentSize().height * slider_->getScaleY();
    const float sliderY = -h - sH;
    slider_->setPosition(0, sliderY);
    slider_->setName("moneySlider");
    slider_->addEventListener([this](Node* sender, Slider::EventType type) { sliderCallback(sender, type); });
    addChild(slider_, 2);

    const float f = max_ > 999 ? sH * 3.5f : sH * 4.f;
    maxLabel_ = Label::createWithTTF(getMoneyFormattedWithNum(max_), kFont, std::max(1.f, f));
    minLabel_ = Label::createWithTTF(getMoneyFormattedWithNum(min_), kFont, std::max(1.f, f));
    if (!maxLabel_ || !minLabel_)
        return false;
    maxLabel_->setPosition(0.75f * w, sliderY - f);
    minLabel_->setPosition(-0.75f * w, sliderY - f);
    for (auto* l : {maxLabel_.get(), minLabel_.get()}) l->setVisible(false);
    addChild(maxLabel_, 2);
    addChild(minLabel_, 2);

    std::vector<std::shared_ptr<MenuItem>> items;
    for (int dollars : {1, 5, 10, 20}) {
        auto text = Label::createWithTTF("+$" + std::to_string(dollars), kFont, 0.375f * h);
        auto item = MenuItemLabel::create(text, [this](Node* sender) { addMoneyChunk(sender); });
        // The words are short: the press area is a finger tall and wide all the same.
        item->setMinimumSize(Size(TouchTarget::kMinSide, TouchTarget::kMinSide));
        // The tag carries the dollars to addMoneyChunk, which adds it as it is.
        item->setTag(dollars);
        items.push_back(item);
    }
    quickMenu_ = Menu::createWithArray(items);
    quickMenu_->alignItemsHorizontallyWithPadding(0.1875f * h);
    quickMenu_->setPosition(0, sliderY);
    addChild(quickMenu_, 2);

    setContentSize(Size(1.2f * w + 1.5f * w, h + 0.1f * w + 0.05f * h));
    return true;
}

std::string MoneyEditBox::getMoneyFormattedWithNum(double amount) {
    return MoneyText::withDollarSign(amount);
}

std::string MoneyEditBox::getMoneyFormattedWithString(const std::string& text) {
    return getMoneyFormattedWithNum(StringTools::readMoneyText(text));
}

void MoneyEditBox::showAmount() {
    editBox_->setText(getMoneyFormattedWithNum(amount_));
}

double MoneyEditBox::getCurrentPercent() const {
    // An empty range would divide by zero. Otherwise 35 in a range of 10 to 60 gives 50.
    if (max_ == min_)
        return 0.0;
    return (amount_ - min_) / (max_ - min_) * 100.0;
}

void MoneyEditBox::moveSlider() {
    // The slider is given whole percents, so the fraction is dropped: 33.9 is set as 33. amount_
    // keeps its exact value.
    if (sliderEnabled_)
        slider_->setPercent(static_cast<int>(getCurrentPercent()));
}

void MoneyEditBox::redrawCaption() {
    caption_->setString(prefix_ + ": " + getMoneyFormattedWithNum(max_));
    fitCaptionBand();
}

void MoneyEditBox::fitCaptionBand() {
    // The band spans the scaled screen's width and adds a quarter of the caption's height above
    // and below: a caption 40 high gets a band of 60. Subtracting half the band turns the
    // caption's centre into the band's lower left corner.
    const float pad = 0.25f * caption_->getContentSize().height;
    const Size band(UITools::getScaleScreen().width, caption_->getContentSize().height + 2 * pad);
    captionBand_->setContentSize(band);
    captionBand_->setPosition(caption_->getPositionX() - 0.5f * band.width,
                              caption_->getPositionY() - 0.5f * band.height);
}

double MoneyEditBox::clampLowThenHigh(double value) const {
    if (value < min_)
        value = min_;
    if (value > max_)
        value = max_;
    return value;
}

void MoneyEditBox::setMinAndMax(double min, double max) {
    // The swap comes first because clamping needs min_ at or below max_. setMinAndMax(50, 10) with
    // an amount of 75 gives a range of 10 to 50 and an amount of 50.
    if (min > max)
        std::swap(min, max);
    min_ = min;
    max_ = max;
    amount_ = clampLowThenHigh(amount_);
    showAmount();
    moveSlider();
    redrawCaption();
    maxLabel_->setString(getMoneyFormattedWithNum(max_));
    minLabel_->setString(getMoneyFormattedWithNum(min_));
}

void MoneyEditBox::setAmount(double amount) {
    amount_ = amount;
    if (amount_ > max_)
        amount_ = max_;
    else if (amount_ < min_)
        amount_ = min_;
    moveSlider();
    showAmount();
}

void MoneyEditBox::enableButtons() {
    buttonsEnabled_ = true;
    sliderEnabled_ = false;
    slider_->setVisible(false);
    slider_->setEnabled(false);
    setQuickAmountsVisible(true);
}

void MoneyEditBox::enableSlider(double min, double max) {
    setMinAndMax(min, max);
    buttonsEnabled_ = false;
    sliderEnabled_ = true;
    slider_->setVisible(true);
    slider_->setEnabled(true);
    maxLabel_->setVisible(true);
    minLabel_->setVisible(true);
    setQuickAmountsVisible(false);
    // setMinAndMax skips the slider if sliderEnabled_ was still off when it ran, so it is placed
    // here.
    moveSlider();
}

void MoneyEditBox::setQDEnabled(bool enabled) {
    setQuickAmountsVisible(enabled);
    setQuickAmountsEnabled(enabled);
}

void MoneyEditBox::setQuickAmountsVisible(bool visible) {
    quickMenu_->setVisible(visible);
}

void MoneyEditBox::setQuickAmountsEnabled(bool enabled) {
    quickMenu_->setEnabled(enabled);
}

void MoneyEditBox::setEditBoxEnabled(bool enabled) {
    editBox_->setEnabled(enabled);
}

void MoneyEditBox::setBoxBG(const std::string& picture) {
    if (background_)
        background_->setTexture(picture);
}

void MoneyEditBox::setAvailableText(const std::string& prefix) {
    // The same prefix would give the same caption, since setMinAndMax redraws it when the maximum
    // changes.
    if (prefix == prefix_)
        return;
    prefix_ = prefix;
    redrawCaption();
}

void MoneyEditBox::setAvailableTextVisible(bool visible) {
    caption_->setVisible(visible);
    captionBand_->setVisible(visible);
}

void MoneyEditBox::addMoneyChunk(Node* item) {
    if (!item)
        return;
    // The tags set in init are positive, so only the maximum is tested: 990 plus 20 stops at 1000
    // in the default range. The slider is not moved here; enableSlider hides the quick amounts.
    amount_ += item->getTag();
    if (amount_ > max_)
        amount_ = max_;
    showAmount();
}

void MoneyEditBox::editBoxEditingDidBegin(EditBox* box) {
    // What is typed replaces the amount shown: "$5.00" then "1.50" must read "$1.50", not
    // "$5.001.50". Nothing typed leaves the amount as it was.
    box->setText("");
}

void MoneyEditBox::editBoxEditingDidEnd(EditBox* box) {
    // Nothing was typed: the old amount goes back in first, so the reading below gets that and not
    // an empty text.
    if (box->getText().empty())
        box->setText(getMoneyFormattedWithNum(amount_));
    // getAmount gives the clamped value from here on, while the box keeps the typed text until the
    // delayed call: 1500 typed with a maximum of 1000 counts as 1000 at once and is redrawn 0.01
    // seconds later.
    amount_ = clampLowThenHigh(StringTools::readMoneyText(box->getText()));
    moveSlider();
    scheduleOnce([this](float dt) { editingActuallyEnded(dt); }, 0.01f, "editingActuallyEnded");
}

void MoneyEditBox::editBoxReturn(EditBox* box) {
    const std::string& raw = box->getText();
    // The length is in bytes. From 19 on, the font drops to 0.3 of the box height, half the share
    // init gave it.
    if (raw.size() >= 19)
        box->setFont(kBoxFont, std::floor(0.3f * box->getContentSize().height));
    if (raw.empty())
        box->setText(getMoneyFormattedWithNum(amount_));
}

void MoneyEditBox::editingActuallyEnded(float) {
    showAmount();
}

void MoneyEditBox::sliderCallback(Node*, Slider::EventType type) {
    if (type != Slider::EventType::ON_PERCENTAGE_CHANGED)
        return;
    const int p = slider_->getPercent();
    const double value = min_ + p / 100.0 * (max_ - min_);
    // The ends are taken as they are. Snapping would lift a minimum of 0 to at least 0.05.
    if (value == max_ || value == min_) {
        amount_ = value;
    } else {
        const long long cents = static_cast<long long>(value * 100.0);
        // The step follows the maximum, not the value: 5 cents below 300, 10 below 500 and 25 from
        // 500 on, so a maximum of 400 gives 10.
        const long long step = max_ < 300 ? 5 : max_ < 500 ? 10 : 25;
        // Whole cents in a double, so the amount is exactly the shown cents; the snap never passes
        // the maximum, like every other way in.
        amount_ = std::min(static_cast<double>(cents + (step - cents % step)) / 100.0, max_);
    }
    showAmount();
}
