#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

class QuestionData;

// Draws the toll stop's money questions from the data manager's question bank. The entries of a
// question are always five: the question text (with "bank" said as "Financial Institution" in
// credit-union branding), the correct answer, then the other three answers in record order, "none"
// standing for an empty one. Engine thread only.
class QuestionGenerator : public engine::Node {
  public:
    static constexpr const char* kNone = "none";
    static constexpr const char* kCreditUnionWord = "Financial Institution";

    static std::shared_ptr<QuestionGenerator> create();
    bool init() override;

    // The next usable question's entries. A record whose "correct" is not 1 to 4 is skipped and
    // another drawn, at most once per loaded question; empty when no usable question is loaded.
    std::vector<std::string> getQuestion();

    // The entries of one record; empty when its "correct" names no answer.
    static std::vector<std::string> entriesOf(const QuestionData& question, bool creditUnion);
    // The whole words "bank" and "Bank" (between spaces, ".", ",", "?", "!" or the ends) replaced.
    static std::string rewriteForCreditUnion(const std::string& text);

    // The question as shown: its text, then the answers in the drawn order without "none", and the
    // 0-based row of the correct answer among them (-1 when it was not shown).
    struct Shown {
        std::vector<std::string> texts;
        int correctIndex = -1;
    };
    using Draw = std::function<int(int low, int high)>;
    // Four draws from the pool of answers (correct one first), each removing the entry drawn.
    static Shown shuffle(const std::vector<std::string>& entries, const Draw& draw);
};
