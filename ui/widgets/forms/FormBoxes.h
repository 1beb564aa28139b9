#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "engine/base/Rect.h"
#include "engine/widgets/EditBox.h"

// The edit boxes of the sign-in, account and profile forms: the native-keyboard box on "EditBoxBG.png" with
// white, centred Roboto text, and the smaller font that long texts switch to.
class FormBoxes {
  public:
    static constexpr const char* kBoxFont = "fonts/Roboto-Regular.ttf";
    static constexpr const char* kPasswordFont = "fonts/Archer-Semibold.ttf";
    static constexpr const char* kPicture = "EditBoxBG.png";
    // From this many bytes on a box's text is shown in the smaller font.
    static constexpr size_t kLongText = 19;

    // An empty box of `size`: text and placeholder in Roboto at `fontSize`, both white, centred, told
    // to `delegate`. `centre` is the picture's stretchable centre (empty: cut in thirds).
    static std::shared_ptr<engine::EditBox> create(const engine::Size& size, float fontSize,
                                                   engine::EditBoxDelegate* delegate,
                                                   const engine::Rect& centre = engine::Rect::zero());
    // The box font of a box of that height: the whole-number part of 0.4 of it.
    static float fontSizeFor(float boxHeight);
    // A text of kLongText bytes or more: Roboto at the whole-number part of 0.3 of the box's height.
    static void shrinkLongText(engine::EditBox& box);
};
