#include "api/LessonData.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/json/Reader.h"
#include "engine/base/Log.h"

LessonData::LessonData(const json::Object& lesson) {
    LessonData::handleLoadResponse(lesson);
}

bool LessonData::handleLoadResponse(const json::Object& lesson) {
    std::string color;
    walkKeysSkippingMistyped(lesson, {{"id", id},
                                      {"video_id", video_id},
                                      {"achievement_id", achievement_id},
                                      {"name", name},
                                      {"category", category},
                                      {"difficulty", difficulty},
                                      {"quiz_prompt", quiz_prompt},
                                      {"lesson_color", color}});
    if (!color.empty()) {
        readColor(color);
    }
    readQuiz(lesson);
    return !quiz.empty();
}

void LessonData::readColor(const std::string& text) {
    const std::vector<std::string> pieces = splitOnCommas(text);
    if (pieces.size() != 3) {
        engine::log("lessonColorVec size is wrong %lu", static_cast<unsigned long>(pieces.size()));
        return;
    }
    auto channel = [](const std::string& piece) {
        // Whole part of the decimal number, kept inside the 8-bit range.
        const double value = std::trunc(std::strtod(piece.c_str(), nullptr));
        return static_cast<uint8_t>(std::clamp(std::isnan(value) ? 0.0 : value, 0.0, 255.0));
    };
    lessonColor = engine::Color3B(channel(pieces[0]), channel(pieces[1]), channel(pieces[2]));
}

void LessonData::readQuiz(const json::Object& lesson) {
    // The quiz travels as a text holding a JSON array; each failure here throws json::Exception.
    json::Array questions;
    json::Reader::Read_i(questions, lesson["quiz"].CastTo<json::String>().Value());
    int position = 0;
    for (const json::UnknownElement& element : questions) {
        const json::Object& entry = objectOf(element);
        Question question;
        question.number = std::to_string(position++);
        walkKeysSkippingMistyped(entry, {{"question", question.question}, {"correct", question.correct}});
        for (const json::UnknownElement& answer : arrayOf(entry, "wrong")) {
            question.wrong.push_back(textOf(answer));
        }
        quiz.push_back(std::move(question));
    }
}
