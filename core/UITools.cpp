#include "core/UITools.h"

#include <algorithm>

#include "engine/scene/Director.h"

const std::string UITools::checkTag = "grn_chk_mark";
const std::string UITools::boxhighlightTag = "box_light_high";
const std::string UITools::alertTag = "uit_alert_tag";

namespace {
engine::Size window() { return engine::Director::getInstance()->getWinSize(); }
}  // namespace

bool UITools::getIsTall() {
    engine::Size w = window();
    return w.height > 0.f && w.width / w.height < 0.55f;
}

engine::Size UITools::getScaleScreen() {
    engine::Size w = window();
    if (getIsTall()) return {w.width, w.width * 1.7777778f};
    return {std::min(0.5625f * w.height, w.width), w.height};
}

float UITools::getTopBarHeight() { return (getIsTall() ? 0.12f : 0.0825f) * window().height; }

float UITools::getRegularBarHeight() { return 0.0825f * window().height; }

float UITools::getTopOfScreen() {
    float h = window().height;
    return h - getTopBarHeight() + 0.0825f * h;
}
