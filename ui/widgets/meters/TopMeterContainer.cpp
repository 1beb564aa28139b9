/*
 * Lays value boxes side by side in a centred row over a stretched frame picture and passes calls
 * on to them by id. Both factories end in build(), which lays out the boxes and then adds the
 * frame. Whether callback_ is filled decides if layOut() makes editable or display boxes, so it
 * must be set before build() and stays in force when updateBoxes() makes the row anew.
 */
#include "ui/widgets/meters/TopMeterContainer.h"

#include "core/NodeTools.h"
#include "engine/scene/Sprite.h"
#include "ui/widgets/meters/TopMeterBox.h"

using namespace engine;

std::shared_ptr<TopMeterContainer> TopMeterContainer::create(const std::vector<TopMeterInfo>& infos,
                                                             const Size& size) {
    return createNode<TopMeterContainer>(infos, size);
}

std::shared_ptr<TopMeterContainer> TopMeterContainer::createWithTextfields(
    const std::vector<TopMeterInfo>& infos, const Size& size, const Callback& callback) {
    auto row = std::make_shared<TopMeterContainer>();
    if (!row->initWithTextfields(infos, size, callback))
        return nullptr;
    return row;
}

bool TopMeterContainer::init(const std::vector<TopMeterInfo>& infos, const Size& size) {
    return build(infos, size);
}

bool TopMeterContainer::initWithTextfields(const std::vector<TopMeterInfo>& infos, const Size& size,
                                           const Callback& callback) {
    // An editable row needs a callback to tell; an empty one is still an editable row.
    callback_ = callback ? callback : Callback([](TopMeterBox*) {});
    return build(infos, size);
}

bool TopMeterContainer::build(const std::vector<TopMeterInfo>& infos, const Size& size) {
    if (!Node::init())
        return false;
    setContentSize(size);
    layOut(infos);
    frame_ = Sprite::create("TopMeterContainer.png");
    if (frame_) {
        // Depth 0 keeps the frame under the boxes, which were added earlier at depth 3.
        addChild(frame_, 0);
        setMeterSize(size);
    }
    return true;
}

void TopMeterContainer::layOut(const std::vector<TopMeterInfo>& infos) {
    const Size& size = getContentSize();
    const int n = static_cast<int>(infos.size());
    boxCount_ = n;
    if (n == 0)
        return;
    // Each box takes nine tenths of its share of the width and the gap one tenth: for width 1000
    // and four boxes, boxW is 225 and d is 25, so the centres fall at -375, -125, 125 and 375.
    const float boxW = 0.9f * size.width / n, boxH = 0.9f * size.height;
    const float d = 0.1f * size.width / n;
    for (int i = 0; i < n; ++i) {
        const TopMeterInfo& info = infos[size_t(i)];
        auto box = callback_ ? TopMeterBox::createWithTextField(info.boxID, info.header, info.value,
                                                                info.background, Size(boxW, boxH), callback_)
                             : TopMeterBox::create(info.boxID, info.header, info.value, info.background,
                                                   Size(boxW, boxH));
        // A box that could not be made leaves its place blank, since x depends on the index and
        // not on the boxes added.
        if (!box)
            continue;
        const float x = boxW / 2 - n * boxW / 2 - (n - 1) * d / 2 + i * (boxW + d);
        box->setPosition(x, 0);
        // The box returns here after it was lifted for typing.
        box->setOriginPosition(box->getPosition());
        addChild(box, 3);
        boxes_.push_back(box);
    }
}

TopMeterBox* TopMeterContainer::getBoxByID(const std::string& id) const {
    for (const auto& box : boxes_)
        if (box->getBoxID() == id)
            return box.get();
    return nullptr;
}

void TopMeterContainer::setValueByBoxID(const std::string& id, const std::string& value) {
    if (auto* box = getBoxByID(id))
        box->setValue(value);
}

void TopMeterContainer::updateBoxByBoxID(const std::string& id, const TopMeterInfo& info) {
    // Goes on after a match, so boxes sharing an id are all updated; afterwards they answer to
    // info.boxID.
    for (const auto& box : boxes_) {
        if (box->getBoxID() != id)
            continue;
        box->setBoxID(info.boxID);
        box->setValue(info.value);
        box->setHeader(info.header);
        box->setBackground(info.background);
    }
}

std::string TopMeterContainer::getValueByBoxID(const std::string& id) const {
    auto* box = getBoxByID(id);
    return box ? box->getValue() : "Not Found";
}

TopMeterInfo TopMeterContainer::getInfoByBoxID(const std::string& id) const {
    auto* box = getBoxByID(id);
    return box ? box->getInfo() : TopMeterInfo{"Error", "Error", "Error", "Error"};
}

float TopMeterContainer::getTotalOfAllValues() const {
    float total = 0.f;
    for (const auto& box : boxes_) total += box->getFloatValue();
    return total;
}

void TopMeterContainer::setHeadersHidden(bool hidden) {
    for (const auto& box : boxes_) box->setHeaderHidden(hidden);
}

void TopMeterContainer::setMeterSize(const Size& size) {
    // Boxes keep their size and place here; the new size reaches them at the next updateBoxes().
    setContentSize(size);
    if (!frame_)
        return;
    NodeTools::stretchTo(*frame_, size.width, size.height);
}

void TopMeterContainer::updateBoxes(const std::vector<TopMeterInfo>& infos) {
    // The row node and boxes_ both hold each box, so it must leave both. Pointers from
    // getBoxByID() must not be kept across this call.
    for (const auto& box : boxes_) box->removeFromParentAndCleanup(true);
    boxes_.clear();
    layOut(infos);
}
