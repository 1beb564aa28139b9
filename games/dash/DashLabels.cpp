#include "games/dash/DashLabels.h"

#include "engine/scene/Label.h"

void DashLabels::fitToBox(engine::Label& label, bool wrap) {
    const engine::Size box = label.getDimensions();
    if (box.width <= 0)
        return;
    engine::Label::FontFit fit;
    fit.box = box;
    fit.wrapWidth = wrap ? box.width : 0.f;
    // The last pass may end a step below 0.4 of the size, never two.
    fit.minFontSize = 0.4f * label.getFontSize() * fit.step;
    // Laid-out sizes are whole pixels.
    fit.slack = 1.f;
    label.shrinkFontToFit(fit);
}
