/*
 * Draws a loaded question and flattens it into a list: question text, right answer, then the wrong
 * ones. shuffle relies on that order, taking the second entry as the right answer before it mixes
 * the rest. An empty list means no usable question, and shuffle turns it into an empty result.
 */
#include "games/dash/QuestionGenerator.h"

#include "api/GenericData.h"
#include "api/QuestionData.h"
#include "data/DataManager.h"
#include "engine/base/Log.h"
#include "shell/SceneManager.h"

std::shared_ptr<QuestionGenerator> QuestionGenerator::create() {
    return engine::createNode<QuestionGenerator>();
}

bool QuestionGenerator::init() {
    return Node::init();
}

std::vector<std::string> QuestionGenerator::getQuestion() {
    auto manager = DataManager::getInstance();
    if (!manager)
        return {};
    const bool creditUnion = SceneManager::getIsCreditUnion();
    const size_t loaded = manager->getQuestionCount();
    // Capping the draws at the number loaded ends the search even when no question is usable.
    for (size_t attempt = 0; attempt < loaded; ++attempt) {
        auto question = manager->getRandomQuestion();
        if (!question)
            break;
        auto entries = entriesOf(*question, creditUnion);
        if (!entries.empty())
            return entries;
        engine::log("QuestionGenerator: question %s names no answer (correct \"%s\"); drawing another",
                    question->id.c_str(), question->correct.c_str());
    }
    engine::log("QuestionGenerator: no usable question is loaded");
    return {};
}

std::vector<std::string> QuestionGenerator::entriesOf(const QuestionData& question, bool creditUnion) {
    const int k = GenericData::leadingInt(question.correct);
    // The stored number counts from 1; anything outside the four answers makes the question
    // unusable.
    if (k < 1 || k > 4)
        return {};
    std::vector<std::string> answers = {question.answer1, question.answer2, question.answer3,
                                        question.answer4};
    std::vector<std::string> entries = {creditUnion ? rewriteForCreditUnion(question.question)
                                                    : question.question};
    // For correct "3" the list becomes question, answer3, answer1, answer2, answer4.
    entries.push_back(answers[k - 1]);
    answers.erase(answers.begin() + (k - 1));
    // A blank wrong answer holds its place as kNone, so a usable question gives five entries;
    // shuffle drops these later.
    for (const auto& answer : answers) entries.push_back(answer.empty() ? kNone : answer);
    return entries;
}

std::string QuestionGenerator::rewriteForCreditUnion(const std::string& text) {
    auto delimiter = [](char c) { return c == ' ' || c == '.' || c == ',' || c == '?' || c == '!'; };
    std::string out, word;
    auto flush = [&] {
        // Whole words only: "bank?" is replaced and keeps its question mark, while "banks" and
        // "BANK" stay. Two delimiters in a row flush an empty word, which adds nothing.
        out += (word == "bank" || word == "Bank") ? kCreditUnionWord : word;
        word.clear();
    };
    for (char c : text) {
        if (delimiter(c)) {
            flush();
            out += c;
        } else {
            word += c;
        }
    }
    // The last word may have no delimiter after it to flush it.
    flush();
    return out;
}

QuestionGenerator::Shown QuestionGenerator::shuffle(const std::vector<std::string>& entries,
                                                    const Draw& draw) {
    Shown shown;
    if (entries.empty())
        return shown;
    shown.texts.push_back(entries[0]);
    std::vector<std::string> pool(entries.begin() + 1, entries.end());
    const std::string correct = pool.empty() ? std::string() : pool.front();
    // Fixed beforehand because the pool shrinks with each draw.
    const size_t draws = pool.size();
    for (size_t i = 0; i < draws; ++i) {
        int index = draw(0, static_cast<int>(pool.size()) - 1);
        // A draw outside the pool falls back to its first entry, which exists because there are
        // only as many draws as entries.
        if (index < 0 || index >= static_cast<int>(pool.size()))
            index = 0;
        const std::string entry = pool[index];
        pool.erase(pool.begin() + index);
        if (entry == kNone)
            continue;
        shown.texts.push_back(entry);
        // The index counts answers from 0, so 2 comes off: one for the question, one for the entry
        // just added. Question, wrong, right gives 3 - 2 = 1. If two answers share the right text,
        // the first shown counts.
        if (shown.correctIndex < 0 && entry == correct)
            shown.correctIndex = static_cast<int>(shown.texts.size()) - 2;
    }
    return shown;
}
