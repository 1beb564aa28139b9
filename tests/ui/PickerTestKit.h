#pragma once
// Helpers shared by the picker tests: drags over a column with frames between, and what a column
// shows on its bar.
#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/widgets/ScrollView.h"
#include "support/FrameDriver.h"
#include "support/TouchInjector.h"
#include "ui/widgets/pickers/PickerColumn.h"

namespace pickerkit {

// A finger put on the column's centre, moved `dy` points up (negative: down) in `steps` moves one
// frame apart, and lifted.
inline void dragColumn(testkit::TouchInjector& touch, testkit::FrameDriver& driver,
                       const engine::ScrollView& column, float dy, int steps = 4) {
    const engine::Vec2 from = testkit::TouchInjector::centreOf(column);
    touch.begin(from);
    touch.drag(from + engine::Vec2(0, dy), steps, &driver);
    touch.end();
}

inline std::vector<engine::Label*> rows(const engine::ScrollView& column) {
    std::vector<engine::Label*> out;
    for (const auto& child : column.getInnerContainer()->getChildren())
        if (auto* row = dynamic_cast<engine::Label*>(child.get()))
            out.push_back(row);
    return out;
}

inline std::vector<int> opacities(const engine::ScrollView& column) {
    std::vector<int> out;
    for (auto* row : rows(column)) out.push_back(row->getOpacity());
    return out;
}

// The row whose centre lies on the picker's centre line (within a hundredth of a point), or "".
inline std::string centredRow(const engine::Node& picker, const engine::ScrollView& column) {
    const float centre = picker.convertToWorldSpace({0, picker.getContentSize().height / 2}).y;
    for (auto* row : rows(column)) {
        const float y = row->getParent()->convertToWorldSpace(row->getPosition()).y;
        if (std::abs(y - centre) < 0.01f)
            return row->getString();
    }
    return "";
}

inline bool moving(const engine::ScrollView& column) {
    return column.getInnerContainer()->getActionByTag(PickerColumn::kMoveTag) != nullptr;
}

}  // namespace pickerkit
