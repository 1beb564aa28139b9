/*
 * Loads lessons into results in answer order, keeping both the body and the answer from the debug
 * hook.
 */
#include "api/GetLessonsData.h"

#include "api/ShellState.h"

std::string GetLessonsData::toLoadString() {
    return loadHead("getlessons");
}

bool GetLessonsData::handleLoadResponse(const std::string& answer) {
    return checkAnswer(answer, Retry::Load, [this](const json::Object& root) {
        for (const json::UnknownElement& element : arrayOf(root, "lessons")) {
            results.push_back(std::make_shared<LessonData>(element.CastTo<json::Object>()));
        }
    });
}

RequestPolicy GetLessonsData::policy() const {
    return RequestPolicy::standard().noBodyHook().noAnswerHook();
}

// With the answer hook off, the base would not pass a JSON error to the debug hook, so it is shown
// through ShellState instead.
void GetLessonsData::reportJsonError(const std::string& text) {
    ShellState::showString(text);
}
