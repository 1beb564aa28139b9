/*
 * Checks json trees that are built on one thread and freed on another, by the memory
 * json::NodePool has reserved and by equality with a known tree. answerText makes the input, and
 * parse turns it into a tree inside the workers.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/json/Json.h"

namespace {

std::string answerText(int rows) {
    std::string text = R"({"status":"success","rows":[)";
    for (int i = 0; i < rows; ++i) {
        text += (i ? "," : "");
        text += R"({"id":")" + std::to_string(i) +
                R"(","amount":12.5,"note":"a note long enough for the heap","ok":true})";
    }
    return text + "]}";
}

json::Object parse(const std::string& text) {
    json::Object object;
    json::Reader::Read_i(object, std::string_view(text));
    return object;
}

}  // namespace

TEST(JsonNodePool, TreesBuiltByEndedWorkersAndFreedElsewhereDoNotGrowMemory) {
    // The data manager's pattern: each action's worker thread reads an answer and ends; the tree is
    // freed by another thread. Blocks must be reused, not piled up.
    const std::string text = answerText(2000);
    // The tree is declared outside the worker, so its nodes outlive the thread that made them and
    // are freed here when the round ends.
    auto round = [&] {
        json::Object tree;
        std::thread worker([&] { tree = parse(text); });
        worker.join();
        EXPECT_EQ(tree["rows"][1999]["id"].CastTo<json::String>().Value(), "1999");
    };
    // These rounds let the pool reach its steady size; the 40 later ones together may add at most
    // 262144 bytes.
    for (int i = 0; i < 5; ++i) round();
    const size_t settled = json::NodePool::ReservedBytes();
    for (int i = 0; i < 40; ++i) round();
    EXPECT_LE(json::NodePool::ReservedBytes(), settled + 4 * 64 * 1024);
}

TEST(JsonNodePool, ThreadsReadAndFreeConcurrently) {
    const std::string text = answerText(300);
    const json::Object expected = parse(text);
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    // Sized before the threads start, so each assigns its own slot and the vector never
    // reallocates under them.
    std::vector<json::Object> handedOver(8);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 20; ++i) {
                json::Object tree = parse(text);
                if (!(tree == expected))
                    ++mismatches;
            }
            handedOver[t] = parse(text);  // freed by the main thread after this one ends
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(mismatches.load(), 0);
    for (const auto& tree : handedOver) EXPECT_TRUE(tree == expected);
    handedOver.clear();
}
