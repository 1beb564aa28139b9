#include "api/GetLessonsVideoData.h"

#include "api/ShellState.h"

std::string GetLessonsVideoData::toLoadString() {
    return loadHead("getvideos");
}

bool GetLessonsVideoData::handleLoadResponse(const std::string& answer) {
    return checkAnswer(answer, Retry::Load, [this](const json::Object& root) {
        for (const json::UnknownElement& element : arrayOf(root, "videos")) {
            results.push_back(std::make_shared<LessonVideoData>(element.CastTo<json::Object>()));
        }
    });
}

RequestPolicy GetLessonsVideoData::policy() const {
    return RequestPolicy::standard().noBodyHook().noAnswerHook();
}

void GetLessonsVideoData::reportJsonError(const std::string& text) {
    ShellState::showString(text);
}
