/*
 * Feeds made-up frames to the desktop host's ScreenWatch and compares every line it returns,
 * together with the frame it came on. Cases are put together from runs of equal frames with repeat
 * and operator+, then played by watch through a fresh ScreenWatch, so no count carries over.
 * Expected frame numbers are written in terms of kSettledFrames and follow it if it changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

// The desktop host's screen log is part of the host program, not of a library; the test builds it in.
#include "host/desktop/ScreenWatch.cpp"

namespace {

// The scene number is an index into the four element array in watch, so it must stay from 0 to 3.
struct Frame {
    int scene;  // 0: no scene
    bool switching;
    bool busy;
};

// Feeds the frames and returns every line told, with the frame it came on.
std::vector<std::string> watch(const std::vector<Frame>& frames) {
    // Only the addresses matter: one number gives the same pointer on every frame, as a scene that
    // stays up would. The elements are never read.
    static int scenes[4];
    ScreenWatch w;
    std::vector<std::string> told;
    for (size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        const std::string line =
            w.frame(f.scene ? &scenes[f.scene] : nullptr, f.switching, f.busy, "S" + std::to_string(f.scene));
        if (!line.empty())
            told.push_back(std::to_string(i) + " " + line);
    }
    return told;
}

// The count must not be negative, as the cast to size_t would make it huge; the n - 1 below
// therefore needs kSettledFrames to be at least 1.
std::vector<Frame> repeat(Frame f, int n) {
    return std::vector<Frame>(size_t(n), f);
}

std::vector<Frame> operator+(std::vector<Frame> a, const std::vector<Frame>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

TEST(ScreenWatch, TellsEachScreenOnceItHasSettled) {
    constexpr int n = ScreenWatch::kSettledFrames;
    // Frames count from 0, so the n-th quiet frame has the index n - 1.
    const std::string last = std::to_string(n - 1);
    struct Case {
        const char* what;
        std::vector<Frame> frames;
        std::vector<std::string> told;
    };
    // Were n 10, a quiet screen would be told on frame 9. After 20 busy frames it comes on 29;
    // with one busy frame after 9 quiet ones, on 19. In the switching case scene 2 takes frames 10
    // and 11, so S3 settles on 21. A screen left after 9 frames is never told and the next comes
    // on 18.
    const std::vector<Case> cases = {
        {"a quiet screen, after its settling frames and only once",
         repeat({1, false, false}, 3 * n),
         {last + " Screen: S1"}},
        {"nothing running tells nothing", repeat({0, false, false}, 2 * n), {}},
        {"not while the data manager works",
         repeat({1, false, true}, 2 * n) + repeat({1, false, false}, n),
         {std::to_string(3 * n - 1) + " Screen: S1"}},
        {"a busy frame starts the count again",
         repeat({1, false, false}, n - 1) + repeat({1, false, true}, 1) + repeat({1, false, false}, n),
         {std::to_string(2 * n - 1) + " Screen: S1"}},
        {"not during a switch", repeat({2, true, false}, 2 * n), {}},
        {"each new screen in turn",
         repeat({1, false, false}, n) + repeat({2, true, false}, 2) + repeat({3, false, false}, n),
         {last + " Screen: S1", std::to_string(2 * n + 1) + " Screen: S3"}},
        {"a screen left before it settled is not told",
         repeat({1, false, false}, n - 1) + repeat({2, false, false}, n),
         {std::to_string(2 * n - 2) + " Screen: S2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(watch(c.frames), c.told);
    }
}
