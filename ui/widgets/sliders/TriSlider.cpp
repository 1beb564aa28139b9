/*
 * Keeps two views of one split in step: the scales, which hold the shares in whole cents, and the
 * meter row, which shows them as money text. A dragged scale calls back, the shares are added up
 * again, and the new rest goes to the scales and the caption while the row is rewritten. A typed
 * amount goes the other way: it is cut to what the other boxes leave, written back if that changed
 * it, and set on its scale. The type string is what links a box to its scale.
 */
#include "ui/widgets/sliders/TriSlider.h"

#include <algorithm>
#include <cmath>

#include "core/MoneyText.h"
#include "core/NodeTools.h"
#include "core/StringTools.h"
#include "core/UITools.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/widgets/meters/TopMeterBox.h"
#include "ui/widgets/meters/TopMeterContainer.h"
#include "ui/widgets/sliders/TriSliderPart.h"

using namespace engine;

namespace {

// The same strings head the meter boxes, and TriSliderPart builds a sprite frame name from them
// and compares them to decide on snapping, so a change here has to be made in those places too.
const char* const kTypes[] = {"Save", "Spend", "Give"};

int64_t toCents(double amount) {
    return static_cast<int64_t>(std::llround(amount * 100.0));
}

}  // namespace

std::shared_ptr<TriSlider> TriSlider::create(int64_t totalCents) {
    return createNode<TriSlider>(totalCents);
}

bool TriSlider::init(int64_t totalCents) {
    if (!Node::init())
        return false;
    // Set before anything is built: the caption's text reads remaining_ and the scales are created
    // with total_. A negative income counts as 0.
    total_ = remaining_ = std::max<int64_t>(0, totalCents);
    const Size win = Director::getInstance()->getWinSize();
    const Size design = UITools::getScaleScreen();
    const float W = win.width, H = win.height, w = design.width, h = design.height;

    caption_ = Label::createWithTTF(getRemainingString(), "Archer-Semibold.otf", 0.03f * h);
    if (!caption_)
        return false;
    caption_->setTextColor(Color4B::white());
    caption_->enableShadow(Color4B(88, 89, 91, 225), Size(1, -1), 1);
    caption_->setPosition(0.5f * W, 0.8f * H);
    addChild(caption_, 1);

    const Size rowSize(0.75f * w, 0.1875f * w);
    meters_ = TopMeterContainer::createWithTextfields({{"Save", "Save", "$0.00", "SaveBG.png"},
                                                       {"Spend", "Spend", "$0.00", "SpendBG.png"},
                                                       {"Give", "Give", "$0.00", "GiveBG.png"}},
                                                      rowSize,
                                                      [this](TopMeterBox* box) { textFieldCallback(box); });
    if (!meters_)
        return false;
    const float rowY = caption_->getPositionY() - 0.03f * h - rowSize.height / 2;
    meters_->setPosition(0.5f * W, rowY);
    addChild(meters_, 3);

    const Size backSize(rowSize.width + 0.07f * w, rowSize.height + 0.07f * w);
    float plateBottom = rowY - backSize.height / 2;
    if (auto back = Sprite::create("MeterTopBG.png")) {
        NodeTools::stretchTo(*back, backSize.width, backSize.height);
        back->setPosition(0.5f * W, rowY);
        addChild(back, 2);
    }
    if (auto stand = Sprite::create("MeterStand.png")) {
        stand->setAnchorPoint(Vec2(0.5f, 1.f));
        stand->setPosition(0.5f * W, plateBottom);
        // The stand hangs by its top edge from the plate's bottom and is scaled to reach down to a
        // fixed margin above the window's lower edge. Without positive height left it keeps its
        // own size.
        const float standH = plateBottom - (0.15f * h + 0.07f * H);
        if (standH > 0)
            NodeTools::scaleToHeight(*stand, standH);
        addChild(stand, 0);
    }

    for (int i = 0; i < 3; ++i) {
        auto part = TriSliderPart::create(kTypes[i], total_, Size(0.15f * w, 0.2f * h),
                                          [this](Node* p) { sliderPartCallback(p); });
        if (!part)
            return false;
        // The scales stand at the quarter points of the design width, centred in the window: with
        // a window of 1200 and a design width of 800 they are at 400, 600 and 800.
        part->setPosition((W - w) / 2 + 0.25f * w * float(i + 1), plateBottom - 0.24f * 0.2f * h);
        addChild(part, 1);
        parts_.push_back(part);
    }
    return true;
}

// The part stays owned by parts_; an unknown type gives null, which callers check.
TriSliderPart* TriSlider::getPart(const std::string& type) const {
    for (const auto& part : parts_)
        if (part->getType() == type)
            return part.get();
    return nullptr;
}

int64_t TriSlider::getAssignedCentsByHeader(const std::string& type) const {
    auto* part = getPart(type);
    return part ? part->getCurrentValue() : 0;
}

float TriSlider::getAssignedByHeader(const std::string& type) const {
    return static_cast<float>(getAssignedCentsByHeader(type)) / 100.f;
}

std::string TriSlider::getRemainingString() const {
    return "New Income Remaining: $" + MoneyText::cents(remaining_);
}

void TriSlider::showRemaining() {
    caption_->setString(getRemainingString());
    caption_->setTextColor(Color4B::white());
}

void TriSlider::setErrorMessage() {
    caption_->setString("Not Finished Yet! $" + MoneyText::cents(remaining_) + " Left!");
    caption_->setTextColor(Color4B(kErrorRed));
}

// Each scale caps a downward drag by this number, so it has to be refreshed after every change of
// a share, whichever scale or box made it.
void TriSlider::spreadRemaining() {
    for (const auto& part : parts_) part->setValueRemaining(remaining_);
}

// Adds up all the scales instead of applying a difference, so cents added or removed by snapping
// are counted as well.
void TriSlider::sliderPartCallback(Node*) {
    int64_t assigned = 0;
    for (const auto& part : parts_) assigned += part->getCurrentValue();
    remaining_ = total_ - assigned;
    spreadRemaining();
    updateMeterContainer();
    showRemaining();
}

void TriSlider::updateMeterContainer(float) {
    for (const auto& part : parts_)
        meters_->setValueByBoxID(part->getType(), "$" + MoneyText::cents(part->getCurrentValue()));
}

void TriSlider::textFieldCallback(TopMeterBox* box) {
    if (!box)
        return;
    // A share is never negative: it would leave more than the income for the other scales. Nor can
    // it be more than the income, which also keeps the cents far inside their range.
    double v = StringTools::readMoneyText(box->getValue());
    // The corrected text must be in the box before the row is added up below, because that sum
    // reads the boxes again.
    if (v < 0 || v > static_cast<double>(total_) / 100.0) {
        v = std::clamp(v, 0.0, static_cast<double>(total_) / 100.0);
        box->setValue("$" + MoneyText::cents(toCents(v)));
    }
    int64_t rowCents = 0;
    for (const auto& b : meters_->getBoxes()) rowCents += toCents(StringTools::readMoneyText(b->getValue()));
    int64_t rest = total_ - rowCents;
    int64_t share = toCents(v);
    // The typed share gives way, not the other two. With an income of 1000 cents, 400 and 300 in
    // the other boxes and 500 typed, the row is 200 over, so the share becomes 300 and nothing
    // remains.
    if (rest < 0) {
        share += rest;
        box->setValue("$" + MoneyText::cents(share));
        rest = 0;
    }
    remaining_ = rest;
    spreadRemaining();
    // setCurrentValue redraws without firing the scale's callback, so this does not run back into
    // sliderPartCallback.
    if (auto* part = getPart(box->getHeader()))
        part->setCurrentValue(share);
    showRemaining();
}
