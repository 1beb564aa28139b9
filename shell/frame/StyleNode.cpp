/*
 * Builds the frame that screens share, and runs the input, context bar and polling behind it.
 * init() looks up the style for the title and hands it to the full builder, which creates the
 * layers first, then the bars, whose bounds place the heading, the banner and the panels. After
 * that, control arrives through touches, the back key and the two timed polls. Both polls end in
 * pollStep, which reads the shared DataManager and calls the response hooks that screens override.
 */
#include "shell/frame/StyleNode.h"
#include "ui/overlays/notices/ZovozIdoveBox.h"
#include "ui/widgets/host/ZovozIdoveButton.h"

#include "core/CircleMaths.h"
#include "core/ErrorManager.h"
#include "core/NodeTools.h"
#include "core/StringTools.h"
#include "core/UITools.h"
#include "data/DataManager.h"
#include "engine/base/Log.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/AchievementHost.h"
#include "shell/SceneManager.h"
#include "shell/frame/FrameFonts.h"
#include "shell/frame/NavigationSideMenu.h"
#include "shell/frame/ScapeBackgroundScroller.h"
#include "shell/frame/SettingsMenu.h"
#include "shell/frame/StyleConfig.h"
#include "shell/frame/TopAndBotBars.h"
#include "ui/overlays/TipManager.h"
#include "ui/overlays/panels/OverlayBox.h"
#include "ui/widgets/buttons/DoubleAreaButton.h"
#include "ui/widgets/text/TextInk.h"

using namespace engine;

std::shared_ptr<StyleNode> StyleNode::create(const Color4B& topBar, const Color3B& sky,
                                             const std::string& header, const std::string& title,
                                             const std::string& scape, LogoPosition logoPos) {
    auto node = std::make_shared<StyleNode>();
    // The base's own builder, not a subclass's.
    if (!node->StyleNode::init(topBar, sky, header, title, scape, logoPos))
        return nullptr;
    return node;
}

StyleNode::~StyleNode() = default;

// Both the style lookup in init() and the node name in the builder go through this virtual method,
// so an override changes the two together.
std::string StyleNode::frameTitle() const {
    return SceneManager::getCurrentSceneTitle();
}

bool StyleNode::init() {
    return initFromStyle(frameTitle());
}

bool StyleNode::initFromStyle(const std::string& title) {
    StyleConfig::Style style;
    {
        StyleConfig config;
        style = config.getStyleForScene(title);
    }
    const Color3B bar = StringTools::getColor3BForString(style[TopBarColor]);
    const Color3B sky = StringTools::getColor3BForString(style[SkyColor]);
    // The default "1" means the bottom bar; the builder treats only LOGO_TOP (0) as the top.
    const int logoPos = StringTools::toInt(style[LogoPos]);
    std::string header = style[HeaderText];
    std::string text = style[CUTopText];
    if (header.find("[[") != std::string::npos)
        header = StyleConfig::translatePlaceholder(header);
    if (text.find("[[") != std::string::npos)
        text = StyleConfig::translatePlaceholder(text);
    return init(Color4B(bar, 255), sky, header, text, style[CUScape], static_cast<LogoPosition>(logoPos));
}

namespace {
// A tip on a framed screen keeps above the frame's bottom bar.
float bottomBarTopOf(const Node& target) {
    // Climbs from the target itself to the nearest frame. The search through the children below
    // goes just one call deeper, because the child it enters is itself a frame and matches at
    // once. An absent or hidden bottom bar gives 0, so the tip has no raised floor.
    for (const Node* n = &target; n; n = n->getParent())
        if (auto* frame = dynamic_cast<const StyleNode*>(n)) {
            const TopAndBotBars* bars = frame->getTopAndBot();
            if (!bars || !bars->getBottomBar() || !bars->getBottomBar()->isVisible())
                return 0.f;
            // The bound is in the bars' own coordinates; world coordinates make it independent of
            // where the frame stands, for instance while a screen is sliding in.
            return bars->convertToWorldSpace(Vec2(0, bars->getBotBound())).y;
        }
    // A point on the running scene: the frame is the screen under it.
    for (const auto& child : target.getChildren())
        if (dynamic_cast<const StyleNode*>(child.get()))
            return bottomBarTopOf(*child);
    return 0.f;
}
}  // namespace

bool StyleNode::init(const Color4B& topBar, const Color3B& sky, const std::string& header,
                     const std::string& title, const std::string& scape, LogoPosition logoPos) {
    if (!Node::init())
        return false;
    // A static initialiser runs once, so the first frame built registers the source and later
    // frames skip it. The comma expression only supplies a value to store.
    static const bool tipsKeepOffTheBar = (TipManager::setFloorSource(bottomBarTopOf), true);
    (void)tipsKeepOffTheBar;
    if (SceneManager::isConnectionLost())
        SceneManager::addConnectionLostToNode(this);
    else
        SceneManager::hideConnectionLost();
    // The node name and the cloud test below use frameTitle(), not the `title` argument, which is
    // the text shown in the bars.
    const std::string screenTitle = frameTitle();
    setName(screenTitle);

    const Size win = Director::getInstance()->getWinSize();
    const float W = win.width, H = win.height;
    const Size S = UITools::getScaleScreen();
    const float TB = UITools::getTopBarHeight();
    const float RB = UITools::getRegularBarHeight();

    backgroundLayer_ = Node::create();
    backgroundLayer_->setPosition(0, 0);
    addChild(backgroundLayer_, 0);
    scapeBG_ = ScapeBackgroundScroller::create(Color4B(sky, 255));
    scapeBG_->setPosition(0, 0);
    backgroundLayer_->addChild(scapeBG_, 0);

    frameLayer_ = Node::create();
    frameLayer_->setPosition(0, 0);
    addChild(frameLayer_, 1);

    topAndBot_ = TopAndBotBars::create(title, topBar, logoPos == LOGO_TOP ? "top" : "bot", scape, header);
    topAndBot_->setName("topAndBot");
    frameLayer_->addChild(topAndBot_, 5);
    // The landscape stands behind the screen's content, beside the skyline, rather than over the rows
    // and buttons that reach down to the bottom bar.
    if (Sprite* landscape = topAndBot_->getScapeSprite()) {
        // This pointer keeps the picture owned while it has no parent, between leaving the bars
        // and joining the background layer.
        auto keep = landscape->shared_from_this();
        landscape->removeFromParentAndCleanup(false);
        backgroundLayer_->addChild(keep, 1, "landscape");
    }
    const float topBound = topAndBot_->getTopBound();
    const float botBound = topAndBot_->getBotBound();

    // F is the height of the heading's band. With RB = 100 and topBound = 1000, F is 115: the
    // label is centred at 942.5 and the shadow, 20 high, at 875, so the shadow's upper edge meets
    // the band's lower edge at 885.
    const double F = 1.15 * double(RB);
    const Label::TextSpec heading = FrameFonts::context();
    contextLabel_ = Label::createWithTTF(heading.text, heading.fontName, heading.fontSize, heading.dimensions,
                                         heading.hAlignment, heading.vAlignment);
    // The heading stands on the sky: white on a dark one, dark letters on a light one.
    if (whiteIsFaintOn(sky)) {
        inkDark(*contextLabel_);
    } else {
        contextLabel_->setTextColor(Color4B::white());
        contextLabel_->enableShadow(Color4B(88, 89, 91, 225), Size(1, -1), 1);
    }
    contextLabel_->setAnchorPoint({0.5f, 0.5f});
    contextLabel_->setPosition(0.5f * W, static_cast<float>(topBound - F / 2));
    contextLabel_->setVisible(false);
    frameLayer_->addChild(contextLabel_, 7);

    contextShadow_ = Sprite::create("shadow.png");
    // An empty sprite takes the place of a missing picture, because setContextBarStr uses
    // contextShadow_ without a null check.
    if (!contextShadow_)
        contextShadow_ = Sprite::create();
    NodeTools::stretchTo(*contextShadow_, W, 0.2f * RB);
    contextShadow_->setPosition(0.5f * W,
                                static_cast<float>(contextLabel_->getPositionY() - F / 2 - 0.1 * RB));
    contextShadow_->setName("topShadow");
    contextShadow_->setVisible(false);
    frameLayer_->addChild(contextShadow_, 6);

    if (scape == "ShadowForeground.png")
        scapeBG_->setSilhouettePosition(Vec2(0.5f * W, topAndBot_->getTopOfScape()));
    // Clouds stay on these four screens only.
    if (screenTitle != "Home" && screenTitle != "Unlock" && screenTitle != "Welcome!" &&
        screenTitle != "New User")
        scapeBG_->destroyAllClouds();

    SpriteFrameCache::getInstance().addSpriteFramesUnlessPresent(
        "NavigationAndBGSpriteSheet.plist",
        {"SettingsButtonUnselected.png", "SettingsButtonSelected.png", "SideMenuButtonUnselected.png",
         "SideMenuButtonSelected.png", "HelpButtonUnselected.png", "HelpButtonSelected.png"});
    // B is the drawn size and A the larger touch area. With H = 1000, B is 35 wide and A is 70 by
    // 70; around a centre at (35, 35) that area reaches the window's left and bottom edges.
    const Size B(0.5f * 0.07f * H, 0.35f * RB);
    const Size A(2.f * B.width, 0.07f * H);
    auto corner = [&](const char* normal, const char* pressed, void (StyleNode::*action)(Node*)) {
        auto button = DoubleAreaButton::createWithSpriteFrame(normal, pressed, bound(action));
        // Without a button the null goes back to the member, so each use below tests it before
        // placing it.
        if (!button)
            return button;
        button->setButtonSize(B);
        button->setTouchAreaSize(A);
        frameLayer_->addChild(button, 6);
        return button;
    };
    settingsButton_ =
        corner("SettingsButtonUnselected.png", "SettingsButtonSelected.png", &StyleNode::openSettings);
    if (settingsButton_) {
        settingsButton_->setPosition(B.width, B.width);
        // The help button takes this same corner, so settings starts hidden to keep the two from
        // lying on each other.
        settingsButton_->setVisible(false);
    }
    sideMenuButton_ =
        corner("SideMenuButtonUnselected.png", "SideMenuButtonSelected.png", &StyleNode::openSideMenu);
    if (sideMenuButton_)
        sideMenuButton_->setPosition(1.5f * B.height, H - TB + 0.5f * RB);
    helpButton_ = corner("HelpButtonUnselected.png", "HelpButtonSelected.png", &StyleNode::openHelp);
    if (helpButton_)
        helpButton_->setPosition(B.width, B.width);

    overlayLayer_ = Node::create();
    overlayLayer_->setPosition(0, 0);
    addChild(overlayLayer_, 2);

    errorMgr_ = ErrorManager::create();
    if (errorMgr_) {
        // The banner is scaled to 4.5% of the window's height and hangs with its upper edge on
        // topBound: for H = 1000 it is 45 high and centred 22.5 below. A zero height skips the
        // division and keeps the scale as it is.
        const float h = errorMgr_->getContentSize().height;
        if (h > 0)
            errorMgr_->setScale(0.045f * H / h);
        errorMgr_->setPosition(0.5f * W, topBound - 0.045f * H / 2);
        errorMgr_->setVisible(false);
        errorMgr_->setMaxWidth(0.98f * W);
        // Added to the frame itself rather than to the overlay layer, so that its z order places
        // it above all three layers.
        addChild(errorMgr_, kBannerZOrder);
    }

    // Has to follow the creation of the overlay layer, where the menus and panels go. The height
    // passed is the space between the two bars.
    buildMenusAndPanels(Size(S.width, topBound - botBound), botBound);

    scheduleUpdate();
    addEvents();
    return true;
}

void StyleNode::update(float dt) {
    if (scapeBG_)
        scapeBG_->update(dt);
}

// An override has to call this one, or the achievement panel queue is not scheduled when the
// screen arrives.
void StyleNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    AchievementHost::schedulePanelQueue();
}

void StyleNode::addEvents() {
    auto touches = EventListenerTouchOneByOne::create();
    // Swallowing concerns only touches that onTouchBegan claims by returning true; the others
    // travel on to the listeners below.
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    touches->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    touches->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, this);

    auto keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode key, Event* event) { onKeyReleased(key, event); };
    getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
}

// The whole left quarter of the top bar opens the side menu, not just its button. In a 640 by 960
// window with a 100 high bar that is x from 0 to 160 and y from 860 to 960. While a picker or an
// overlay is open the touch is left to it.
bool StyleNode::onTouchBegan(Touch* touch, Event*) {
    if (SceneManager::getPickerOpen() || SceneManager::getOverlayOpen())
        return false;
    const Size win = Director::getInstance()->getWinSize();
    const float TB = UITools::getTopBarHeight();
    if (Rect(0, win.height - TB, 0.25f * win.width, TB).containsPoint(touch->getLocation())) {
        openSideMenu(this);
        return true;
    }
    return false;
}

void StyleNode::onTouchMoved(Touch*, Event*) {}
void StyleNode::onTouchEnded(Touch*, Event*) {}

void StyleNode::onKeyReleased(KeyCode key, Event*) {
    if (key != KeyCode::BACK)
        return;
    // Back is ignored during a transition, since it would start a second scene change while the
    // first is still running.
    if (SceneManager::getIsTransition()) {
        engine::log("Hardware Back Key Pressed but transition:(%d)", 1);
        return;
    }
    engine::log("Hardware Back Key Pressed...");
    SceneManager::runPreviousScene();
}

// --- Context bar -------------------------------------------------------------------------------------

void StyleNode::setContextBarStr(const std::string& text) {
    // Empty text hides the whole heading, with its shadow, icon and ring. The text is set before
    // the positioning step, which measures the label.
    contextLabel_->setString(text);
    const bool shown = !text.empty();
    contextLabel_->setVisible(shown);
    contextShadow_->setVisible(shown);
    if (contextIconRing_)
        contextIconRing_->setVisible(shown);
    if (contextIcon_)
        contextIcon_->setVisible(shown);
    updateContextBarPositioning();
}

void StyleNode::updateContextBarPositioning() {
    const float W = Director::getInstance()->getWinSize().width;
    // Zero dimensions lift any earlier wrapping, so the next line measures the text's natural
    // width. Only a text wider than the window is then wrapped at W, with its height left free.
    contextLabel_->setDimensions(0, 0);
    if (contextLabel_->getContentSize().width > W)
        contextLabel_->setDimensions(W, 0);
    if (contextIcon_) {
        const Rect box = contextLabel_->getBoundingBox();
        // Leaves a gap of 3% of the window between icon and text: with W = 640, a text starting at
        // 200 and an icon 40 wide, the centre lands at 200 - 20 - 19.2 = 160.8.
        contextIcon_->setPosition(
            box.getMinX() - 0.5f * contextIcon_->getBoundingBox().size.width - 0.03f * W,
            contextLabel_->getPositionY());
        if (contextIconRing_)
            contextIconRing_->setPosition(contextIcon_->getPosition());
    }
}

void StyleNode::setContextBarIcon(const std::string& name, IconImageType imageType,
                                  IconDisplayType displayType) {
    // The old icon and ring go first, so an empty name clears the icon and a picture that cannot
    // be made leaves none behind.
    if (contextIcon_)
        contextIcon_->removeFromParentAndCleanup(true);
    if (contextIconRing_)
        contextIconRing_->removeFromParentAndCleanup(true);
    contextIcon_.reset();
    contextIconRing_.reset();
    if (name.empty())
        return;
    contextIcon_ =
        imageType == ICON_SPRITE_FRAME ? Sprite::createWithSpriteFrameName(name) : Sprite::create(name);
    if (!contextIcon_)
        return;
    const float h = contextIcon_->getContentSize().height;
    // Makes the icon 1.25 font sizes high: a 200 high picture beside a 40 point heading gets scale
    // 0.25. This comes before the positioning, which reads the scaled width.
    if (h > 0)
        contextIcon_->setScale(1.25f * contextLabel_->getFontSize() / h);
    frameLayer_->addChild(contextIcon_, 7);
    updateContextBarPositioning();
    if (displayType == ICON_RINGED) {
        contextIconRing_ = Sprite::create("AvatarBorderRing.png");
        if (contextIconRing_) {
            const float w = contextIconRing_->getContentSize().width;
            if (w > 0)
                contextIconRing_->setScale(1.5f * contextIcon_->getBoundingBox().size.width / w);
            // The icon was positioned above, before the ring existed, so the ring has to copy the
            // place here; later moves go through updateContextBarPositioning.
            contextIconRing_->setPosition(contextIcon_->getPosition());
            frameLayer_->addChild(contextIconRing_, contextIcon_->getLocalZOrder() + 1);
        }
    }
}

// Moves the bars' landscape and the background's silhouette together, so the two stay at one
// height.
void StyleNode::setScapeYPos(float y) {
    topAndBot_->setScapeY(y);
    scapeBG_->setSilhouettePosition(Vec2(0.5f * Director::getInstance()->getWinSize().width, y));
}

// --- Polls ---------------------------------------------------------------------------------------------

void StyleNode::scheduleCheck() {
    schedule([this](float dt) { checkMgrState(dt); }, kPollSeconds, kPollKey);
}

void StyleNode::dropQueuedFollowers(const std::vector<std::string>& actions) {
    auto manager = DataManager::getInstance();
    if (!manager)
        return;
    // The queue is fetched afresh each round because clearError drops its front item. With actions
    // A and B, a queue of A, B, C, A ends as C, A: the loop stops at the first item that is not
    // listed.
    for (;;) {
        const auto queue = manager->getActionQueue();
        if (queue.empty())
            return;
        bool follower = false;
        for (const auto& name : actions) follower = follower || name == queue.front().action.name();
        if (!follower)
            return;
        manager->clearError();
    }
}

void StyleNode::scheduleStyleCheck() {
    schedule([this](float dt) { checkStyleMgrState(dt); }, kPollSeconds, kStylePollKey);
}

void StyleNode::checkMgrState(float) {
    pollStep(kPollKey, false);
}

void StyleNode::checkStyleMgrState(float) {
    pollStep(kStylePollKey, true);
}

// One tick has three outcomes: ready, failed, or still working, in which case the poll stays
// scheduled and looks again after kPollSeconds.
void StyleNode::pollStep(const char* key, bool stylePoll) {
    auto manager = DataManager::getInstance();
    if (!manager)
        return;
    if (manager->getDMReadyToProceed()) {
        // Stopped before the hook runs, because the hook may start the same poll again for its
        // next action.
        unschedule(key);
        if (stylePoll)
            styleSuccessResponse();
        else
            successResponse();
        return;
    }
    if (manager->getManagerState() != DataManager::kError)
        return;
    unschedule(key);
    // Copied before clearError, so the message does not depend on what clearing leaves in the
    // manager.
    const std::string error = manager->getLastError();
    const std::string code = manager->getLastCode();
    const std::vector<std::string> params = manager->getLastParams();
    // The failed item is gone by the time errorResponse runs; a hook that clears without checking
    // the state would drop the next queued action.
    manager->clearError();
    if (errorMgr_) {
        // Without a code the error text itself is shown. A code that is not a whole number is
        // looked up, and so is every code in the style poll. In the ordinary poll a whole-number
        // code such as "500" shows nothing here and is left to the screen's errorResponse.
        if (code.empty())
            errorMgr_->showUserMsgFor(error, MSG_ERROR, params);
        else if (stylePoll || !CircleMaths::isInteger(code))
            errorMgr_->showUserMsgForCode(code, MSG_ERROR, params);
    }
    // The bank entry's preload failed and the screen stays: its menu must work again.
    if (stylePoll)
        SceneManager::stayOnScreen(this);
    // The two polls have separate success hooks but share this one, so an override may also be
    // answering a failed style poll.
    errorResponse();
}

void StyleNode::successResponse() {}
void StyleNode::errorResponse() {}

// The default end of a successful style poll is the account screen; a screen that preloads for
// another purpose overrides this.
void StyleNode::styleSuccessResponse() {
    SceneManager::runAccount();
}

void StyleNode::placeServiceMessage(ZovozIdoveButton& button, ZovozIdoveBox& box) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Size size = button.getContentSize();
    // A button 80 wide in a 640 wide window is centred at 580, which leaves a quarter of its
    // width, 20, free at the right edge.
    button.setPosition(win.width - 0.75f * size.width,
                       win.height - UITools::getTopBarHeight() + 0.5f * UITools::getRegularBarHeight());
    button.setName("qcMenu");
    // Both widgets must already be owned by a shared_ptr for shared_from_this to work. Their z
    // orders, 13 and 14, lie above the bars (5), the corner buttons (6) and the heading (7).
    getFrameLayer()->addChild(button.shared_from_this(), 13);
    box.setPosition(button.getPosition());
    getFrameLayer()->addChild(box.shared_from_this(), 14);
    if (!box.getHasSeen())
        button.addGlowEffect(engine::Color3B::white(), engine::Size(1.25f * size.width, 1.25f * size.height));
    if (!box.getIsMessage())
        button.setVisible(false);
}
