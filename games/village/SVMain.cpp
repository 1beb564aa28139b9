/*
 * Runs the play screen of one village from loading to leaving. init loads the saved building
 * names, builds the plots from them and then the pieces that read the plots, so its order matters.
 * A touch passes through onTouchEnded, which filters it, to handleUserTouch, which gives it to the
 * first taker. Changes made in the plot menu end in updateVillage, which refreshes the pieces and
 * saves. Two flags hold touches back: plotMenuOpen_ for the plot menu and overlayOpen_ for the
 * pause menu and help.
 */
#include "games/village/SVMain.h"

#include <cmath>

#include "core/NodeTools.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/platform/Files.h"
#include "engine/platform/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHolding.h"
#include "engine/scene/Sprite.h"
#include "games/kit/GameBackKey.h"
#include "games/kit/GameMenu.h"
#include "games/kit/GameMenuPiece.h"
#include "games/kit/GameTimers.h"
#include "games/kit/MagicHand.h"
#include "games/village/SVDetails.h"
#include "games/village/SVGull.h"
#include "games/village/SVRoadStrip.h"
#include "games/village/SVSaveData.h"
#include "games/village/SVSelector.h"
#include "games/village/SVSite.h"
#include "games/village/SVSiteMenu.h"
#include "games/village/SVTreat.h"
#include "games/village/SVVillage.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "ui/widgets/buttons/DoubleAreaButton.h"

using namespace engine;

namespace {

// A picture item from two frames of the village sheets.
std::shared_ptr<MenuItemImage> frameItem(const std::string& normal, const std::string& pressed,
                                         MenuItem::Callback callback) {
    return MenuItemImage::createWithSpriteFrameNames(normal, pressed, std::move(callback));
}

}  // namespace

// --- Creation -------------------------------------------------------------------------------------------

std::shared_ptr<Scene> SVMain::scene() {
    return engine::sceneHolding<SVMain>(engine::IfMissing::EmptyScene);
}

std::shared_ptr<SVMain> SVMain::create() {
    return createNode<SVMain>();
}

SVSite* SVMain::getSite(int plot) const {
    // Null stands both for a number out of range and for a plot that could not be created, so
    // callers must check.
    return plot >= 0 && plot < int(sites_.size()) ? sites_[size_t(plot)] : nullptr;
}

std::string SVMain::helpFrame(int page) {
    if (page == 3 && SceneManager::getIsCreditUnion())
        return "SVtutorial3CU.png";
    return "SVtutorial" + std::to_string(page) + ".png";
}

bool SVMain::init() {
    if (!Node::init())
        return false;
    setName(SceneManager::getCurrentSceneTitle());
    // Seeded before the pieces below are created, because their random draws share this generator.
    GameDraws::seedFromClock(Clock::wallSeconds());

    win_ = Director::getInstance()->getWinSize();
    w_ = win_.width;
    h_ = win_.height;
    points_ = SceneManager::getPigPoints();
    // At a width of 800 this is 0.5, which makes plotSize_ 168, or 0.21 of the width in any
    // window.
    villageScale_ = 0.25f * w_ / 400;
    soundOn_ = SoundManager::getSoundState();
    musicOn_ = SoundManager::getMusicState();
    overlayOpen_ = false;
    plotMenuOpen_ = false;
    villageName_ = SceneManager::getVillage();

    // Day from 7:00 to 17:59 local time, fixed for the screen's life.
    const int hour = Clock::localNow().tm_hour;
    night_ = hour < 7 || hour > 17;
    SceneManager::setDayorNight(night_ ? "night" : "day");
    SVSite::loadSheets();
    SVSelector::releaseOwnPictures();
    if (night_) {
        auto tint = ColorLayer::create(Color4B(4, 0, 165, 80), w_, h_);
        tint->setPosition(Vec2());
        tint->setName(kNightTint);
        // Layer 10 lies over the plots (4), the gulls and panel (6) and the lock (7), but under
        // the building list (20), the plot menu (90), the help (98 to 100) and the pause menu
        // (1000).
        addChild(tint, 10);
    }

    auto background = NodeTools::pictureOrEmpty("SVBG.png");
    NodeTools::stretchTo(*background, w_, h_);
    background->setPosition(w_ / 2, h_ / 2);
    addChild(background, 1);

    // Help pages, hidden until asked for; each is decoded when it is shown (a page is as large as a
    // quarter of the village's own pictures) and let go when the help closes.
    helpPicture_ = Sprite::create();
    helpPicture_->setName("helpPicture");
    helpPicture_->setVisible(false);
    addChild(helpPicture_, 99);
    auto back = frameItem("SVleftbtn.png", "SVleftbtnfade.png", [this](Node* s) { prevHelpTip(s); });
    auto close = MenuItemImage::create("ClosetBackButtonUnselected.png", "ClosetBackButtonSelected.png",
                                       [this](Node* s) { closeHelpTip(s); });
    auto next = frameItem("SVrightbtn.png", "SVrightbtnfade.png", [this](Node* s) { nextHelpTip(s); });
    const float backWidth = back->getContentSize().width;
    // The back button sets one scale for all three: in a window 800 wide, a picture 240 wide is
    // scaled by 0.5. An empty picture keeps scale 1, which avoids dividing by zero.
    const float buttonScale = backWidth > 0 ? 0.15f * w_ / backWidth : 1.f;
    for (auto& item : {back, close, next}) item->setScale(buttonScale);
    helpButtons_ = Menu::create({back, close, next});
    helpButtons_->alignItemsHorizontallyWithPadding(0.05f * w_);
    helpButtonHeight_ = back->getContentSize().height * buttonScale;
    helpButtons_->setPosition(0.5f * w_, h_ - helpButtonHeight_ / 2);
    helpButtons_->setName("helpButtons");
    helpButtons_->setVisible(false);
    addChild(helpButtons_, 100);
    helpShade_ = ColorLayer::create(Color4B(0, 0, 0, 200), w_, h_);
    helpShade_->setPosition(Vec2());
    helpShade_->setVisible(false);
    addChild(helpShade_, 98);
    helpPage_ = 1;
    helpPageCount_ = kHelpPages;

    pauseButton_ = DoubleAreaButton::create("menubtn.png", "menubtn.png",
                                            [this](Node* sender) { menuOptionCallback(sender); });
    if (pauseButton_) {
        pauseButton_->setName("pauseButton");
        pauseButton_->setButtonSize(Size(0.1f * w_, 0.1f * w_));
        // A touch area a little larger than the picture, all of it inside the window and clear of
        // the info panel's right-hand column.
        pauseButton_->setTouchAreaSize(Size(0.12f * w_, 0.12f * w_));
        // Half the touch area is 0.06 of the width, so it ends 0.002 of the width inside the right
        // edge and 0.015 above the bottom.
        pauseButton_->setPosition(w_ - 0.062f * w_, 0.075f * w_);
        addChild(pauseButton_, 10);
    }

    // Must come before createSites, which reads buildings_, and before a save, which needs
    // prefix_. The guide may be set up in here, when no plot exists yet.
    getBuiltBuildings();

    if (auto gulls = SVGull::create(villageScale_)) {
        gulls->setPosition(0.5f * w_, 0.5f * h_);
        addChild(gulls, 6);
        gulls_ = gulls.get();
    }

    // createSites and createVillage use the catalogue, so it is filled first.
    catalogue_.createBuildingData();
    plotSize_ = 336 * villageScale_;
    locked_ = false;
    lastTouchTime_ = 0;

    auto unlocked = frameItem("SVunlocked.png", "SVunlocked.png", nullptr);
    auto lockedItem = frameItem("SVlocked.png", "SVlocked.png", nullptr);
    // The first item is the unlocked one, matching locked_ = false. toggleSiteLocked only flips
    // the flag, so picture and flag must start alike.
    lockItem_ =
        MenuItemToggle::createWithCallback([this](Node* s) { toggleSiteLocked(s); }, {unlocked, lockedItem});
    const float lockWidth = unlocked->getContentSize().width;
    if (lockWidth > 0)
        lockItem_->setScale(0.09f * w_ / lockWidth);
    const Size lockSize(lockItem_->getContentSize().width * lockItem_->getScaleX(),
                        lockItem_->getContentSize().height * lockItem_->getScaleY());
    lockMenu_ = Menu::create({lockItem_});
    lockMenu_->setName("lockMenu");
    lockMenu_->setPosition(w_ - 0.65f * lockSize.width, 0.2f * h_ - lockSize.height);
    addChild(lockMenu_, 7);

    std::vector<GameMenuPiece> pieces = {
        {"Keep Playing!", [this](Node* s) { menuBackCallback(s); }},
        {soundOn_ ? "Sound: On" : "Sound: Off", [this](Node* s) { menuToggleSoundCallback(s); }},
        {musicOn_ ? "Music: On" : "Music: Off", [this](Node* s) { menuToggleMusicCallback(s); }},
        {"Help me out!", [this](Node* s) { openHelpTip(s); }},
        {kLeaveText, [this](Node* s) { menuExitCallback(s); }},
    };
    gameMenu_ = GameMenu::create(pieces);
    if (gameMenu_)
        addChild(gameMenu_, 1000);

    openMenu_ = nullptr;
    openSite_ = nullptr;
    createSites();
    // The auras need the plots in place, and the panel created below reads sites_ after they are
    // worked out.
    updateBuffs();
    createRoads();
    createVillage();

    treats_.clear();
    removal_.clear();
    createCharacters();
    checkIfApply();
    // Called once by hand, as the timer set below waits 30 s before its first call.
    updateCharacters(0);

    if (auto strip = SVRoadStrip::create(0.55f * villageScale_, getSite(SVSite::kRoadPlot),
                                         [this](SVTreat* treat) { addTreat(treat); })) {
        strip->setPosition(0.5f * w_, 0.93f * h_);
        addChild(strip, 2);
        roadStrip_ = strip.get();
    }

    addEvents();
    addListener();
    GameTimers::schedule(
        *this, [this](float dt) { updateCharacters(dt); }, 30.f, "updateCharacters");
    GameTimers::schedule(
        *this, [this](float dt) { updateTreatRoll(dt); }, 15.f, "updateTreatRoll");
    ready_ = true;
    scheduleUpdate();
    return true;
}

// --- Layout ---------------------------------------------------------------------------------------------

void SVMain::createSites() {
    // The list gets its full length of nulls first, because createASite writes by index and leaves
    // null where a plot could not be created. Plots past the end of buildings_ count as empty.
    sites_.assign(SVSite::kPlotCount, nullptr);
    for (int p = SVSite::kPlotCount - 1; p >= 0; --p)
        createASite(p < int(buildings_.size()) ? buildings_[size_t(p)] : SVSaveData::kNoBuilding, p);
}

void SVMain::createASite(const std::string& name, int plot) {
    auto site = SVSite::create(catalogue_.getBuildingByName(name), villageScale_, plot);
    if (!site)
        return;
    // Plots fill rows of three from the bottom left: plot 5 is column 2 of row 1, at 0.85 of the
    // width and 0.55 of the height.
    site->setPosition(0.15f * w_ + 0.35f * w_ * float(plot % 3), 0.3f * h_ + 0.25f * h_ * float(plot / 3));
    // The road strip draws the road plot.
    if (plot == SVSite::kRoadPlot)
        site->setVisible(false);
    addChild(site, 4);
    // The road plot is stored too, though hidden: the strip, its menu and the save read it from
    // here. The scene owns the node; this is a plain pointer.
    if (plot >= 0 && plot < int(sites_.size()))
        sites_[size_t(plot)] = site.get();
}

// The first six pieces run upward between neighbouring rows, the last six across between
// neighbouring columns. Each lies midway between two plots: 0.425 of the height is halfway between
// the rows at 0.3 and 0.55.
void SVMain::createRoads() {
    for (int i = 0; i < 6; ++i) {
        auto piece = NodeTools::frameOrEmpty("SVroadstrip.png");
        // The picture's height is the road's length, stretched to one row step of 0.25 of the
        // window. An empty picture has height 0 and is left unscaled.
        const float fh = piece->getContentSize().height;
        if (fh > 0)
            piece->setScale(0.35f * h_ / fh, 0.25f * h_ / fh);
        piece->setPosition(0.15f * w_ + 0.35f * w_ * float(i % 3), 0.425f * h_ + 0.25f * h_ * float(i / 3));
        addChild(piece, 2);
    }
    for (int i = 0; i < 6; ++i) {
        auto piece = NodeTools::frameOrEmpty("SVroadstrip.png");
        const float fh = piece->getContentSize().height;
        if (fh > 0)
            piece->setScale(0.35f * h_ / fh, 0.35f * w_ / fh);
        // After the quarter turn the picture's height lies across the screen, which is why its y
        // scale comes from the column step of 0.35 of the width.
        piece->setRotation(90);
        // Two pieces in each of three rows, a quarter of a plot below the plots' centres.
        piece->setPosition(0.325f * w_ + 0.35f * w_ * float(i % 2),
                           0.3f * h_ - 0.25f * plotSize_ + 0.25f * h_ * float(i / 2));
        addChild(piece, 2);
    }
}

void SVMain::createVillage() {
    auto panel = SVVillage::create(villageScale_, villageName_, sites_, catalogue_);
    if (!panel)
        return;
    panel->setPosition(0.5f * w_, 0.1f * h_);
    addChild(panel, 6);
    // Stays null when creation failed; updateVillage and handleUserTouch check for that.
    panel_ = panel.get();
}

void SVMain::updateBuffs() {
    SVSite::updateBuffs(sites_);
}

// --- Data -----------------------------------------------------------------------------------------------

void SVMain::getBuiltBuildings() {
    const SVSaveData::Loaded loaded = SVSaveData::loadVillage(villageName_);
    // saveVillage writes back under the same prefix the plots were loaded with.
    prefix_ = loaded.prefix;
    buildings_.assign(loaded.buildings.begin(), loaded.buildings.end());
    if (loaded.tutorial)
        setUpTutorial();
}

void SVMain::saveVillage(const std::vector<std::string>& names) {
    SVSaveData::Plots plots;
    // Starting from empty plots, a shorter list still saves a whole set; names past the last plot
    // are dropped.
    plots.fill(SVSaveData::kNoBuilding);
    for (size_t p = 0; p < plots.size() && p < names.size(); ++p) plots[p] = names[p];
    SVSaveData::queueSave(prefix_, plots);
}

void SVMain::updateVillage(float) {
    // The auras come first because the panel and the strip are then refreshed from the sites they
    // change.
    updateBuffs();
    if (panel_)
        panel_->updateVillage(sites_);
    if (roadStrip_)
        roadStrip_->updateRoadStrip(getSite(SVSite::kRoadPlot));
    std::vector<std::string> names;
    // A site's name is its building's name; a plot that could not be created is saved as empty.
    for (auto* site : sites_) names.push_back(site ? site->getName() : SVSaveData::kNoBuilding);
    saveVillage(names);
    // The plot menu took the price off the points in memory; the change is saved with the plots, so
    // a back-key exit cannot keep the building and get the points back.
    points_ = SceneManager::getPigPoints();
    SceneManager::savePigPoints();
}

// A purchase also removes the guide's hand, if it is on screen. openMenu_ stays set until the next
// handled touch takes the menu off the scene.
void SVMain::buyBldg(SVSite*) {
    if (auto* hand = getChildByName(kMagicHand))
        hand->removeFromParent();
    plotMenuOpen_ = false;
    updateVillage(0);
}

void SVMain::upgdBldg(SVSite*) {
    plotMenuOpen_ = false;
    updateVillage(0);
}

void SVMain::destroyBldg(SVSite*) {
    plotMenuOpen_ = false;
    updateVillage(0);
}

void SVMain::siteUnselected() {
    // Closing without a change needs no save, but the flag must fall or onTouchEnded would go on
    // refusing touches.
    plotMenuOpen_ = false;
}

// --- Touches --------------------------------------------------------------------------------------------

void SVMain::addEvents() {
    auto touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    touches->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    touches->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    touches->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, this);
}

void SVMain::addListener() {
    GameBackKey::listen(*this, [this](KeyCode key, Event* e) { onKeyReleased(key, e); });
}

bool SVMain::onTouchBegan(Touch*, Event*) {
    // Only a listener that accepts the start of a touch gets its end, where the work is done. With
    // swallowing on, this also keeps the touch from the listeners after this one.
    return true;
}

void SVMain::onTouchEnded(Touch* touch, Event*) {
    if (!touch)
        return;
    const double now = Clock::monotonicSeconds();
    // The gap counts from the last touch that was handled, not the last one made: of touches at
    // 5.00, 5.15 and 5.25 s, the second is dropped and the third is handled.
    if (now - lastTouchTime_ < kTouchGap || plotMenuOpen_ || overlayOpen_)
        return;
    lastTouchTime_ = now;
    handleUserTouch(touch->getLocation());
}

// Tries the takers in a fixed order: residents, treats, plots, road strip, then panel; the first
// to take the touch ends it. An old plot menu is removed beforehand without using the touch up, so
// the same tap can open another plot.
void SVMain::handleUserTouch(const Vec2& point) {
    const float x = point.x, y = point.y;
    if (openMenu_) {
        openMenu_->removeFromParent();
        openMenu_ = nullptr;
        openSite_ = nullptr;
    }
    if (touchCharacters(point))
        return;
    if (collectTreatAt(point))
        return;
    // The lock covers only the plots and the road; residents, treats and the building list still
    // answer.
    if (!locked_) {
        for (auto* site : sites_) {
            if (!site)
                continue;
            // The hit area is a square around the plot's centre. In a window 800 wide it reaches
            // 84 to each side while columns are 280 apart, so neighbours in a row do not overlap.
            if (std::fabs(site->getPositionX() - x) < plotSize_ / 2 &&
                std::fabs(site->getPositionY() - y) < plotSize_ / 2) {
                openSiteMenu(site, true);
                return;
            }
        }
        // Only the height counts, so a touch anywhere along the strip opens the road plot.
        if (roadStrip_ && std::fabs(roadStrip_->getPositionY() - y) <= roadStrip_->getHeight() / 2) {
            openSiteMenu(getSite(SVSite::kRoadPlot), false);
            return;
        }
    }
    // The panel's centre is at 0.1 of the height, so this is the bottom fifth of the window, up to
    // 0.05 of the width left of the lock.
    if (panel_ && lockMenu_ && std::fabs(panel_->getPositionY() - y) <= 0.1f * h_ &&
        x < lockMenu_->getPositionX() - 0.05f * w_) {
        // One list at a time: a shown one stays; a closed one is built again from the plots as they
        // are now.
        if (Node* shown = getChildByName(kDetailsName)) {
            if (shown->isVisible())
                return;
            shown->removeFromParent();
        }
        SoundManager::playSound(kClick);
        if (auto details = SVDetails::create(Size(0.28f * w_, 0.025f * h_), 0.025f * h_, sites_)) {
            details->setPosition(0.5f * w_, 0.5f * h_);
            details->setName(kDetailsName);
            addChild(details, 20);
        }
    }
}

// Builds the menu for one plot and holds other touches back until one of its callbacks runs. A
// null site or a failed menu leaves the touch flags as they were.
void SVMain::openSiteMenu(SVSite* site, bool fromGrid) {
    if (!site)
        return;
    SoundManager::playSound(kClick);
    // Each of the four callbacks clears plotMenuOpen_; a new one that ends the menu must do so
    // too, or the plots stop answering.
    SVSiteMenu::Changes changes;
    changes.bought = [this](SVSite* changed) { buyBldg(changed); };
    changes.upgraded = [this](SVSite* changed) { upgdBldg(changed); };
    changes.destroyed = [this](SVSite* changed) { destroyBldg(changed); };
    changes.closed = [this] { siteUnselected(); };
    auto menu = SVSiteMenu::create(catalogue_, site, std::move(changes));
    if (!menu)
        return;
    if (fromGrid)
        menu->setName(kImportantMenu);
    menu->drawAllBldgMenu();
    menu->setPosition(0.5f * w_, 0.5f * h_);
    addChild(menu, 90);
    if (fromGrid && site->getSitePos() == SVSite::kMayorPlot) {
        // Without a hand on screen the cast gives null and this is skipped. With one, opening the
        // mayor plot stops the tapping and moves the guide on.
        if (auto* hand = dynamic_cast<MagicHand*>(getChildByName(kMagicHand))) {
            hand->stopTapping();
            moveHand1(0);
        }
    }
    if (site->getName() == SVSaveData::kNoBuilding)
        menu->showAllBldgMenu(this);
    openMenu_ = menu.get();
    openSite_ = site;
    plotMenuOpen_ = true;
}

void SVMain::onKeyReleased(KeyCode key, Event*) {
    // While a transition is running the key is ignored, so it does not start another scene change
    // on top.
    if (key != KeyCode::BACK || SceneManager::getIsTransition())
        return;
    log("Back key pressed");
    SceneManager::runPreviousScene();
}

// --- Pause menu, help and lock --------------------------------------------------------------------------

namespace {
// Gives the pause menu the position of the sender's parent, or the origin when there is no sender
// or parent.
Vec2 parentPosition(Node* sender) {
    return sender && sender->getParent() ? sender->getParent()->getPosition() : Vec2();
}
}  // namespace

void SVMain::menuOptionCallback(Node* sender) {
    // The click sounds only when no overlay was open yet; a further press shows the menu again
    // silently.
    if (!overlayOpen_)
        SoundManager::playSound(kClick);
    overlayOpen_ = true;
    if (gameMenu_)
        gameMenu_->showMenu(parentPosition(sender));
}

void SVMain::menuBackCallback(Node* sender) {
    overlayOpen_ = false;
    if (gameMenu_)
        gameMenu_->hideMenu(parentPosition(sender));
}

void SVMain::menuToggleSoundCallback(Node*) {
    soundOn_ = !soundOn_;
    if (gameMenu_)
        gameMenu_->toggleSound();
}

void SVMain::menuToggleMusicCallback(Node*) {
    musicOn_ = !musicOn_;
    if (gameMenu_)
        gameMenu_->toggleMusic(kMusic);
}

void SVMain::menuExitCallback(Node*) {
    if (!SceneManager::beginLeaving(this))
        return;
    SceneManager::runThinkerWheelIndefWText("Saving...");
    SceneManager::savePigPoints();
    // The short delay leaves frames in which the waiting wheel can be drawn before the scene is
    // replaced.
    GameTimers::scheduleOnce(
        *this, [this](float dt) { delayedExit(dt); }, 0.2f, "delayedExit");
}

void SVMain::delayedExit(float) {
    SceneManager::runVillageSelector();
}

void SVMain::showHelpPage() {
    const std::string file = helpFrame(helpPage_);
    // helpPageFile_ names the page on show, so asking for it again costs no decoding. It must be
    // cleared whenever the texture is dropped.
    if (file == helpPageFile_)
        return;
    // Not kept in the texture cache: only the page on show holds its pixels.
    const auto bytes = Files::shared()->readBytes(file);
    Image page;
    if (bytes.empty() ||
        !page.initWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) {
        log("SVMain: no help page %s", file.c_str());
        // A page that fails to load leaves the picture empty but the buttons where they were, so
        // one can still page on or close.
        helpPicture_->setTexture(TexturePtr());
        helpPageFile_.clear();
        return;
    }
    helpPicture_->setTexture(Texture::create(std::move(page)));
    helpPageFile_ = file;
    helpPicture_->setScale(1.f);
    NodeTools::scaleToWidth(*helpPicture_, 0.85f * w_);
    // The picture touches the top of the window and the buttons follow right below: with a height
    // of 1000, a picture 700 high and buttons 100 high, the centres are at 650 and 250.
    const float pictureHeight = helpPicture_->getContentSize().height * helpPicture_->getScaleY();
    helpPicture_->setPosition(0.5f * w_, h_ - pictureHeight / 2);
    helpButtons_->setPosition(0.5f * w_, h_ - pictureHeight - helpButtonHeight_ / 2);
}

void SVMain::openHelpTip(Node* sender) {
    if (gameMenu_)
        gameMenu_->hideMenu(parentPosition(sender));
    // The pause menu is hidden without menuBackCallback, so the flag stays set and touches do not
    // reach the village. helpPage_ is kept, so help reopens on the page it was closed on.
    overlayOpen_ = true;
    showHelpPage();
    helpPicture_->setVisible(true);
    helpButtons_->setVisible(true);
    helpShade_->setVisible(true);
}

void SVMain::prevHelpTip(Node*) {
    SoundManager::playSound(kClick);
    // The pages form a ring: before page 1 comes helpPageCount_, and nextHelpTip goes from there
    // back to 1.
    helpPage_ = helpPage_ <= 1 ? helpPageCount_ : helpPage_ - 1;
    showHelpPage();
}

void SVMain::nextHelpTip(Node*) {
    SoundManager::playSound(kClick);
    helpPage_ = helpPage_ >= helpPageCount_ ? 1 : helpPage_ + 1;
    showHelpPage();
}

void SVMain::closeHelpTip(Node*) {
    SoundManager::playSound(kClick);
    // Play resumes at once, as the pause menu was already hidden when the help opened.
    overlayOpen_ = false;
    helpPicture_->setVisible(false);
    helpPicture_->setTexture(TexturePtr());
    // Without this, showHelpPage would take the page as still on show and reopen with an empty
    // picture.
    helpPageFile_.clear();
    helpButtons_->setVisible(false);
    helpShade_->setVisible(false);
}

void SVMain::toggleSiteLocked(Node*) {
    SoundManager::playSound("drip.wav");
    locked_ = !locked_;
}

ScreenPictures SVMain::pictures() {
    // This is static and has no night_ to read, so the hour comes from the clock. The help pages
    // are not listed, as showHelpPage decodes them one at a time.
    ScreenPictures list{SVSite::sheets(SVSelector::timeOfDayForHour(Clock::localNow().tm_hour)),
                        {"SVBG.png", "TouchStar.png", "Hand.png", "ClosetBackButtonUnselected.png",
                         "ClosetBackButtonSelected.png", "menubtn.png", "snoutlycoin.png"}};
    list.sheets.push_back(SVGull::sheet());
    return list.add(GameMenu::pictures());
}
