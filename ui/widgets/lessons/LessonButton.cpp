#include "ui/widgets/lessons/LessonButton.h"

#include <cstdio>
#include <cstdlib>

#include "api/LessonData.h"
#include "api/LessonVideoData.h"
#include "api/PlayerLessonData.h"
#include "core/GlobalConfigs.h"
#include "core/NodeTools.h"
#include "data/DataManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace engine;

std::shared_ptr<LessonButton> LessonButton::create(const std::shared_ptr<LessonData>& lesson,
                                                   const Size& size, Callback callback) {
    auto tile = createNode<LessonButton>(lesson, size, std::move(callback));
    if (tile)
        tile->addEvents();
    return tile;
}

bool LessonButton::init(const std::shared_ptr<LessonData>& lesson, const Size& size, Callback callback) {
    if (!lesson || !initTile(size, [this, callback = std::move(callback)] {
            if (callback)
                callback(this);
        }))
        return false;
    lesson_ = lesson;
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    const float w = size.width, h = size.height;
    const float s = h * 0.12f;
    const std::string key = categoryKey(lesson_->category);

    border_ = NodeTools::frameOrEmpty("Lessons_Button_Border.png");
    NodeTools::scaleToWidth(*border_, w);
    addChild(border_, 2);

    background_ = NodeTools::frameOrEmpty("Lessons_Button_Background.png");
    background_->setScale(border_->getScaleX(), border_->getScaleY());
    background_->setColor(lesson_->lessonColor);
    addChild(background_, 0);

    icon_ = NodeTools::frameOrEmpty("Lessons_" + key + "_Icon.png");
    icon_->setScale(border_->getScaleX(), border_->getScaleY());
    addChild(icon_, 1);

    makeCheckMark(*border_, s * 1.5f, 0.85f, 3);

    nameLabel_ = Label::createWithTTF(lesson_->name, "Archer-Bold-Pro.otf", s);
    if (!nameLabel_)
        return false;
    nameLabel_->setTextColor(Color4B::white());
    nameLabel_->setPosition(0, w * 0.5f + s * 0.55f);
    addChild(nameLabel_, 3);

    countLabel_ = Label::createWithTTF("", "Archer-Book-Pro.otf", h * 0.1f);
    if (!countLabel_)
        return false;
    countLabel_->setTextColor(Color4B::white());
    countLabel_->setPosition(0, -w * 0.5f - s * 0.55f);
    addChild(countLabel_, 3);

    updateButton();
    return true;
}

std::string LessonButton::countText() const {
    auto dm = DataManager::getInstance();
    if (auto result = dm->getPlayerLessonForLID(lesson_->id)) {
        char max[16];
        std::snprintf(max, sizeof max, "%d", GlobalConfigs::MAX_LESSON_QUESTIONS);
        return result->questions_right + "/" + max + " Correct";
    }
    // Without a result the video's length stands in; a lesson whose video is unknown has neither.
    auto video = dm->getLessonVideoForVID(lesson_->video_id);
    if (!video)
        return "";
    char minutes[32];
    std::snprintf(minutes, sizeof minutes, "%.1f", std::atof(video->duration.c_str()) / 60.0);
    return std::string(minutes) + " minutes";
}

void LessonButton::updateButton() {
    countLabel_->setString(countText());
    auto result = DataManager::getInstance()->getPlayerLessonForLID(lesson_->id);
    if (!result)
        checkMark_->setVisible(false);
    else if (isCompleted(*result))
        checkMark_->setVisible(true);
}
