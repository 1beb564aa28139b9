#pragma once
#include <memory>
#include <vector>

#include "api/GenericData.h"
#include "api/LessonData.h"

// Loads the lesson catalogue ("getlessons").
class GetLessonsData : public GenericData {
  public:
    GetLessonsData() = default;

    std::string toLoadString() override;
    bool handleLoadResponse(const std::string& answer) override;
    RequestPolicy policy() const override;

    // Answer order. A lesson without a usable quiz fails the whole answer.
    std::vector<std::shared_ptr<LessonData>> results;

  protected:
    // The answer is not shown, but a JSON error still is.
    void reportJsonError(const std::string& text) override;
};
