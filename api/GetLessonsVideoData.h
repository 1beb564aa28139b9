#pragma once
#include <memory>
#include <vector>

#include "api/GenericData.h"
#include "api/LessonVideoData.h"

// Loads the lesson videos ("getvideos").
class GetLessonsVideoData : public GenericData {
public:
    GetLessonsVideoData();

    std::string toLoadString() override;
    bool handleLoadResponse(const std::string& answer) override;

    std::vector<std::shared_ptr<LessonVideoData>> results;  // answer order
};
