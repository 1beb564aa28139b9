/*
 * Computes the common layout measures and builds the widgets that the parent's chore screens
 * share. It keeps no state: the callers pass in the layer, and a finished widget is added to it.
 * When a widget cannot be created, the method returns early and adds nothing further.
 */
#include "screens/chores/ParentChoresKit.h"

#include "core/UITools.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "shell/frame/TopAndBotBars.h"
#include "ui/widgets/buttons/ColorLabeledButton.h"
#include "ui/widgets/buttons/LabeledButton.h"
#include "ui/widgets/lists/ListTools.h"

using namespace engine;

ParentChoresKit::FrameMeasures ParentChoresKit::measure(const TopAndBotBars& bars) {
    FrameMeasures m;
    const Size win = Director::getInstance()->getWinSize();
    const Size box = UITools::getScaleScreen();
    m.W = win.width;
    m.H = win.height;
    m.bw = box.width;
    m.bh = box.height;
    m.top = bars.getTopBound();
    m.bot = bars.getBotBound();
    m.scape = bars.getTopOfScape();
    // S is the distance from the bottom bar's bound up to the top of the scape, and Q reaches from
    // the same bound to the top bar. With bot 100, scape 300 and top 900, S is 200 and Q is 800
    // high.
    m.S = m.scape - m.bot;
    m.Q = Size(m.bw, m.top - m.bot);
    return m;
}

std::vector<std::string> ParentChoresKit::iconsFor(const std::string& timeOfDay) {
    if (timeOfDay.empty())
        return {};
    if (timeOfDay == "ANY")
        return {"ChoresAMButtonActive.png", "ChoresPMButtonActive.png"};
    // The value is pasted into the file name unchecked: "AM" gives "ChoresAMButtonActive.png". Any
    // new value therefore needs a picture of that name.
    return {"Chores" + timeOfDay + "ButtonActive.png"};
}

std::shared_ptr<LabeledButton> ParentChoresKit::addBottomButton(
    Node& layer, const ButtonLayout& layout, std::function<void(LabeledButton*)> callback) {
    // Only the chosen branch of the conditional is evaluated, so the callback is moved once
    // although it is written twice.
    auto button = layout.frames ? LabeledButton::createWithSpriteFrame(layout.label, layout.normal,
                                                                       layout.selected, std::move(callback))
                                : LabeledButton::create(layout.label, layout.normal, layout.selected,
                                                        std::move(callback));
    if (!button)
        return nullptr;
    button->setButtonSize(layout.size);
    button->setPosition(layout.position);
    button->setTag(layout.tag);
    button->setVisible(layout.visible);
    layer.addChild(button, 6);
    return button;
}

void ParentChoresKit::addEmptyFamily(Node& layer, const std::string& text, float fontSize, float width,
                                     const Size& buttonSize, Callback newPlayer) {
    const Size win = Director::getInstance()->getWinSize();
    auto note = ListTools::shadowedLabel(text, "Archer-Semibold.otf", fontSize, Size(width, 0),
                                         TextHAlignment::CENTER, TextVAlignment::TOP);
    // The button takes its position from the note, so without a note neither is placed.
    if (!note)
        return;
    note->setPosition(0.5f * win.width, 0.65f * win.height);
    layer.addChild(note, 6);
    auto button = ColorLabeledButton::create("New Player", "PlusIconUnselected.png", "PlusIconSelected.png",
                                             Color3B(127, 80, 151), std::move(newPlayer));
    if (!button)
        return;
    button->setButtonSize(buttonSize);
    button->setPosition(note->getPositionX(),
                        note->getPositionY() - (0.5f * note->getContentSize().height - buttonSize.height));
    layer.addChild(button, 6);
}
