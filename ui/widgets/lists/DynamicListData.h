#pragma once
#include <functional>
#include <string>

class DynamicListItem;

// One row of an action list: three column texts and two image buttons with their actions, each
// action called with the row.
struct DynamicListData {
    std::string id;
    std::string firstText;  // the name filter compares this column
    std::string secondText;
    std::string thirdText;
    std::string firstButtonImage;
    std::string firstButtonPressedImage;
    std::function<void(DynamicListItem*)> firstAction;
    std::string secondButtonImage;
    std::string secondButtonPressedImage;
    std::function<void(DynamicListItem*)> secondAction;
};
