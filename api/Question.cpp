#include "api/Question.h"

#include <utility>

Question::Question(Question&& other) noexcept {
    *this = std::move(other);
}

Question& Question::operator=(Question&& other) noexcept {
    if (this == &other) {
        return *this;
    }
    // Moved-from strings are only "valid but unspecified"; the quiz panel relies on them being empty.
    number = std::exchange(other.number, {});
    question = std::exchange(other.question, {});
    correct = std::exchange(other.correct, {});
    wrong = std::exchange(other.wrong, {});
    return *this;
}
