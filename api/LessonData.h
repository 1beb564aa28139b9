#pragma once
#include <string>
#include <vector>

#include "api/GenericData.h"
#include "api/Question.h"
#include "engine/base/Color.h"

// One lesson: its video, its colour and its quiz.
class LessonData : public GenericData {
  public:
    LessonData() = default;
    // Throws json::Exception when the lesson carries no readable quiz ("quiz" missing, not a text,
    // or not a JSON array), so no half-built lesson is ever made.
    explicit LessonData(const json::Object& lesson);

    using GenericData::handleLoadResponse;
    // True when the quiz holds at least one question.
    virtual bool handleLoadResponse(const json::Object& lesson);

    std::string id;
    std::string video_id;
    std::string achievement_id;
    std::string name;
    std::string category;
    std::string difficulty;
    engine::Color3B lessonColor = engine::Color3B::white();
    std::string quiz_prompt;
    std::vector<Question> quiz;

  private:
    void readColor(const std::string& text);
    void readQuiz(const json::Object& lesson);
};
