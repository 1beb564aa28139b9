#include "api/GetLessonsVideoData.h"

GetLessonsVideoData::GetLessonsVideoData() {
    policy.bodyToHook = false;
    policy.answerToHook = false;
}

std::string GetLessonsVideoData::toLoadString() { return loadHead("getvideos"); }

bool GetLessonsVideoData::handleLoadResponse(const std::string& answer) {
    return checkAnswer(answer, [this](const json::Object& root) {
        for (const json::UnknownElement& element : arrayOrEmpty(root, "videos")) {
            results.push_back(std::make_shared<LessonVideoData>(element.CastTo<json::Object>()));
        }
    });
}
