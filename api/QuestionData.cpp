/*
 * Fills a question-bank record from a JSON object; each answer goes to the member named by its
 * key, whatever the order in the object.
 */
#include "api/QuestionData.h"

QuestionData::QuestionData(const json::Object& question) {
    // Named with its class because handleLoadResponse is virtual.
    QuestionData::handleLoadResponse(question);
}

bool QuestionData::handleLoadResponse(const json::Object& object) {
    walkKeysSkippingMistyped(object, {{"id", id},
                                      {"question", question},
                                      {"correct", correct},
                                      {"answer1", answer1},
                                      {"answer2", answer2},
                                      {"answer3", answer3},
                                      {"answer4", answer4}});
    return true;
}
