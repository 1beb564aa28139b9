/*
 * Shows the current message in a box that grows out of a point on the screen and shrinks back into
 * it. init lays out picture, header, text and link button and leaves them all hidden. showQC moves
 * the box and scales the background up, then scheduled calls reveal the other children and mark it
 * shown; hideQC runs the reverse. shown_ and animating_ guard both ways, so a call that arrives
 * during a move is ignored. Opening also stores the message's id, which init compares on a later
 * build to tell whether it was seen.
 */
#include "ui/overlays/notices/ZovozIdoveBox.h"

#include "api/LoginData.h"
#include "api/MessageData.h"
#include "core/NodeTools.h"
#include "core/WebTextureNode.h"
#include "data/DataManager.h"
#include "engine/actions/Actions.h"
#include "engine/input/Touch.h"
#include "engine/platform/Browser.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"

using namespace engine;

// The box must be owned by a shared_ptr before init, which calls shared_from_this; the listeners
// follow only once init has succeeded.
std::shared_ptr<ZovozIdoveBox> ZovozIdoveBox::create(const Size& size) {
    auto box = std::make_shared<ZovozIdoveBox>();
    if (!box->init(size))
        return nullptr;
    box->addEvents();
    return box;
}

// init reads and showQC writes through this one method, so both use the same key while the login
// stays the same. Without a login the key is built from an empty user id.
std::string ZovozIdoveBox::seenKey() const {
    auto login = SceneManager::getCurrentLogin();
    return seenKeyFor(login ? login->userid : std::string());
}

bool ZovozIdoveBox::init(const Size& size) {
    if (!Node::init())
        return false;
    const float w = size.width, h = size.height;
    // Loaded before the header sprites below, which are looked up by frame name.
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    setContentSize(size);

    background_ = Sprite::create("ZovozIdoveBG.png");
    // showQC divides by this size, so a picture without width or height fails the whole box.
    if (!background_ || background_->getContentSize().width <= 0 || background_->getContentSize().height <= 0)
        return false;
    background_->setScale(0);
    background_->setPosition(0, 0);
    addChild(background_, 0);

    // The login's own header picture when it can be loaded, else the sheet's in the owner's colour.
    auto login = SceneManager::getCurrentLogin();
    TexturePtr downloaded = login && login->qcheader ? login->qcheader->getTexture() : nullptr;
    std::shared_ptr<Sprite> header = downloaded ? Sprite::createWithTexture(downloaded)
                                                : Sprite::createWithSpriteFrameName("ZovozIdove_Header.png");
    const bool sheetHeader = !downloaded;
    if (!header)
        header = Sprite::create();
    const Size hs = header->getContentSize();
    if (hs.width > 0)
        header->setScale(0.8f * w / hs.width);
    const float headerH = hs.height * header->getScaleY();
    header->setAnchorPoint({0.5f, 0});
    // Positions count from the middle of the box, whose top is at 0.5 h. With h = 600 and a header
    // 60 high, its lower edge lies at 300 - 93 = 207.
    header->setPosition(0, 0.5f * h - 1.55f * headerH);
    // onTouchBegan finds the header by this name; a change here alone would end closing by tap.
    header->setName("qcHeader");
    addChild(header, 1);
    if (sheetHeader) {
        header->setColor(DataManager::getInstance()->getPrimColor());
        if (auto mark = Sprite::createWithSpriteFrameName("ZovozIdove_HeaderQ.png")) {
            mark->setScale(header->getScale());
            const float markW = mark->getContentSize().width * mark->getScaleX();
            // Starts at the header's left edge and goes half a mark to the right, so the two left
            // edges meet. With w = 500 and a mark 40 wide, x is -200 + 20 = -180.
            mark->setPosition(header->getPositionX() - 0.8f * w / 2 + markW / 2,
                              header->getPositionY() + headerH / 2);
            mark->setName("qcHeaderQ");
            addChild(mark, 2);
        }
    }

    message_ = DataManager::getInstance()->getMessage();
    // Having no message counts as seen. The same goes for a message whose text is empty or exactly
    // one space, whatever id was stored.
    if (!message_) {
        isMessage_ = false;
        hasSeen_ = true;
    } else {
        text_ = message_->message;
        link_ = message_->url;
        if (Settings::shared()->getString(seenKey(), "") == message_->id)
            hasSeen_ = true;
        if (text_.empty() || text_ == " ") {
            hasSeen_ = true;
            isMessage_ = false;
        }
    }

    textLabel_ = Label::createWithTTF(text_, "Archer-Semibold.otf", 0.07f * h, Size(0.9f * w, 0.5f * h),
                                      TextHAlignment::CENTER, TextVAlignment::TOP);
    if (!textLabel_)
        return false;
    textLabel_->setAnchorPoint({0.5f, 0.5f});
    textLabel_->setTextColor(Color4B(88, 89, 91, 255));
    // The label is 0.5 h high, so a centre 0.25 h below the header's lower edge puts the top of
    // the text right at that edge. With h = 600 and the edge at 207, the centre is at 57.
    textLabel_->setPosition(0, header->getPositionY() - 0.25f * h);
    addChild(textLabel_, 2);

    // Weak, because the box owns the menu whose button stores the callback; a strong pointer would
    // keep the box alive for good.
    std::weak_ptr<ZovozIdoveBox> weak = std::static_pointer_cast<ZovozIdoveBox>(shared_from_this());
    auto button = MenuItemImage::create("LearnMoreButtonUnselected.png", "LearnMoreButtonSelected.png",
                                        [weak](Node* sender) {
                                            if (auto box = weak.lock())
                                                box->learnMoreCallback(sender);
                                        });
    if (!button)
        return false;
    if (button->getContentSize().width > 0)
        NodeTools::scaleToWidth(*button, 0.4f * w);
    button->setPosition(0, 0);
    linkMenu_ = Menu::create({button});
    const float buttonH = button->getContentSize().height * button->getScaleY();
    // Leaves a quarter of the button's height free below it. With h = 600 and a button 40 high the
    // centre is at -270, so the button ends 10 above the box's lower edge.
    linkMenu_->setPosition(0.25f * w, -0.5f * h + 0.75f * buttonH);
    addChild(linkMenu_, 3);

    // Closed and invisible until the first grow.
    for (const auto& child : getChildren()) child->setVisible(false);
    return true;
}

void ZovozIdoveBox::addEvents() {
    listener_.attach(this, [this](Touch* t, Event* e) { return onTouchBegan(t, e); });
    // The back key closes it as a tap on its header does.
    backKey_.attach(
        this, [this] { return shown_ || animating_; },
        [this] {
            // hideQC has the same guard, but the sound comes before it and would otherwise play
            // during a move.
            if (!shown_ || animating_)
                return;
            SoundManager::playSound("menuswipe.mp3");
            hideQC(homePoint_);
        });
}

void ZovozIdoveBox::onEnter() {
    listener_.reattach(this);
    backKey_.reattach(this);
    Node::onEnter();
}

bool ZovozIdoveBox::onTouchBegan(Touch* touch, Event*) {
    // A closed box is not there: the screen's own buttons under its place keep working.
    if (!shown_ && !animating_)
        return false;
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    Node* header = getChildByName("qcHeader");
    // A tap here during a move is still taken, though hideQC ignores it.
    if (header && header->getBoundingBox().containsPoint(p)) {
        SoundManager::playSound("menuswipe.mp3");
        hideQC(homePoint_);
        return true;
    }
    // The bounding box follows the current scale, so while the box grows or shrinks only the part
    // covered by the picture takes touches.
    return background_->isVisible() && background_->getBoundingBox().containsPoint(p);
}

void ZovozIdoveBox::showQC(const Vec2& target) {
    if (shown_ || animating_)
        return;
    animating_ = true;
    // Saved before the move starts, because a tap on the header or the back key later sends the
    // box back to this point.
    homePoint_ = getPosition();
    shownPoint_ = target;
    const Size& s = getContentSize();
    const Size bg = background_->getContentSize();
    background_->setVisible(true);
    // The scale that brings the picture to the content size: a box 600 wide with a picture 300
    // wide gives 2.
    background_->runAction(ScaleTo::create(slideTime_, s.width / bg.width, s.height / bg.height));
    runAction(MoveTo::create(slideTime_, target));
    // The other children are not scaled with the background, so they wait until it has reached
    // full size.
    scheduleOnce([this](float dt) { setAllChildrenVisible(dt); }, slideTime_, "showChildren");
    // Opening is what counts as seen; the id is stored even if the box is closed again at once.
    if (message_) {
        auto settings = Settings::shared();
        settings->setString(seenKey(), message_->id);
        settings->flush();
    }
    scheduleOnce([this](float dt) { setShown(dt); }, slideTime_ + 0.2f, "setShown");
}

void ZovozIdoveBox::hideQC(const Vec2& target) {
    if (!shown_ || animating_)
        return;
    animating_ = true;
    homePoint_ = target;
    // Header, text and button vanish first, since they would keep their full size over the
    // shrinking background.
    setAllChildrenHidden(0);
    background_->runAction(Sequence::create(ScaleTo::create(slideTime_, 0.f), Hide::create()));
    runAction(MoveTo::create(slideTime_, target));
    // Runs 0.2 s after the move ends, and only then can showQC open the box again.
    scheduleOnce([this](float dt) { setHidden(dt); }, slideTime_ + 0.2f, "setHidden");
}

// The two flags together give four states: neither set is closed, animating_ alone is opening,
// shown_ alone is open, and both are closing.
void ZovozIdoveBox::setShown(float) {
    animating_ = false;
    shown_ = true;
}

void ZovozIdoveBox::setHidden(float) {
    animating_ = false;
    shown_ = false;
}

void ZovozIdoveBox::setAllChildrenVisible(float) {
    for (const auto& child : getChildren()) child->setVisible(true);
    // The loop has just turned the menu on along with the rest, so it is taken back here when
    // linkShown() says there is no link to offer.
    if (!linkShown())
        linkMenu_->setVisible(false);
}

void ZovozIdoveBox::setAllChildrenHidden(float) {
    for (const auto& child : getChildren())
        if (child != background_)
            child->setVisible(false);
}

void ZovozIdoveBox::learnMoreCallback(Node*) {
    // link_ also stays empty when there was no message at all.
    if (link_.empty())
        return;
    if (auto browser = Browser::shared())
        browser->openUrl(link_);
}

// Adds a pulsing glow behind node. It goes into this box's parent at node's own position, so node
// should be a child of that same parent. Without a node, a parent or the picture nothing is added,
// and each successful call adds one more glow.
void ZovozIdoveBox::addGlowEffect(Node* node, const Color3B& colour, const Size& size) {
    Node* parent = getParent();
    if (!node || !parent)
        return;
    auto glow = Sprite::create("ZovozIdoveGlowSprite.png");
    if (!glow)
        return;
    glow->setColor(colour);
    glow->setPosition(node->getPosition());
    if (glow->getContentSize().width > 0)
        NodeTools::scaleToWidth(*glow, size.width);
    glow->setRotation(node->getRotation());
    glow->setAdditiveBlending(true);
    // One below node's z-order, so the glow shows around it and not over it.
    parent->addChild(glow, node->getLocalZOrder() - 1);
    // Taken after fitting to size.width, so the pulse swings between that width and three quarters
    // of it.
    const float s = glow->getScale();
    glow->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.9f, s), ScaleTo::create(0.9f, 0.75f * s))));
}
