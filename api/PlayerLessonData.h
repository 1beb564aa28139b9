/*
 * Holds lesson progress as texts, filled from a JSON object on construction or by a later load
 * call.
 */
#pragma once
#include <string>

#include "api/GenericData.h"

// One player's progress in one lesson.
class PlayerLessonData : public GenericData {
  public:
    PlayerLessonData() = default;
    explicit PlayerLessonData(const json::Object& progress);

    using GenericData::handleLoadResponse;
    virtual bool handleLoadResponse(const json::Object& progress);

    std::string id;
    std::string playerid;
    std::string lesson_id;
    // Convert before comparing with total_questions: as texts, "9" sorts after "10".
    std::string questions_right;
    std::string total_questions;
    std::string first_attempt;
    std::string last_attempt;
};
