#pragma once
// The window the frame benchmarks draw into: 540x960, or COINWICK_BENCH_SIZE="WxH" (1080x1920 for a
// full-HD phone).
#include <cstdio>
#include <cstdlib>

namespace bench {

struct StageSize {
    int width = 540, height = 960;
};

inline StageSize stageSizeFromEnvironment() {
    StageSize s;
    if (const char* v = std::getenv("COINWICK_BENCH_SIZE")) {
        int w = 0, h = 0;
        if (std::sscanf(v, "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 4096 && h <= 4096)
            s = {w, h};
    }
    return s;
}

inline const int kStageW = stageSizeFromEnvironment().width;
inline const int kStageH = stageSizeFromEnvironment().height;

}  // namespace bench
