/*
 * Builds the setup form for the memory game and turns its state into settings for the game that
 * follows. Slider moves go through sliderCallback(), which converts the percentage, updates the
 * label above the slider and shows as many name fields as there are players. submitOptions()
 * collects the names, gives the settings to SceneManager and schedules launchGameAfterDelay(),
 * which picks the game by the number of players. submitted_ and SceneManager's leaving state
 * together ensure that starting a game and leaving the screen exclude each other.
 */
#include "games/memory/SMHomeScene.h"

#include <algorithm>
#include <cmath>

#include "core/NodeTools.h"
#include "core/UITools.h"
#include "engine/base/Log.h"
#include "engine/input/EventListener.h"
#include "engine/platform/Audio.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHolding.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "games/arcade/ArcadeScreen.h"
#include "games/kit/GameBackKey.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "ui/widgets/buttons/GenericButton.h"

using namespace engine;

namespace {

// The steps of the card slider, in rising order. Every count is even, since the cards are found in
// pairs, and the first must match the initial numCards_, because init() writes that number beside
// a slider standing at 0 without asking cardsForPercent().
constexpr int kCardCounts[] = {18, 22, 26, 30, 42};
constexpr int kNumCardCounts = int(sizeof kCardCounts / sizeof kCardCounts[0]);
const Color4B kShadow(88, 89, 91, 225);

std::string playersText(int n) {
    return std::to_string(n) + (n < 2 ? " player" : " players");
}

void shadowed(Label& label) {
    label.setTextColor(Color4B::white());
    label.enableShadow(kShadow, Size(1, -1), 1);
}

// getContentSize() does not include the node's scale, so it is multiplied in to get the height as
// drawn.
float shownHeight(const Node& n) {
    return n.getContentSize().height * n.getScaleY();
}

}  // namespace

std::shared_ptr<Scene> SMHomeScene::scene() {
    return engine::sceneHolding<SMHomeScene>(engine::IfMissing::EmptyScene);
}

std::shared_ptr<SMHomeScene> SMHomeScene::create() {
    return createNode<SMHomeScene>();
}

int SMHomeScene::playersForPercent(int percent, int maxPlayers) {
    // Single precision, cut toward zero: 0-33 % one player, 34-66 % two, 67-99 % three, 100 % four.
    const float p = float(percent);
    // With four players the slider covers three steps above the first: 33 gives 0.99 + 1, cut to
    // 1, and 34 gives 1.02 + 1, cut to 2. The highest count is reached only at the very end of the
    // slider.
    return int(p / 100.f * float(maxPlayers - 1) + 1.f);
}

// Five counts make four steps of 25 percent: 24 gives index 0 (18 cards), 25 gives 1 (22), 75 to
// 99 give 3 (30), and only 100 gives 4 (42). The clamp keeps the index inside the table for a
// percentage outside 0 to 100.
int SMHomeScene::cardsForPercent(int percent) {
    const float p = float(percent);
    const int i = std::clamp(int(p / 100.f * float(kNumCardCounts - 1)), 0, kNumCardCounts - 1);
    return kCardCounts[i];
}

// Both sliders share one callback, and the name given here is how sliderCallback() tells them
// apart, so it must be "players" or "cards".
std::shared_ptr<Slider> SMHomeScene::makeSlider(const std::string& name) {
    auto slider = Slider::create();
    if (!slider)
        return nullptr;
    slider->loadBarTexture("SMsliderBG.png");
    slider->loadSlidBallTextures("SMsliderbtn.png", "SMsliderbtnfade.png", "");
    slider->loadProgressBarTexture("SMsliderFG.png");
    slider->setEnabled(true);
    slider->setTouchEnabled(true);
    slider->setPercent(0);
    // A slider without a width, as when its texture did not load, has nothing to scale by and is
    // left alone.
    if (slider->getContentSize().width > 0)
        NodeTools::scaleToWidth(*slider, 0.83f * design_.width);
    slider->setName(name);
    // Attached last, so that the setPercent(0) above cannot run the callback while the form is
    // still being built.
    slider->addEventListener([this](Slider* moved, Slider::EventType type) { sliderCallback(moved, type); });
    return slider;
}

bool SMHomeScene::init() {
    if (!Node::init())
        return false;
    addListener();
    setName(SceneManager::getCurrentSceneTitle());
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("SMcards.plist");
    // SMGame plays this sound as soon as its players are in place, so it is loaded while the user
    // is still choosing.
    if (auto audio = Audio::shared())
        audio->preloadEffect("dealcards.mp3");
    SoundManager::playMusic(kMusic);

    window_ = Director::getInstance()->getWinSize();
    design_ = UITools::getScaleScreen();
    const float W = window_.width, H = window_.height;
    const float w = design_.width, h = design_.height;
    const float t = 0.03f * h;
    const Vec2 centre(W / 2, H / 2);

    // The pictures go in one layer and the form in another above it, so the z-orders inside the
    // form never compete with those of the background.
    backLayer_ = Node::create();
    addChild(backLayer_, 0);
    formLayer_ = Node::create();
    addChild(formLayer_, 1);

    auto background = NodeTools::pictureOrEmpty("SMBG.png");
    NodeTools::stretchTo(*background, W, H);
    background->setPosition(centre);
    backLayer_->addChild(background, 0);
    auto planet = NodeTools::pictureOrEmpty("SMplanetBG.png");
    NodeTools::scaleToWidth(*planet, 0.95f * w);
    planet->setPosition(centre);
    backLayer_->addChild(planet, 1);
    auto menuPicture = NodeTools::pictureOrEmpty("SMmenuBG.png");
    NodeTools::stretchTo(*menuPicture, 0.95f * w, 0.85f * H);
    menuPicture->setPosition(centre);
    backLayer_->addChild(menuPicture, 2);

    // Starts from default settings on each build of the screen. The player count in them changes
    // only when the slider moves.
    settings_ = SMGameSettings();

    auto title = Label::createWithTTF(kTitle, kTitleFont, 0.054f * h, Size(0.85f * w, 0),
                                      TextHAlignment::CENTER, TextVAlignment::CENTER);
    if (title) {
        shadowed(*title);
        // Anchored at its top edge, so a title that wraps to a second line grows downwards from
        // 0.92 H and not off the screen.
        title->setAnchorPoint(Vec2(0.5f, 1.f));
        title->setPosition(W / 2, 0.92f * H);
        formLayer_->addChild(title, 3);
    }
    const float titleY = 0.92f * H;

    // A row of the form: its label at `labelAt`, the slider below it and the indicator under the slider.
    // Returns the indicator's centre.
    auto formRow = [&](std::shared_ptr<Label>& label, const std::string& text,
                       std::shared_ptr<Slider>& slider, const std::string& name,
                       const std::string& indicatorFile, const Vec2& labelAt) {
        // As tall as its text, so the letters that hang below the line are not cut off.
        label = Label::createWithTTF(text, kTitleFont, t, Size(0.85f * w, 0), TextHAlignment::LEFT,
                                     TextVAlignment::TOP);
        if (label) {
            shadowed(*label);
            label->setPosition(labelAt);
            formLayer_->addChild(label, 3);
        }
        slider = makeSlider(name);
        const Vec2 sliderAt(W / 2, labelAt.y - 0.08f * h);
        float sliderHeight = 0;
        if (slider) {
            slider->setPosition(sliderAt);
            sliderHeight = shownHeight(*slider);
            formLayer_->addChild(slider, 4);
        }
        // The indicator is a little wider than the slider (1.05 times) and sits one drawn slider
        // height below it. If the slider could not be made, that height is 0 and the indicator
        // takes the slider's place.
        auto indicator = NodeTools::pictureOrEmpty(indicatorFile);
        NodeTools::scaleToWidth(*indicator, 1.05f * 0.83f * w);
        indicator->setPosition(sliderAt.x, sliderAt.y - sliderHeight);
        formLayer_->addChild(indicator, 3);
        return indicator->getPosition();
    };
    const Vec2 playersAt(W / 2, titleY - 3 * t);
    formRow(playersLabel_, playersText(1), playersSlider_, "players", "SMPlayerIndicator.png", playersAt);
    // The second row starts 0.16 h below the first. The slider takes the first 0.08 h of that, so
    // changing one offset means checking the other.
    const Vec2 cardsAt(playersAt.x, playersAt.y - 2 * 0.08f * h);
    const Vec2 cardIndicator = formRow(cardsLabel_, std::to_string(numCards_) + " cards", cardsSlider_,
                                       "cards", "SMCardIndicator.png", cardsAt);

    // The vertical unit of the name rows, about 0.052 h. The first row is centred one R below the
    // card indicator and the others follow at 1.2 R, which puts the fourth 4.6 R below it.
    const float R = 1.15f * 0.045f * h;
    for (int i = 0; i < maxPlayers_; ++i) {
        const Vec2 at(W / 2, cardIndicator.y - R - 1.2f * R * float(i));
        auto field = TextField::create("Player " + std::to_string(i + 1), kFieldFont, std::floor(0.045f * h));
        if (!field)
            return false;
        field->setTextColor(Color4B(0, 0, 0, 255));
        field->setPlaceHolderColor(Color4B(0, 0, 0, 255));
        // The field's text dims with the field.
        field->setCascadeOpacityEnabled(true);
        // A new field is empty, so it starts dimmed. textFieldEvent() restores full opacity when
        // editing begins.
        field->setOpacity(kHintOpacity);
        field->setTextAreaSize(Size(0.8f * 0.83f * w, 0.045f * h));
        field->setTextHorizontalAlignment(TextHAlignment::CENTER);
        field->setTextVerticalAlignment(TextVAlignment::CENTER);
        field->addEventListener(
            [this](TextField* field, TextField::EventType type) { textFieldEvent(field, type); });
        // Field and box carry the player's number, counted from 1, so setNumPlayerBoxes() can
        // compare the tag directly with the number of players.
        field->setTag(i + 1);
        field->setTouchAreaEnabled(true);
        // The touch band is wider than the screen but only R high. With rows 1.2 R apart,
        // neighbouring bands do not overlap and a tap reaches one field.
        field->setTouchSize(Size(2 * W, R));
        field->setMaxLengthEnabled(true);
        field->setMaxLength(kMaxNameLength);
        field->setPosition(at);
        // Only the first row shows, in step with the players slider, which starts at 0 and so
        // means one player.
        field->setVisible(i == 0);
        formLayer_->addChild(field, 3);
        nameFields_.push_back(field);

        auto box = NodeTools::pictureOrEmpty("SMtextfieldBG.png");
        NodeTools::scaleToWidth(*box, 0.83f * w);
        box->setTag(i + 1);
        box->setPosition(at);
        box->setVisible(i == 0);
        formLayer_->addChild(box, 2);
        nameBoxes_.push_back(box);
    }

    // The midpoint between the two buttons. The menu picture ends at 0.075 H, so the lower button,
    // 0.08 h high and centred 0.044 h below b, ends 0.008 h above that edge. The same 0.008 h
    // separates the two buttons.
    const float b = 0.075f * H + 1.15f * 0.08f * h;
    exitButton_ = GenericButton::create("Exit Memory", Color3B(224, 32, 39),
                                        [this](Node* sender) { menuBackCallback(sender); });
    if (exitButton_) {
        exitButton_->setButtonSize(Size(0.4f * w, 0.08f * h));
        exitButton_->setPosition(W / 2, b - 0.044f * h);
        formLayer_->addChild(exitButton_, 4);
    }
    playButton_ =
        GenericButton::create("Play!", Color3B(0, 120, 70), [this](Node* sender) { submitOptions(sender); });
    if (playButton_) {
        playButton_->setButtonSize(Size(0.4f * w, 0.08f * h));
        playButton_->setPosition(W / 2, b + 0.044f * h);
        formLayer_->addChild(playButton_, 4);
    }
    return true;
}

TextField* SMHomeScene::getNameField(int i) const {
    // The sign is tested before the cast, since a negative index would turn into a huge size_t. An
    // index with no field gives null.
    return i >= 0 && size_t(i) < nameFields_.size() ? nameFields_[size_t(i)].get() : nullptr;
}

Sprite* SMHomeScene::getNameBox(int i) const {
    return i >= 0 && size_t(i) < nameBoxes_.size() ? nameBoxes_[size_t(i)].get() : nullptr;
}

void SMHomeScene::sliderCallback(Slider* slider, Slider::EventType type) {
    if (type != Slider::EventType::ON_PERCENTAGE_CHANGED || !slider)
        return;
    const int percent = slider->getPercent();
    if (slider->getName() == "players") {
        const int n = playersForPercent(percent, maxPlayers_);
        // The player count goes into the settings at once, while the card count waits in numCards_
        // until submitOptions().
        settings_.setNumPlayers(n);
        if (playersLabel_)
            playersLabel_->setString(playersText(n));
        setNumPlayerBoxes(n);
    } else if (slider->getName() == "cards") {
        numCards_ = cardsForPercent(percent);
        if (cardsLabel_)
            cardsLabel_->setString(std::to_string(numCards_) + " cards");
    }
}

void SMHomeScene::setNumPlayerBoxes(int players) {
    // Hidden fields keep their text, so raising the count again brings it back.
    for (auto& field : nameFields_) field->setVisible(field->getTag() <= players);
    for (auto& box : nameBoxes_) box->setVisible(box->getTag() <= players);
}

// While a name is edited it stands at the left in full opacity. When the keyboard goes it is
// centred again.
void SMHomeScene::textFieldEvent(TextField* field, TextField::EventType type) {
    if (!field)
        return;
    if (type == TextField::EventType::ATTACH_WITH_IME) {
        field->setOpacity(255);
        field->setTextHorizontalAlignment(TextHAlignment::LEFT);
        field->setTextVerticalAlignment(TextVAlignment::CENTER);
    } else if (type == TextField::EventType::DETACH_WITH_IME) {
        // Cleaned before the test for emptiness, so a name of which nothing remains counts as
        // empty and shows the dimmed default. A name that survives keeps the full opacity set when
        // editing began.
        field->setString(SceneManager::removeInvalidCharacters(field->getString()));
        if (field->getString().empty())
            field->setOpacity(kHintOpacity);
        field->setTextHorizontalAlignment(TextHAlignment::CENTER);
        field->setTextVerticalAlignment(TextVAlignment::CENTER);
    }
}

void SMHomeScene::submitOptions(Node*) {
    if (submitted_ || SceneManager::isLeaving(this))
        return;
    // Set at once, because the game starts only after kLaunchDelay. Until then this flag turns
    // away a second tap on "Play!", the exit button and the back key.
    submitted_ = true;
    std::vector<std::string> names;
    for (size_t i = 0; i < nameFields_.size(); ++i) {
        auto& field = nameFields_[i];
        const int k = int(i) + 1;
        field->setEnabled(false);
        // Hidden fields may still hold text from a higher player count, so collecting stops at the
        // chosen number. With two players the list has two names even if the third field is
        // filled.
        if (k > settings_.getNumPlayers())
            break;
        // The hint is only a placeholder and getString() does not return it, so the default name
        // is written in as real text before it is collected.
        if (field->getString().empty())
            field->setString("Player " + std::to_string(k));
        names.push_back(field->getString());
    }
    settings_.setPlayerNames(names);
    settings_.setNumCards(numCards_);
    SceneManager::setSMSettings(settings_);
    scheduleOnce([this](float dt) { launchGameAfterDelay(dt); }, kLaunchDelay, "launchGame");
}

// Reads the settings frozen by submitOptions(). One player or fewer leads to the solo game with
// points and a high score.
void SMHomeScene::launchGameAfterDelay(float) {
    if (settings_.getNumPlayers() <= 1)
        SceneManager::runSMOnePlayer();
    else
        SceneManager::runSMGame();
}

void SMHomeScene::menuBackCallback(Node*) {
    // submitted_ is tested first, so after "Play!" beginLeaving() is not even called and the
    // pending launch stays in charge.
    if (submitted_ || !SceneManager::beginLeaving(this))
        return;
    SceneManager::backToGames();
}

void SMHomeScene::addListener() {
    GameBackKey::listen(*this, [this](KeyCode key, Event* event) { onKeyReleased(key, event); });
}

void SMHomeScene::onKeyReleased(KeyCode key, Event*) {
    // beginLeaving() has to stay last: it changes state, and the earlier tests keep another key, a
    // running transition or a submitted form from marking this screen as leaving.
    if (key != KeyCode::BACK || SceneManager::getIsTransition() || submitted_ ||
        !SceneManager::beginLeaving(this))
        return;
    log("Back key pressed");
    SceneManager::runPreviousScene();
}

bool SMHomeScene::getLeaving() const {
    return SceneManager::isLeaving(this);
}

// Names the same sheet and pictures that init() and makeSlider() load. A picture added there
// belongs in this list too.
ScreenPictures SMHomeScene::pictures() {
    return {{"SMcards.plist"},
            {"SMBG.png", "SMplanetBG.png", "SMmenuBG.png", "SMtextfieldBG.png", "SMsliderBG.png",
             "SMsliderFG.png", "SMsliderbtn.png", "SMsliderbtnfade.png", "SMPlayerIndicator.png",
             "SMCardIndicator.png"}};
}
