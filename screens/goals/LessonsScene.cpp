/*
 * Leads the player from a category to a lesson, its video, its quiz and the saved result.
 * selectedCategory_ and currentLesson_ carry the choice from one stage to the next. The
 * categories, the lesson rows and the video share the frame layer and are switched by the methods
 * that take a bool, while the intro, quiz and result panels lie on the overlay layer and report
 * through startQuiz, endQuiz and dismissQuizResults. A cancel, a successful save and a failed one
 * all come back through openLessonSelector.
 */
#include "screens/goals/LessonsScene.h"

#include <cstdio>
#include <cstdlib>

#include "api/LessonData.h"
#include "api/LessonVideoData.h"
#include "api/PlayerAchievementData.h"
#include "api/PlayerData.h"
#include "api/PlayerLessonData.h"
#include "core/ContentNames.h"
#include "core/NodeTools.h"
#include "core/UITools.h"
#include "core/WebTextureNode.h"
#include "data/DataManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHolding.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/widgets/ScrollView.h"
#include "screens/goals/LessonIntroOB.h"
#include "screens/goals/LessonQuizOB.h"
#include "screens/goals/LessonResult.h"
#include "screens/goals/LessonResultOB.h"
#include "shell/SceneManager.h"
#include "shell/frame/TopAndBotBars.h"
#include "ui/widgets/buttons/ColorLabeledButton.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/lessons/LessonButton.h"
#include "ui/widgets/lessons/LessonCategoryButton.h"

using namespace engine;

namespace {

// The order here is the order of the tiles from left to right, one array for each row.
const char* const kUpperCategories[] = {ContentNames::kEarnMoney, ContentNames::kNeedMoney,
                                        ContentNames::kCurrency};
const char* const kLowerCategories[] = {ContentNames::kGoalSetting, ContentNames::kNeedVsWant,
                                        ContentNames::kSaving};

Size winSize() {
    return Director::getInstance()->getWinSize();
}

}  // namespace

std::shared_ptr<Scene> LessonsScene::createScene() {
    return engine::sceneHolding<LessonsScene>();
}

std::shared_ptr<LessonsScene> LessonsScene::create() {
    return createNode<LessonsScene>();
}

// Gives a row's bottom edge, since the rows are anchored at their lower left corner: 550 and 250
// in a window 1000 high. Category rows and lesson rows use the same two places, so only one kind
// may be visible at a time.
float LessonsScene::rowY(ScrollViewPosition position) {
    return winSize().height * (position == SVP_UPPER ? 0.55f : 0.25f);
}

bool LessonsScene::init() {
    const auto player = SceneManager::getCurrentPlayer();
    // Without a current player the screen still opens, with an empty name.
    if (!StyleNode::init(Color4B(kColor, 255), kColor, player ? player->playername : "", "Lessons",
                         "School_Scape.png", LOGO_BOTTOM))
        return false;
    auto& frames = SpriteFrameCache::getInstance();
    frames.addSpriteFramesWithFile(kSheet);
    frames.addSpriteFramesWithFile(StepByStepOB::kIconSheet);  // the back buttons' arrows
    updateCategories();

    const Size win = winSize();
    const float top = getTopAndBot()->getTopBound(), bot = getTopAndBot()->getBotBound();
    // The panels fill the height between the two bars: bounds of 900 and 100 leave 800.
    const Size panel(UITools::getScaleScreen().width, top - bot);
    // The three callbacks hold a bare this, so the boxes must not outlive the scene.
    introBox_ = LessonIntroOB::create(panel, [this](Node* sender) { startQuiz(sender); });
    quizBox_ = LessonQuizOB::create(panel, [this](Node* sender) { endQuiz(sender); });
    resultBox_ = LessonResultOB::create(panel, [this](Node* sender) { dismissQuizResults(sender); });
    if (!introBox_ || !quizBox_ || !resultBox_)
        return false;
    for (OverlayBox* box :
         {static_cast<OverlayBox*>(introBox_.get()), static_cast<OverlayBox*>(quizBox_.get()),
          static_cast<OverlayBox*>(resultBox_.get())}) {
        box->setPosition(win.width / 2, bot);
        getOverlayLayer()->addChild(box->self());
    }

    backToCategories_ = createBackButton(&LessonsScene::openCategorySelector);
    backToLessons_ = createBackButton(&LessonsScene::openLessonSelector);
    if (!backToCategories_ || !backToLessons_)
        return false;
    // The tag makes this button come and go with the lesson rows in setSelectorsEnabled. The other
    // back button has no tag, because setVideoPlayerEnabled shows and hides it.
    backToCategories_->setTag(kSelectorTag);
    return true;
}

// Both back buttons get the same place and look and differ only in the member function they run,
// so they must never be visible together. Each starts hidden until its mode is switched on.
std::shared_ptr<ColorLabeledButton> LessonsScene::createBackButton(void (LessonsScene::*action)(Node*)) {
    const Size win = winSize();
    auto button =
        ColorLabeledButton::createWithSpriteFrame("", "CW_PrevIcon.png", "CW_PrevIconPressed.png", kColor,
                                                  [this, action](Node* sender) { (this->*action)(sender); });
    if (!button)
        return nullptr;
    const float h = win.height * 0.095f;
    button->setButtonSize(Size(win.width * 0.2f, h));
    button->setIconXOffset(-0.05f * h);
    button->setPosition(win.width * 0.15f, win.height * 0.165f);
    button->setVisible(false);
    getFrameLayer()->addChild(button, 7);
    return button;
}

// --- Categories ---------------------------------------------------------------------------------------

CategoryData LessonsScene::getCategoryDataForCategory(const std::string& name) const {
    return LessonCategoryButton::categoryDataFor(name);
}

void LessonsScene::updateCategories() {
    // Once the rows exist, a further call only refreshes their tiles; building again would stack a
    // second set on the layer.
    if (upperCategoryRow_ && lowerCategoryRow_) {
        for (const auto* tiles : {&upperCategoryTiles_, &lowerCategoryTiles_})
            for (const auto& tile : *tiles) tile->updateButton();
        return;
    }
    std::vector<CategoryData> upper, lower;
    for (const char* name : kUpperCategories) upper.push_back(getCategoryDataForCategory(name));
    for (const char* name : kLowerCategories) lower.push_back(getCategoryDataForCategory(name));
    upperCategoryRow_ = createCategoryScroller(upper, SVP_UPPER);
    lowerCategoryRow_ = createCategoryScroller(lower, SVP_LOWER);
}

std::shared_ptr<Node> LessonsScene::createCategoryScroller(const std::vector<CategoryData>& categories,
                                                           ScrollViewPosition position) {
    const Size win = winSize(), S = UITools::getScaleScreen();
    auto row = Node::create();
    row->setContentSize(Size(win.width, S.height * 0.25f));
    row->setAnchorPoint({0.f, 0.f});
    row->setPosition(0, rowY(position));
    getFrameLayer()->addChild(row, 5);

    const Size tile(S.width * 0.22f, S.height * 0.25f * 0.85f);
    auto& list = position == SVP_UPPER ? upperCategoryTiles_ : lowerCategoryTiles_;
    for (size_t i = 0; i < categories.size(); ++i) {
        auto button = createCategoryButton(categories[i], tile);
        if (!button)
            continue;
        // The group is centred when the window is wider than the scale screen. With both 1000
        // wide, the tiles are 220 wide with gaps of 120 and centres at 160, 500 and 840, which
        // leaves 50 free at either side for three tiles.
        const float x = (win.width - S.width) / 2 + S.width * 0.05f + tile.width / 2 +
                        static_cast<float>(i) * (S.width * 0.12f + tile.width);
        button->setPosition(x, row->getContentSize().height / 2);
        row->addChild(button);
        list.push_back(button);
    }
    return row;
}

std::shared_ptr<LessonCategoryButton> LessonsScene::createCategoryButton(const CategoryData& category,
                                                                         const Size& size) {
    auto button = LessonCategoryButton::create(
        category, size, [this](LessonCategoryButton* tile) { categoryButtonCallback(tile); });
    if (button) {
        button->setTag(kCategoryTag);
        // categoryButtonCallback reads this name back as the selected category.
        button->setName(category.name);
    }
    return button;
}

void LessonsScene::categoryButtonCallback(LessonCategoryButton* tile) {
    if (!tile)
        return;
    selectedCategory_ = tile->getName();
    // The count is text; atoi gives 0 for an empty or unreadable one, and the tap then opens
    // nothing.
    const int n = std::atoi(tile->getCategoryData().lessonCount.c_str());
    if (n == 0)
        return;
    // A category with a single lesson skips the lesson rows and goes straight to the video.
    if (n == 1) {
        const auto lessons = DataManager::getInstance()->getAllLessonsForCategory(selectedCategory_);
        if (lessons.empty())
            return;
        currentLesson_ = lessons.front();
        quizBox_->setQuiz(currentLesson_->quiz);
        openLesson();
        return;
    }
    // The rows have to exist first, because openLessonSelector only shows what is already built.
    updateLessons();
    openLessonSelector(this);
}

// --- Lessons ------------------------------------------------------------------------------------------

std::vector<std::shared_ptr<LessonData>> LessonsScene::getLessonsForCategoryAndDifficulty(
    const std::string& category, const std::string& difficulty) const {
    // Both texts must match exactly, so a lesson with a difficulty other than the two asked for by
    // updateLessons appears in neither row. The order of the data is kept.
    std::vector<std::shared_ptr<LessonData>> out;
    for (const auto& lesson : DataManager::getInstance()->getAllLessons())
        if (lesson && lesson->category == category && lesson->difficulty == difficulty)
            out.push_back(lesson);
    return out;
}

void LessonsScene::removeLessonRows() {
    // The tiles are children of the rows and leave the screen with them; these lists only hold
    // further references.
    beginnerTiles_.clear();
    advancedTiles_.clear();
    // Any of the six may be null, before the first build or when a scroller or label could not be
    // made.
    for (auto* node : {static_cast<Node*>(beginnerRow_.get()), static_cast<Node*>(advancedRow_.get()),
                       static_cast<Node*>(beginnerBar_.get()), static_cast<Node*>(advancedBar_.get()),
                       static_cast<Node*>(beginnerLabel_.get()), static_cast<Node*>(advancedLabel_.get())})
        if (node)
            node->removeFromParent();
    beginnerRow_.reset();
    advancedRow_.reset();
    beginnerBar_.reset();
    advancedBar_.reset();
    beginnerLabel_.reset();
    advancedLabel_.reset();
}

void LessonsScene::updateLessons() {
    // The rows are built anew for each selection, and the old ones must go first, since the
    // members are about to be overwritten and could no longer remove them.
    removeLessonRows();
    LessonRow beginner = createLessonScroller(
        getLessonsForCategoryAndDifficulty(selectedCategory_, ContentNames::kBeginner), SVP_UPPER);
    beginnerRow_ = beginner.view;
    beginnerBar_ = beginner.bar;
    beginnerLabel_ = beginner.label;
    LessonRow advanced = createLessonScroller(
        getLessonsForCategoryAndDifficulty(selectedCategory_, ContentNames::kAdvanced), SVP_LOWER);
    advancedRow_ = advanced.view;
    advancedBar_ = advanced.bar;
    advancedLabel_ = advanced.label;
}

LessonsScene::LessonRow LessonsScene::createLessonScroller(
    const std::vector<std::shared_ptr<LessonData>>& lessons, ScrollViewPosition position) {
    const Size win = winSize(), S = UITools::getScaleScreen();
    const Size view(win.width, S.height * 0.25f);
    const Size tile(S.width * 0.22f, view.height * 0.85f);
    const float g = win.width * 0.07f;
    const float n = static_cast<float>(lessons.size());
    // Room for every tile with its gap, and two gaps more. With window and scale screen 1000 wide,
    // g is 70 and a tile 220, so three lessons need 140 + 3 * 290 = 1010 and the row can scroll a
    // little. An empty list leaves just the two gaps.
    const Size inner(2 * g + (tile.width + g) * n, view.height);
    const float y = rowY(position);

    LessonRow row;
    row.view = ScrollView::create();
    if (!row.view)
        return row;
    row.view->setDirection(ScrollView::Direction::HORIZONTAL);
    row.view->setAnchorPoint({0.f, 0.f});
    row.view->setBounceEnabled(true);
    row.view->setTouchEnabled(true);
    row.view->setContentSize(view);
    row.view->setInnerContainerSize(inner);
    row.view->setPosition(0, y);
    getFrameLayer()->addChild(row.view, 5);

    row.bar = NodeTools::pictureOrEmpty("SelectorBar.png");
    const Size bar = row.bar->getContentSize();
    // Width and height are stretched separately so that the bar covers the row exactly; a picture
    // without a size would cause a division by zero.
    if (bar.width > 0 && bar.height > 0)
        row.bar->setScale(win.width / bar.width, view.height / bar.height);
    row.bar->setAnchorPoint({0.f, 0.f});
    row.bar->setPosition(0, y);
    // The bar and the label are found by this tag when the mode changes, while the scroller is
    // reached through its member.
    row.bar->setTag(kSelectorTag);
    getFrameLayer()->addChild(row.bar, 6);

    // The heading is taken from the first lesson, which works because updateLessons passes lessons
    // of one difficulty only. An empty row has no lesson to ask and gets a general word.
    row.label = Label::createWithTTF(lessons.empty() ? "Difficulty" : lessons.front()->difficulty,
                                     "Archer-Semibold.otf", view.height * 0.15f);
    if (row.label) {
        row.label->setTextColor(Color4B::white());
        row.label->enableOutline(Color4B::black(), 1);
        row.label->setPosition(win.width / 2, y + view.height + row.label->getContentSize().height / 2);
        row.label->setTag(kSelectorTag);
        getFrameLayer()->addChild(row.label, 6);
    }

    auto& list = position == SVP_UPPER ? beginnerTiles_ : advancedTiles_;
    const float innerHeight = row.view->getInnerContainerSize().height;
    for (size_t i = 0; i < lessons.size(); ++i) {
        auto button = createLessonButton(lessons[i], tile);
        if (!button)
            continue;
        // The place follows from the lesson's index, so a button that could not be made leaves a
        // gap instead of moving the others. With g at 70 and tiles 220 wide, the centres lie at
        // 180, 470 and 760.
        button->setPosition(g + tile.width / 2 + static_cast<float>(i) * (g + tile.width), innerHeight / 2);
        row.view->addChild(button);
        list.push_back(button);
    }
    return row;
}

std::shared_ptr<LessonButton> LessonsScene::createLessonButton(const std::shared_ptr<LessonData>& lesson,
                                                               const Size& size) {
    auto button =
        LessonButton::create(lesson, size, [this](LessonButton* tile) { lessonButtonCallback(tile); });
    if (button) {
        button->setTag(kLessonTag);
        button->setName(lesson->id);
    }
    return button;
}

void LessonsScene::lessonButtonCallback(LessonButton* tile) {
    if (!tile || !tile->getLessonData())
        return;
    currentLesson_ = tile->getLessonData();
    // Draws new questions each time a lesson is opened, even the same one again, and clears the
    // finished and cancelled flags that the end of the quiz depends on.
    quizBox_->setQuiz(currentLesson_->quiz);
    openLesson();
}

void LessonsScene::openLesson() {
    if (!currentLesson_)
        return;
    // currentLesson_ and its quiz must be set before this point: switching the video on picks the
    // film from currentLesson_, and nothing further down the road draws questions.
    setCategoryEnabled(false);
    setSelectorsEnabled(false);
    setVideoPlayerEnabled(true);
    closePanels();
}

void LessonsScene::selectLesson(const std::string& id) {
    // Changes the current lesson only. Unlike a tap on a tile, it neither draws a quiz nor
    // switches the mode.
    currentLesson_ = getLessonForLID(id);
}

// --- Modes --------------------------------------------------------------------------------------------

void LessonsScene::closePanels() {
    // The intro and the quiz report a cancel when they were open; the result panel closes silently.
    introBox_->slideIn();
    quizBox_->slideIn();
    // The qualified call goes round LessonResultOB's own slideIn, which would call back and start
    // a save instead of closing.
    resultBox_->OverlayBox::slideIn();
}

void LessonsScene::openCategorySelector(Node*) {
    // Closing comes first because an open intro or quiz answers with a cancel, and that runs
    // openLessonSelector from inside this call. The lines below then have the last word and leave
    // the categories showing.
    closePanels();
    setVideoPlayerEnabled(false);
    setSelectorsEnabled(false);
    setCategoryEnabled(true);
}

void LessonsScene::openLessonSelector(Node*) {
    // When this closes an open panel, its cancel leads back into this method. The inner pass finds
    // the panel's flag already set, so it ends there, and the outer one sets the same mode again.
    closePanels();
    setVideoPlayerEnabled(false);
    // A category of one lesson has no lesson rows: its lesson goes back to the categories.
    const bool single = DataManager::getInstance()->getAllLessonsForCategory(selectedCategory_).size() == 1;
    setSelectorsEnabled(!single);
    setCategoryEnabled(single);
}

void LessonsScene::setCategoryEnabled(bool on) {
    for (Node* row : {upperCategoryRow_.get(), lowerCategoryRow_.get()})
        if (row)
            row->setVisible(on);
    for (const auto* tiles : {&upperCategoryTiles_, &lowerCategoryTiles_})
        for (const auto& tile : *tiles) tile->setVisible(on);
}

void LessonsScene::setSelectorsEnabled(bool on) {
    for (ScrollView* row : {beginnerRow_.get(), advancedRow_.get()}) {
        if (!row)
            continue;
        // A row is switched off as well as hidden, so that it does not take touches meant for the
        // mode now showing.
        row->setEnabled(on);
        row->setVisible(on);
    }
    // Reaches the bars, the labels and the button back to the categories. A new node on the frame
    // layer belonging to this mode needs only the tag to follow along.
    for (const auto& child : getFrameLayer()->getChildren())
        if (child->getTag() == kSelectorTag)
            child->setVisible(on);
    for (const auto* tiles : {&beginnerTiles_, &advancedTiles_})
        for (const auto& tile : *tiles) tile->setVisible(on);
}

void LessonsScene::setLessonQuizEnabled(bool on) {
    if (on) {
        // Has to run before slideOut, since it clears the flags of the last visit; with them still
        // set, closing the intro would not be reported.
        introBox_->setLesson(currentLesson_);
        introBox_->slideOut();
    } else {
        introBox_->slideIn();
    }
    quizBox_->slideIn();
    resultBox_->OverlayBox::slideIn();
}

// --- Video --------------------------------------------------------------------------------------------

void LessonsScene::setVideoPlayerEnabled(bool on) {
    const Size win = winSize();
    // The player, the board and the quiz button are made when missing, whichever way the mode is
    // being switched. Switching off throws the player away, so the next call makes a new one,
    // while the board and the button are kept.
    if (!videoPlayer_) {
        videoPlayer_ = VideoPlayer::create();
        if (videoPlayer_) {
            videoPlayer_->setAnchorPoint({0.5f, 0.5f});
            videoPlayer_->setPosition(win.width * 0.5f, win.height * 0.52f);
            videoPlayer_->setKeepAspectRatioEnabled(true);
            videoPlayer_->addEventListener(
                [this](Node* sender, VideoPlayer::EventType event) { videoEventCallback(sender, event); });
            getFrameLayer()->addChild(videoPlayer_, 6, kVideoName);
        }
    }
    if (!chalkboard_) {
        chalkboard_ = NodeTools::frameOrEmpty("Lessons_Chalkboard.png");
        chalkboard_->setPosition(win.width * 0.5f, win.height * 0.52f);
        getFrameLayer()->addChild(chalkboard_, 5);
    }
    if (!quizButton_) {
        quizButton_ = GenericButton::create("Take the Quiz!", kColor,
                                            [this](Node* sender) { takeQuizCallback(sender); });
        if (quizButton_) {
            quizButton_->setButtonSize(Size(UITools::getScaleScreen().width * 0.65f, win.height * 0.085f));
            // Starts the quiz button just right of the back button, with a gap of 5% of that
            // button's width. For a back button centred at 150 and 200 wide, the left edge falls
            // at 260. The size must be set before this, because half the button's own width is
            // added.
            const float x = backToLessons_->getPositionX() + backToLessons_->getContentSize().width * 0.55f +
                            quizButton_->getContentSize().width * 0.5f;
            quizButton_->setPosition(x, win.height * 0.16f);
            getFrameLayer()->addChild(quizButton_, 7);
        }
    }

    if (videoPlayer_) {
        videoPlayer_->setVisible(on);
        videoPlayer_->setEnabled(on);
    }
    chalkboard_->setVisible(on);
    backToLessons_->setVisible(on);
    backToLessons_->setButtonEnabled(on);
    if (quizButton_) {
        quizButton_->setVisible(on);
        // Only the video's end lets the quiz be taken.
        quizButton_->setButtonEnabled(false);
    }

    if (!on) {
        if (videoPlayer_) {
            // Stopped before it is removed, so the film does not run on behind the next mode.
            // Clearing the member is what makes the next call build a new player.
            videoPlayer_->stop();
            videoPlayer_->removeFromParent();
            videoPlayer_.reset();
        }
        return;
    }
    // Dimmed from the start, so a lesson without a playable video never shows the quiz as ready.
    if (quizButton_)
        quizButton_->setButtonOpacity(125);
    // The result is not needed: if nothing can play, the board, the dimmed quiz button and the way
    // back stay on the screen.
    startVideo();
}

bool LessonsScene::startVideo() {
    // The player may be missing if it could not be created, and the lesson if the mode is switched
    // on before one is chosen.
    if (!videoPlayer_ || !currentLesson_)
        return false;
    const auto video = getVideoForVID(currentLesson_->video_id);
    // A refused address is as good as no video: nothing plays and the quiz stays out of reach.
    if (!video || !videoPlayer_->setFileName(video->URL))
        return false;
    const Size win = winSize();
    // The duration arrives as text; an unreadable one becomes 0.
    videoPlayer_->setDuration(static_cast<float>(std::atof(video->duration.c_str())));
    videoPlayer_->setContentSize(Size(win.width * 0.85f, win.height * 0.55f));
    const Size player = videoPlayer_->getContentSize();
    const Size board = chalkboard_->getContentSize();
    // Board and player share the same centre, so the extra size shows as an even rim. A player of
    // 800 by 600 gets a board of 856 by 672, which is 28 more at each side and 36 above and below.
    if (board.width > 0 && board.height > 0)
        chalkboard_->setScale(player.width * 1.07f / board.width,
                              (player.width * 0.09f + player.height) / board.height);
    videoPlayer_->play();
    return true;
}

void LessonsScene::videoEventCallback(Node*, VideoPlayer::EventType event) {
    if (event != VideoPlayer::EventType::COMPLETED || !quizButton_)
        return;
    // Undoes both the lock and the dimming that setVideoPlayerEnabled applied. Other player events
    // leave the button as it is.
    quizButton_->setButtonEnabled(true);
    quizButton_->setButtonOpacity(255);
}

// --- The quiz road ------------------------------------------------------------------------------------

void LessonsScene::takeQuizCallback(Node*) {
    if (!currentLesson_)
        return;
    // Ends the film before the intro appears and takes the quiz button and the back button off the
    // screen with it.
    setVideoPlayerEnabled(false);
    introBox_->setLesson(currentLesson_);
    // The questions were drawn when the lesson was opened, so only the intro needs filling here.
    introBox_->slideOut();
    quizBox_->slideIn();
    resultBox_->OverlayBox::slideIn();
}

void LessonsScene::startQuiz(Node*) {
    // The intro uses one callback for both outcomes, so the cancel has to be ruled out first.
    if (introBox_->getIsCancelled()) {
        openLessonSelector(this);
        return;
    }
    // The button has already marked the intro as started, so this closing reports no cancel. The
    // quiz follows after a delay of its own slide speed, which gives the intro time to leave.
    introBox_->slideIn();
    quizBox_->slideOutWithDelay(quizBox_->getSlideSpeed());
}

LessonResult LessonsScene::resultFor(const LessonData* lesson, int score, int questionCount) {
    LessonResult result;
    result.score = score;
    result.questionCount = questionCount;
    // Without a lesson the result still carries the two numbers, with empty texts.
    if (lesson) {
        result.titleText = lesson->category;
        // A lesson whose achievement is not in the model shows no name and no picture.
        if (auto achievement = DataManager::getInstance()->getAchievementForID(lesson->achievement_id)) {
            // Left empty when there is no achievement, which resultText takes as the sign to speak
            // of passing the lesson instead of earning something.
            result.achievementName = achievement->name;
            if (achievement->picture)
                result.achievementFile = achievement->picture->getFileName();
        }
    }
    return result;
}

void LessonsScene::endQuiz(Node*) {
    // As with the intro, a closed and a completed quiz arrive here alike; a cancelled one is
    // neither scored nor saved.
    if (quizBox_->getIsCancelled()) {
        openLessonSelector(this);
        return;
    }
    quizBox_->slideIn();
    quizBox_->scoreQuiz();
    // The result is drawn before the panel slides out, so the player never sees the last quiz's
    // figures. The count is that of the questions asked, which may be fewer than the lesson holds.
    resultBox_->setResult(resultFor(currentLesson_.get(), quizBox_->getScore(), quizBox_->getNumQuestions()),
                          true);
    resultBox_->slideOutWithDelay(resultBox_->getSlideSpeed());
}

void LessonsScene::dismissQuizResults(Node*) {
    // "Done" and the top strip may call again while the save runs; one save is enough.
    if (savePending_ || !currentLesson_)
        return;
    // Stays set until successResponse or errorResponse clears it, and until then further calls
    // return at once.
    savePending_ = true;
    // Sixteen characters hold any 32-bit int: the longest, -2147483648, needs eleven and the
    // closing null.
    char score[16], total[16];
    std::snprintf(score, sizeof score, "%d", quizBox_->getScore());
    std::snprintf(total, sizeof total, "%d", static_cast<int>(currentLesson_->quiz.size()));
    // The result is set outright: sent again after a lost answer (also at the next start, once this
    // child is chosen again), it changes nothing more, and the achievement the lost answer carried is
    // announced then.
    auto dm = DataManager::getInstance();
    const auto player = dm->getCurrentPlayer();
    dm->queueDataAction(
        DataManager::lessonResult(currentLesson_->id, score, total, player ? player->id : ""));
    scheduleCheck();
}

void LessonsScene::successResponse() {
    savePending_ = false;
    if (currentLesson_) {
        // Any difficulty other than beginner is looked for in the second row. A lesson opened
        // straight from its category may have no tile in either list, and then the loop simply
        // finds nothing.
        const auto& tiles =
            currentLesson_->difficulty == ContentNames::kBeginner ? beginnerTiles_ : advancedTiles_;
        for (const auto& tile : tiles) {
            if (tile->getLessonData() && tile->getLessonData()->id == currentLesson_->id) {
                tile->updateButton();
                // One lesson has one tile, so the search can stop at the first match.
                break;
            }
        }
    }
    for (const auto* tiles : {&upperCategoryTiles_, &lowerCategoryTiles_})
        for (const auto& tile : *tiles)
            if (tile->getCategoryData().name == selectedCategory_)
                tile->updateButton();
    // Also closes the result panel, which is still open at this point because "Done" only called
    // back.
    openLessonSelector(this);
}

void LessonsScene::errorResponse() {
    // Cleared on failure too, or no later result could be sent. The tiles are not refreshed here,
    // and the player returns to the lessons just as after a success.
    savePending_ = false;
    openLessonSelector(this);
}

// --- Lookups ------------------------------------------------------------------------------------------

std::shared_ptr<LessonData> LessonsScene::getLessonForLID(const std::string& id) const {
    return DataManager::getInstance()->getLessonForLID(id);
}

// The caller has to check for null: startVideo treats that as a lesson without a film.
std::shared_ptr<LessonVideoData> LessonsScene::getVideoForVID(const std::string& id) const {
    return DataManager::getInstance()->getLessonVideoForVID(id);
}

// Like the two lookups above, this asks the DataManager on every call; the scene keeps no copy
// that could grow stale.
std::shared_ptr<PlayerLessonData> LessonsScene::getPlayerLessonForLID(const std::string& id) const {
    return DataManager::getInstance()->getPlayerLessonForLID(id);
}
