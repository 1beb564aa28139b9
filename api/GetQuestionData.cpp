#include "api/GetQuestionData.h"

#include <utility>

GetQuestionData::GetQuestionData(std::string questionId) : questionId(std::move(questionId)) {}

std::string GetQuestionData::toLoadString() {
    if (questionId.empty()) {
        return loadHead("getquestions");
    }
    std::string body = loadHead("getquestion");
    addKey(body, "questionid", questionId);
    return body;
}

bool GetQuestionData::handleLoadResponse(const std::string& answer) {
    question.reset();
    return checkAnswer(answer, Retry::Load, [this](const json::Object& root) {
        if (!questionId.empty()) {
            question = std::make_shared<QuestionData>(objectOf(root, "question"));
            return;
        }
        for (const json::UnknownElement& element : arrayOf(root, "data")) {
            results.push_back(std::make_shared<QuestionData>(objectOf(element)));
        }
    });
}

RequestPolicy GetQuestionData::policy() const {
    return RequestPolicy::standard().noBodyHook();
}
