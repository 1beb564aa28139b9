#pragma once
#include <string>

#include "api/GenericData.h"

// One lesson video.
class LessonVideoData : public GenericData {
  public:
    LessonVideoData() = default;
    explicit LessonVideoData(const json::Object& video);

    using GenericData::handleLoadResponse;
    virtual bool handleLoadResponse(const json::Object& video);

    std::string id;
    std::string duration;
    std::string URL;
};
