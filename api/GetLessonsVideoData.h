#pragma once
#include <memory>
#include <vector>

#include "api/GenericData.h"
#include "api/LessonVideoData.h"

// Loads the lesson videos ("getvideos").
class GetLessonsVideoData : public GenericData {
  public:
    GetLessonsVideoData() = default;

    std::string toLoadString() override;
    bool handleLoadResponse(const std::string& answer) override;
    RequestPolicy policy() const override;

    std::vector<std::shared_ptr<LessonVideoData>> results;  // answer order

  protected:
    // The answer is not shown, but a JSON error still is.
    void reportJsonError(const std::string& text) override;
};
