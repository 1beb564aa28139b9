#include "api/GetLessonsData.h"

GetLessonsData::GetLessonsData() {
    policy.bodyToHook = false;
    policy.answerToHook = false;
}

std::string GetLessonsData::toLoadString() { return loadHead("getlessons"); }

bool GetLessonsData::handleLoadResponse(const std::string& answer) {
    return checkAnswer(answer, [this](const json::Object& root) {
        for (const json::UnknownElement& element : arrayOrEmpty(root, "lessons")) {
            results.push_back(std::make_shared<LessonData>(element.CastTo<json::Object>()));
        }
    });
}
