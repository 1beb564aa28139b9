/*
 * Fills one lesson-progress record from a JSON object; the question counts stay texts, with no
 * conversion or range check here.
 */
#include "api/PlayerLessonData.h"

PlayerLessonData::PlayerLessonData(const json::Object& progress) {
    // Qualified, so construction runs exactly this reader.
    PlayerLessonData::handleLoadResponse(progress);
}

bool PlayerLessonData::handleLoadResponse(const json::Object& progress) {
    walkKeysSkippingMistyped(progress, {{"id", id},
                                        {"playerid", playerid},
                                        {"lesson_id", lesson_id},
                                        {"questions_right", questions_right},
                                        {"total_questions", total_questions},
                                        {"first_attempt", first_attempt},
                                        {"last_attempt", last_attempt}});
    return true;
}
