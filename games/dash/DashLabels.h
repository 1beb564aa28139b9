#pragma once

namespace engine {
class Label;
}

// Text helpers of the runner's stops.
class DashLabels {
  public:
    DashLabels() = delete;
    // Lowers a boxed label's font size until its text fits the box (the stand-in fonts run wider than
    // the app's own): wrapped at the box's width, or with `wrap` false on its own lines only. A text
    // that fits keeps its size, and no size goes below 0.4 of it.
    static void fitToBox(engine::Label& label, bool wrap = false);
};
