#pragma once
#include <string>

#include "api/GenericData.h"

// One question of the service's question bank, with four answers.
class QuestionData : public GenericData {
  public:
    QuestionData() = default;
    explicit QuestionData(const json::Object& question);

    using GenericData::handleLoadResponse;
    virtual bool handleLoadResponse(const json::Object& question);

    std::string id;
    std::string question;
    std::string answer1;
    std::string answer2;
    std::string answer3;
    std::string answer4;
    std::string correct;
};
