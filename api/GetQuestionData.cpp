#include "api/GetQuestionData.h"

#include <utility>

GetQuestionData::GetQuestionData(std::string questionId) : questionId(std::move(questionId)) {
    policy.bodyToHook = false;
}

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
    return checkAnswer(answer, [this](const json::Object& root) {
        if (!questionId.empty()) {
            question = std::make_shared<QuestionData>(memberObjectOrEmpty(root, "question"));
            return;
        }
        for (const json::UnknownElement& element : arrayOrEmpty(root, "data")) {
            results.push_back(std::make_shared<QuestionData>(objectOrEmpty(element)));
        }
    });
}
