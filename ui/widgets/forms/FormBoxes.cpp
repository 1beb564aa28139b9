/*
 * Builds the forms' shared edit box and picks its font sizes: a box 95 high gets 38 from
 * fontSizeFor and 28 once its text is long.
 */
#include "ui/widgets/forms/FormBoxes.h"

#include <cmath>

#include "engine/scene/NineSlice.h"

using namespace engine;

std::shared_ptr<EditBox> FormBoxes::create(const Size& size, float fontSize, EditBoxDelegate* delegate,
                                           const Rect& centre) {
    auto box = EditBox::create(size, NineSlice::create(kPicture, Rect(0, 0, 466, 105), centre));
    if (!box)
        return nullptr;
    box->setFont(kBoxFont, fontSize);
    box->setPlaceholderFont(kBoxFont, fontSize);
    box->setFontColor(Color3B::white());
    box->setPlaceholderFontColor(Color3B::white());
    box->setTextHorizontalAlignment(TextHAlignment::CENTER);
    box->setDelegate(delegate);
    box->setText("");
    return box;
}

float FormBoxes::fontSizeFor(float boxHeight) {
    return std::floor(0.4f * boxHeight);
}

// This only shrinks: a text that gets shorter again does not bring the larger font back.
void FormBoxes::shrinkLongText(EditBox& box) {
    if (box.getText().size() >= kLongText)
        box.setFont(kBoxFont, std::floor(0.3f * box.getContentSize().height));
}
