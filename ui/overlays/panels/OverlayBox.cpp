/*
 * Provides a sliding panel with background, touch handling, header and error banner, usable
 * directly or as a base class. isOut_ is set when an opening starts and cleared when a closing has
 * ended, while isSliding_ is set during both slides; slideOut and slideIn return at once when
 * these flags do not suit them. Contents appear after the opening slide and vanish as the closing
 * one starts. Whatever putAside hid or disabled returns when the closing slide ends. Touches enter
 * through handleBegan, which notes in claimed_ whether the rest of the touch is passed on.
 */
#include "ui/overlays/panels/OverlayBox.h"

#include <algorithm>

#include "core/ErrorManager.h"
#include "core/NodeTools.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Widget.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "ui/widgets/lists/CoverableList.h"

using namespace engine;

std::shared_ptr<OverlayBox> OverlayBox::create(const Size& size) {
    auto box = std::make_shared<OverlayBox>();
    if (!box->init(size))
        return nullptr;
    box->addEvents();
    return box;
}

// Leaves the panel closed: the background has no height and no slide has run. Subclasses call this
// first, add their children and finish with hideChildren. The listener is registered here already,
// so a panel covers what is beneath it even when addEvents is not called.
bool OverlayBox::init(const Size& size) {
    if (!Node::init())
        return false;
    size_ = size;
    setContentSize(size);
    slideSpeed_ = kSlideSeconds;

    // Any picture will do, it is stretched to the panel; without one the panel still lays out.
    bg_ = Sprite::create(kBackgroundFile);
    if (!bg_) {
        bg_ = Sprite::create();
        bg_->setContentSize(size);
    }
    // The unscaled picture size is kept because slideOut and slideIn work out their target scales
    // from it. With the empty sprite it equals the panel's size, so the open scale is 1.
    bgPicture_ = bg_->getContentSize();
    bg_->setScaleX(bgPicture_.width > 0 ? size.width / bgPicture_.width : 1.f);
    bg_->setScaleY(0.f);
    bg_->setPosition(0, 0);
    // The name exempts the background from hideChildren and showChildren; its height alone makes
    // it appear and disappear.
    addChild(bg_, 0, "bg");

    disabledWidgets_.clear();

    // The top strip closes the panel; its close mark says so. Inside the strip at its right end, clear
    // of the header's middle, and never taller than the strip.
    closeCue_ = NodeTools::pictureOrEmpty(kCloseCueFile);
    // With h = 600 the mark is 36 high. With h = 200 the clamp raises 12 to 24 and the next line
    // cuts it to 18, to fit a strip 20 high. Its y of 0.45 h is the middle of the strip, which
    // runs from 0.4 h to 0.5 h.
    const float cue = std::clamp(0.06f * size.height, 24.f, 40.f);
    NodeTools::scaleToHeight(*closeCue_, std::min(cue, 0.09f * size.height));
    closeCue_->setPosition(0.5f * size.width - 0.9f * cue, 0.45f * size.height);
    closeCue_->setVisible(false);
    addChild(closeCue_, 2, "closeCue");

    errorMgr_ = ErrorManager::create();
    if (errorMgr_) {
        const float width = errorMgr_->getContentSize().width;
        if (width > 0)
            errorMgr_->setScale(0.4f * size.width / width);
        errorMgr_->setPosition(0, 0.41f * size.height);
        errorMgr_->setMaxWidth(0.85f * size.width);
        addChild(errorMgr_, kBannerZOrder);
    }

    registerListener();
    // The back key gets two callables, one telling whether the panel is out and one closing it.
    backKey_.attach(
        this, [this] { return isOut_; }, [this] { closeByBackKey(); });
    return true;
}

// --- Touches ------------------------------------------------------------------------------------------

void OverlayBox::registerListener() {
    // Created once and registered whenever it is not, so init and addEvents can both call this
    // without adding a second listener.
    if (!listener_) {
        listener_ = EventListenerTouchOneByOne::create();
        listener_->setSwallowTouches(true);
        listener_->onTouchBegan = [this](Touch* t, Event* e) { return handleBegan(t, e); };
        listener_->onTouchMoved = [this](Touch* t, Event* e) {
            // claimed_ maps a touch's id to true when onTouchBegan took it and to false when the
            // panel merely covered it; a covered touch is swallowed without reaching the handlers.
            auto it = claimed_.find(t->getId());
            if (it != claimed_.end() && it->second)
                onTouchMoved(t, e);
        };
        listener_->onTouchEnded = [this](Touch* t, Event* e) {
            auto it = claimed_.find(t->getId());
            if (it == claimed_.end())
                return;
            // Read before the erase, which invalidates the iterator. The claim is gone before the
            // handler runs, so the handler may close the panel or claim anew.
            const bool forward = it->second;
            claimed_.erase(it);
            if (forward)
                onTouchEnded(t, e);
        };
        listener_->onTouchCancelled = [this](Touch* t, Event*) { claimed_.erase(t->getId()); };
    }
    if (!listener_->isRegistered())
        getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
}

void OverlayBox::onEnter() {
    // A clean-up drops the listener; a panel added to a screen again must still cover what is beneath.
    if (listener_ && !listener_->isRegistered())
        getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
    backKey_.reattach(this);
    Node::onEnter();
}

// Turns on stripTap_, without which handleBegan does not ask onTouchBegan at all and just covers
// touches.
void OverlayBox::addEvents() {
    stripTap_ = true;
    registerListener();
}

bool OverlayBox::handleBegan(Touch* touch, Event* event) {
    auto hold = self();  // a close or a callback may drop the screen's last reference
    if (stripTap_ && onTouchBegan(touch, event)) {
        claimed_[touch->getId()] = true;
        return true;
    }
    // Reached also when onTouchBegan refuses, for instance during a slide, so a refused touch on
    // the panel does not fall through to the screen beneath.
    if (coversTouch(*touch)) {
        claimed_[touch->getId()] = false;
        return true;
    }
    return false;
}

// In the panel's own coordinates, centred on the background's position, and taken from the current
// scale, so it grows and shrinks with the slide. Open at 800 x 600 it is (-400, -300, 800, 600).
Rect OverlayBox::getBackgroundRect() const {
    if (!bg_)
        return Rect::zero();
    const float bw = bg_->getContentSize().width * bg_->getScaleX();
    const float bh = bg_->getContentSize().height * bg_->getScaleY();
    const Vec2 p = bg_->getPosition();
    return Rect(p.x - 0.5f * bw, p.y - 0.5f * bh, bw, bh);
}

bool OverlayBox::inTopStrip(const Touch& touch) const {
    const Rect bg = getBackgroundRect();
    if (bg.size.width <= 0 || bg.size.height <= 0)
        return false;  // a closed panel's strip has no height
    // The upper tenth of the background as it is now: y from 240 to 300 when open with h = 600.
    const Rect strip(bg.origin.x, bg.origin.y + 0.9f * bg.size.height, bg.size.width, 0.1f * bg.size.height);
    return strip.containsPoint(convertTouchToNodeSpace(touch));
}

bool OverlayBox::coversTouch(const Touch& touch) const {
    // isOut_ stays set until the closing slide ends, so the shrinking background still takes the
    // touches that land on it.
    if (!isOut_ || !NodeTools::isVisible(this))
        return false;
    const Rect bg = getBackgroundRect();
    return bg.size.width > 0 && bg.size.height > 0 && bg.containsPoint(convertTouchToNodeSpace(touch));
}

// Closes when the touch begins, not when it is lifted. A subclass that overrides this decides for
// itself which touches it takes.
bool OverlayBox::onTouchBegan(Touch* touch, Event*) {
    if (SceneManager::getPickerOpen() || !touchEnabled_ || isSliding_)
        return false;
    if (!inTopStrip(*touch))
        return false;
    slideIn();
    return true;
}

// For overrides of onTouchBegan. It does not look at touchEnabled_ or isSliding_: during a slide
// it takes the touch while slideIn refuses to act.
bool OverlayBox::closeOnTopStrip(const Touch& touch) {
    if (SceneManager::getPickerOpen() || !inTopStrip(touch))
        return false;
    slideIn();
    return true;
}

void OverlayBox::onTouchMoved(Touch*, Event*) {}
void OverlayBox::onTouchEnded(Touch*, Event*) {}

// --- Sliding ------------------------------------------------------------------------------------------

void OverlayBox::slideOut() {
    if (isOut_ || isSliding_)
        return;
    // Both flags are set before anything is scheduled, so a second call during the slide returns
    // above instead of moving the panel twice.
    isOut_ = true;
    isSliding_ = true;
    SceneManager::setOverlayOpen(true);
    scheduleOnce([this](float dt) { finishSliding(dt); }, slideSpeed_, "finishSliding");
    // The node rises by half the height while the background grows to the full height around its
    // centre. Same duration and easing keep the lower edge still: with h = 600, halfway through
    // the movement the node is 150 up and the background 300 high, so its lower edge is where it
    // started.
    runAction(EaseIn::create(MoveBy::create(slideSpeed_, Vec2(0, 0.5f * size_.height)), 2.f));
    if (bg_) {
        const float open = bgPicture_.height > 0 ? size_.height / bgPicture_.height : 1.f;
        bg_->runAction(EaseIn::create(ScaleTo::create(slideSpeed_, bg_->getScaleX(), open), 2.f));
    }
    scheduleOnce([this](float dt) { showChildren(dt); }, slideSpeed_, "showChildren");
    if (updater_)
        scheduleUpdate();
}

void OverlayBox::slideIn() {
    if (!isOut_ || isSliding_)
        return;
    // Behind the guard, so the sound plays only for a closing that really starts.
    SoundManager::playSound(kCloseSound);
    isSliding_ = true;
    // isOut_ is cleared by this timer and not here, so the panel counts as open, and cannot be
    // reopened, until the slide is over.
    scheduleOnce([this](float dt) { flagInAfterDelay(dt); }, slideSpeed_, "flagInAfterDelay");
    scheduleOnce([this](float dt) { finishSliding(dt); }, slideSpeed_, "finishSliding");
    hideChildren();
    // The mirror of slideOut: the node sinks by half the height as the background shrinks to
    // nothing, which returns it to where it started.
    runAction(EaseOut::create(MoveBy::create(slideSpeed_, Vec2(0, -0.5f * size_.height)), 2.f));
    if (bg_) {
        const float closedX = bgPicture_.width > 0 ? size_.width / bgPicture_.width : 1.f;
        bg_->runAction(EaseOut::create(ScaleTo::create(slideSpeed_, closedX, 0.f), 2.f));
    }
    // These come back as the closing starts, whereas the button and list from putAside wait for
    // its end.
    for (const auto& widget : disabledWidgets_) {
        if (widget)
            widget->setEnabled(true);
    }
    if (updater_)
        unscheduleUpdate();
}

void OverlayBox::closeByBackKey() {
    // Goes through the virtual slideIn, so a subclass that does more on closing, as FmtConfOB does
    // with its answer, does it for the back key too.
    slideIn();
}

void OverlayBox::finishSliding(float) {
    isSliding_ = false;
}

void OverlayBox::flagInAfterDelay(float) {
    isOut_ = false;
    SceneManager::setOverlayOpen(false);
    // The panel holds only weak references to what it put aside: a node destroyed meanwhile is
    // skipped. Both are reset so that the next closing does not restore something from an earlier
    // opening.
    if (auto node = hiddenButton_.lock())
        node->setVisible(true);
    hiddenButton_.reset();
    // The list may have gone with its screen's rows; only a living one is switched on again.
    if (auto list = disabledScroll_.lock()) {
        list->setEnabled(true);
        list->resetProtections();
    }
    disabledScroll_.reset();
}

void OverlayBox::putAside(Node* node, const std::shared_ptr<CoverableList>& list) {
    // The same test as in slideOut, needed before anything is touched: otherwise a call on an open
    // panel would overwrite hiddenButton_, and the node hidden first would never be shown again.
    if (isOut_ || isSliding_)
        return;
    if (node) {
        hiddenButton_ = node->weak_from_this();
        node->setVisible(false);
    }
    if (list) {
        disabledScroll_ = list;
        list->setEnabled(false);
    }
    slideOut();
}

void OverlayBox::slideOutWithHiddenButton(Node* node) {
    putAside(node, nullptr);
}

void OverlayBox::slideOutWithDisabledScroll(const std::shared_ptr<CoverableList>& list) {
    putAside(nullptr, list);
}

void OverlayBox::slideOutOver(Node* covered, const std::shared_ptr<CoverableList>& list) {
    putAside(covered, list);
}

void OverlayBox::slideOutWithDelay(float delay) {
    // The callback holds a weak reference, so a waiting action does not keep the panel alive, and
    // it does nothing if the panel is gone.
    std::weak_ptr<Node> weak = weak_from_this();
    runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([weak] {
                                   if (auto node = weak.lock())
                                       static_cast<OverlayBox&>(*node).slideOut();
                               })));
}

void OverlayBox::slideOutAfterDelay(float) {
    slideOut();
}

void OverlayBox::update(float) {}

// --- Children -----------------------------------------------------------------------------------------

void OverlayBox::hideChildren() {
    // Loops over a copy, so the loop stays valid if the list of children changes while a child is
    // being switched.
    for (const auto& child : std::vector<std::shared_ptr<Node>>(getChildren())) {
        if (child->getName() == "bg")
            continue;
        child->setVisible(false);
        // Hiding is enough for other children, but a child named "editBox" is also disabled if it
        // is a Widget.
        if (child->getName() == "editBox") {
            if (auto* widget = dynamic_cast<Widget*>(child.get()))
                widget->setEnabled(false);
        }
    }
}

// Shows every child except the background, including ones a subclass had hidden on purpose; such a
// subclass must hide them again afterwards.
void OverlayBox::showChildren(float) {
    for (const auto& child : std::vector<std::shared_ptr<Node>>(getChildren())) {
        if (child->getName() == "bg")
            continue;
        child->setVisible(true);
        if (child->getName() == "editBox") {
            if (auto* widget = dynamic_cast<Widget*>(child.get()))
                widget->setEnabled(true);
        }
    }
    // After the loop, which has just made the mark visible along with the rest.
    if (closeCue_)
        closeCue_->setVisible(takesTopStripTap());
}

void OverlayBox::setDisabledWidgets(const std::vector<std::shared_ptr<Widget>>& widgets) {
    // Stores the widgets without disabling them; slideIn enables them and skips null entries. The
    // list is kept, so later closings enable the same widgets until it is replaced.
    disabledWidgets_ = widgets;
}

// --- Header and bars ----------------------------------------------------------------------------------

float OverlayBox::headerFontSizeFor(size_t bytes, float h) {
    // Counts bytes, not characters, so an accented letter in UTF-8 counts as two. With h = 600, 20
    // bytes give 30, 21 give 24 and 36 give 18.
    if (bytes <= 20)
        return 0.05f * h;
    if (bytes <= 35)
        return 0.04f * h;
    return 0.03f * h;
}

Label::TextSpec OverlayBox::headerTextSpec(const std::string& text, const Size& size) {
    return {text, kHeaderFont, 0.05f * size.height, Size(0.98f * size.width, 0), TextHAlignment::CENTER};
}

void OverlayBox::createHeaderLabelWithBorder(const std::string& text, const Color3B& color) {
    // A second call only changes the text and its size; the bar keeps its first colour.
    if (auto* label = getHeaderLabel()) {
        label->setString(text);
        resizeHeaderLabel();
        return;
    }
    const float w = size_.width, h = size_.height;
    const Label::TextSpec header = headerTextSpec(text, size_);
    const float s = header.fontSize;
    auto label = Label::createWithTTF(header.text, header.fontName, s, header.dimensions, header.hAlignment);
    label->setTextColor(Color4B::white());
    label->setPosition(0, 0.4f * h);
    addChild(label, 1, "headerLabel");
    // Uses the starting size and not the one resizeHeaderLabel picks, so the bar sits at the same
    // height for short and long headers: 240 - 22.5 = 217.5 with h = 600.
    createBorderWithDefaultSizeAt(Vec2(-0.45f * w, 0.4f * h - 0.5f * s - 0.25f * s), Color4B(color, 255),
                                  "headerBorder");
    resizeHeaderLabel();
}

void OverlayBox::setHeaderText(const std::string& text) {
    auto* label = getHeaderLabel();
    if (!label)
        return;
    label->setString(text);
    resizeHeaderLabel();
}

void OverlayBox::resizeHeaderLabel() {
    if (auto* label = getHeaderLabel())
        label->setFontSize(headerFontSizeFor(label->getString().size(), size_.height));
}

Label* OverlayBox::getHeaderLabel() const {
    return getChildByName<Label>("headerLabel");
}

float OverlayBox::getHighestContentY() const {
    // The upper limit for a subclass's contents: the bar under the header, or the open panel's top
    // edge when there is no header.
    if (auto* border = getChildByName("headerBorder"))
        return border->getPositionY();
    return 0.5f * size_.height;
}

std::shared_ptr<ColorLayer> OverlayBox::createBorderWithSizeAndTagAt(const Size& size, const Vec2& position,
                                                                     const Color4B& color,
                                                                     const std::string& name) {
    auto bar = ColorLayer::create(color, size.width, size.height);
    bar->setPosition(position);
    if (!name.empty())
        bar->setName(name);
    addChild(bar, 1);
    return bar;
}

std::shared_ptr<ColorLayer> OverlayBox::createBorderWithDefaultSizeAt(const Vec2& position,
                                                                      const Color4B& color,
                                                                      const std::string& name) {
    return createBorderWithSizeAndTagAt(Size(0.9f * size_.width, 0.01f * size_.height), position, color,
                                        name);
}

std::shared_ptr<ColorLayer> OverlayBox::createBorderWithSizeAt(const Size& size, const Vec2& position,
                                                               const Color4B& color) {
    return createBorderWithSizeAndTagAt(size, position, color, "");
}

std::shared_ptr<ColorLayer> OverlayBox::createBottomBorder(const Color4B& color) {
    return createBorderWithSizeAt(Size(0.9f * size_.width, 0.01f * size_.height),
                                  Vec2(-0.45f * size_.width, -0.5f * size_.height + 2 * 0.01f * size_.height),
                                  color);
}

// --- Edit boxes and banner ----------------------------------------------------------------------------

void OverlayBox::useLongTextFont(EditBox& box, float heightFraction) {
    // The cast drops the fraction, so a box 78 high with 0.3 gets 23.
    box.setFont(kLongTextFont,
                static_cast<float>(static_cast<int>(heightFraction * box.getContentSize().height)));
}

void OverlayBox::editBoxEditingDidBegin(EditBox*) {}

void OverlayBox::editBoxEditingDidEnd(EditBox* editBox) {
    if (!editBox)
        return;
    std::string text = editBox->getText();
    // A box with this tag keeps its text exactly as typed. For others the filtered text is written
    // back, and the length test below counts the filtered bytes.
    if (editBox->getTag() != kUnfilteredTag) {
        text = SceneManager::removeInvalidCharacters(text);
        editBox->setText(text);
    }
    if (text.size() >= 19)
        useLongTextFont(*editBox, 0.3f);
}

void OverlayBox::editBoxTextChanged(EditBox*, const std::string&) {}

void OverlayBox::editBoxReturn(EditBox*) {}

void OverlayBox::showErrorMessage(const std::string& code) {
    // Without an error manager the message is dropped silently.
    if (errorMgr_)
        errorMgr_->showUserMsgForCode(code, MSG_ERROR, {});
}
