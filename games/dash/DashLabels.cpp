#include "games/dash/DashLabels.h"

#include "engine/scene/Label.h"

void DashLabels::fitToBox(engine::Label& label, bool wrap) {
    const engine::Size box = label.getDimensions();
    if (box.width <= 0)
        return;
    float size = label.getFontSize();
    const float smallest = 0.4f * size;
    for (; size > smallest; size *= 0.95f) {
        auto probe = engine::Label::createWithTTF(label.getString(), label.getFontName(), size,
                                                  engine::Size(wrap ? box.width : 0, 0));
        const engine::Size laid = probe->getContentSize();
        // Laid-out sizes are whole pixels.
        if (laid.width <= box.width + 1 && (box.height <= 0 || laid.height <= box.height + 1))
            break;
    }
    if (size != label.getFontSize())
        label.setFontSize(size);
}
