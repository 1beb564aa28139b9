#include "ui/widgets/link/ALAnswerBoxes.h"

#include "core/UITools.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TextEntry.h"
#include "ui/widgets/link/ALNode.h"

using namespace engine;

std::shared_ptr<ScrollView> ALAnswerBoxes::addScrollView(ALNode& panel, const Size& visible,
                                                         float contentHeight,
                                                         std::shared_ptr<Node>& content) {
    auto view = UITools::getStandardSVConfig(visible, Size(visible.width, contentHeight));
    view->setAnchorPoint({0, 0});
    view->setPosition(0, 0);
    ALNode* owner = &panel;
    view->addEventListener(
        [owner](Node* sender, ScrollView::EventType type) { owner->scrollViewListener(sender, type); });
    panel.addChild(view);
    content = Node::create();
    content->setContentSize(Size(visible.width, contentHeight));
    content->setPosition(0, 0);
    view->addChild(content);
    return view;
}

std::shared_ptr<EditBox> ALAnswerBoxes::make(ALNode& panel, const std::string& guid) {
    auto box = UITools::getStandardEBConifg(panel.getEBSize(), panel.getEBBackground(), panel.getFontSize());
    if (!box)
        return nullptr;
    box->setDelegate(&panel);
    box->setInputFlag(EditBox::InputFlag::PASSWORD);
    box->setPlaceHolder("Answer");
    box->setName(guid);
    return box;
}

const std::string& ALAnswerBoxes::boxText(const EditBox& box) {
    return box.getText();
}

const std::string& ALAnswerBoxes::boxName(const EditBox& box) {
    return box.getName();
}

void ALAnswerBoxes::wipeText(std::string& text) {
    TextEntry::wipeString(text);
}

void ALAnswerBoxes::wipeBoxes(const std::vector<std::shared_ptr<EditBox>>& boxes) {
    for (const auto& box : boxes) box->wipeText();
}
