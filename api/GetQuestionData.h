#pragma once
#include <memory>
#include <string>
#include <vector>

#include "api/GenericData.h"
#include "api/QuestionData.h"

// Loads one question ("getquestion") or the whole question bank ("getquestions").
class GetQuestionData : public GenericData {
  public:
    explicit GetQuestionData(std::string questionId);

    std::string toLoadString() override;
    bool handleLoadResponse(const std::string& answer) override;
    RequestPolicy policy() const override;

    std::string questionId;
    std::shared_ptr<QuestionData> question;              // with a question id
    std::vector<std::shared_ptr<QuestionData>> results;  // without one; answer order
};
