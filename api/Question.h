#pragma once
#include <string>
#include <vector>

// One quiz question of a lesson. A plain value: copies are deep.
class Question {
  public:
    Question() = default;
    Question(const Question&) = default;
    Question& operator=(const Question&) = default;
    Question(Question&& other) noexcept;
    // Takes over the other question's texts and wrong answers and leaves it empty.
    Question& operator=(Question&& other) noexcept;

    std::string number;  // zero-based position in its quiz, "%d"
    std::string question;
    std::string correct;
    std::vector<std::string> wrong;  // in the order given
};
