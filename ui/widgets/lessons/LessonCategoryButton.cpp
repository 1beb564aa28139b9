#include "ui/widgets/lessons/LessonCategoryButton.h"

#include <cstdio>
#include <cstdlib>

#include "api/PlayerLessonData.h"
#include "core/NodeTools.h"
#include "data/DataManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace engine;

std::shared_ptr<LessonCategoryButton> LessonCategoryButton::create(const CategoryData& category,
                                                                   const Size& size, Callback callback) {
    auto tile = createNode<LessonCategoryButton>(category, size, std::move(callback));
    if (tile)
        tile->addEvents();
    return tile;
}

CategoryData LessonCategoryButton::categoryDataFor(const std::string& name) {
    auto dm = DataManager::getInstance();
    const auto lessons = dm->getAllLessonsForCategory(name);
    const auto results = dm->getAllPlayerLessonsForCategory(name);
    CategoryData data;
    data.name = name;
    char text[32];
    std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(lessons.size()));
    data.lessonCount = text;
    int passed = 0;
    for (const auto& result : results)
        if (result && isCompleted(*result))
            ++passed;
    if (passed > 0) {
        std::snprintf(text, sizeof text, "%d", passed);
        data.completed = text;
    }
    return data;
}

bool LessonCategoryButton::init(const CategoryData& category, const Size& size, Callback callback) {
    if (!initTile(size, [this, callback = std::move(callback)] {
            if (callback)
                callback(this);
        }))
        return false;
    category_ = category;
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    const float h = size.height;
    const float e = h * 0.11f, f = h * 0.095f;
    const std::string key = categoryKey(category_.name);

    // The picture takes the height the two labels and two 1 % margins leave.
    picture_ = NodeTools::frameOrEmpty("Lessons_" + key + "_Button.png");
    NodeTools::scaleToWidth(*picture_, h - e - f - 2 * 0.01f * h);
    addChild(picture_, 0);

    makeCheckMark(*picture_, e * 1.5f, 0.83f, 1);

    nameLabel_ = Label::createWithTTF(category_.name, "Archer-Bold-Pro.otf", e);
    if (!nameLabel_)
        return false;
    nameLabel_->setTextColor(Color4B::white());
    nameLabel_->enableShadow(Color4B(88, 89, 91, 225), Size(1, -1), 1);
    nameLabel_->setPosition(0, h * 0.5f - e * 0.5f);
    addChild(nameLabel_, 1);

    std::string count;
    if (!category_.completed.empty())
        count = category_.completed + "/" + category_.lessonCount + " Completed";
    else
        count =
            category_.lessonCount + (std::atoi(category_.lessonCount.c_str()) == 1 ? " Lesson" : " Lessons");
    // No lessons (or a count that is no number) outweighs everything else.
    if (std::atoi(category_.lessonCount.c_str()) == 0)
        count = "Coming Soon!";
    if (category_.completed == category_.lessonCount)
        checkMark_->setVisible(true);

    countLabel_ = Label::createWithTTF(count, "Archer-Book-Pro.otf", f);
    if (!countLabel_)
        return false;
    countLabel_->setTextColor(Color4B::white());
    countLabel_->enableOutline(Color4B(88, 89, 91, 255), 1);
    countLabel_->setPosition(0, f * 0.5f - h * 0.5f);
    addChild(countLabel_, 1);
    return true;
}

void LessonCategoryButton::updateButton() {
    category_ = categoryDataFor(category_.name);
    // The refresh always writes the plural and never "Coming Soon!".
    const std::string count = category_.completed.empty()
                                  ? category_.lessonCount + " Lessons"
                                  : category_.completed + "/" + category_.lessonCount + " Completed";
    countLabel_->setString(count);
    if (category_.completed == category_.lessonCount)
        checkMark_->setVisible(true);
}
