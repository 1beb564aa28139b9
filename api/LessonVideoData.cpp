#include "api/LessonVideoData.h"

LessonVideoData::LessonVideoData(const json::Object& video) {
    LessonVideoData::handleLoadResponse(video);
}

bool LessonVideoData::handleLoadResponse(const json::Object& video) {
    walkKeysSkippingMistyped(video, {{"id", id}, {"URL", URL}, {"duration", duration}});
    return true;
}
