/*
 * Shows texts read from a JSON asset, the long one inside a scroll view, with the version label
 * below them. init works downwards from the heading and places each bar from the box above it.
 * addVersionLabel and addTextBox are static and take the panel as a parameter, so that another
 * panel can build the same labels; both add the label to that panel and also return it.
 */
#include "ui/overlays/panels/CreditsOverlayBox.h"

#include <algorithm>

#include "core/GlobalConfigs.h"
#include "core/JsonFileReader.h"
#include "data/DataManager.h"
#include "engine/scene/Label.h"
#include "engine/widgets/ScrollView.h"

using namespace engine;

std::shared_ptr<CreditsOverlayBox> CreditsOverlayBox::create(const Size& size) {
    auto box = std::make_shared<CreditsOverlayBox>();
    if (!box->init(size))
        return nullptr;
    box->addEvents();
    return box;
}

std::string CreditsOverlayBox::creditText(const std::string& key) {
    std::string text;
    for (const std::string& line : JsonFileReader::strVecFromFileAndKey(kCreditsFile, key)) {
        // A break is added only once there is text before it. The lines "A", "", "B" give "A", a
        // blank line and "B", while empty lines at the start leave no break. No lines at all give
        // an empty string.
        if (!text.empty())
            text += '\n';
        text += line;
    }
    return text;
}

std::shared_ptr<Label> CreditsOverlayBox::addVersionLabel(OverlayBox& panel) {
    const float h = panel.getPanelSize().height;
    const float a = 0.03f * h;
    auto label =
        Label::createWithTTF(std::string("Version: ") + GlobalConfigs::APP_VERSION, "Archer-Semibold.otf", a);
    label->setTextColor(Color4B::white());
    // For h = 1000 this is -500 + 20 + 37.5 = -442.5, just above the lower edge.
    label->setPosition(0, -0.5f * h + 0.02f * h + 1.25f * a);
    panel.addChild(label, 1);
    return label;
}

std::shared_ptr<Label> CreditsOverlayBox::addTextBox(OverlayBox& panel, const std::string& text,
                                                     const Size& box, float y) {
    auto label = Label::createWithTTF(text, "Archer-Semibold.otf", 0.03f * panel.getPanelSize().height, box,
                                      TextHAlignment::CENTER, TextVAlignment::TOP);
    label->setTextColor(Color4B::white());
    // The callers' sums treat y as the middle of the box: its top is y plus half the box height.
    label->setPosition(0, y);
    panel.addChild(label, 1);
    return label;
}

bool CreditsOverlayBox::init(const Size& size) {
    if (!OverlayBox::init(size))
        return false;
    setContentSize(size);
    const float w = size.width, h = size.height;
    const float a = 0.03f * h;
    const Size textBox(0.9f * w, 0.3f * h);
    const Color4B brand(DataManager::getInstance()->getSkyColor(), 255);
    const Color4B grey(kSeparatorGrey, 255);
    const Size bar(0.9f * w, 0.01f * h);

    heading_ = Label::createWithTTF("Credits", "Archer-Bold-Pro.otf", 0.06f * h);
    heading_->setTextColor(brand);
    heading_->setPosition(0, 0.4f * h);
    addChild(heading_, 1);
    createBorderWithSizeAt(bar, Vec2(-0.45f * w, 0.4f * h - 0.03f * h - 0.01f * h), brand);

    auto textLabel = [&](const std::string& text, float y) { return addTextBox(*this, text, textBox, y); };
    // The credits name every typeface, sound and library of the build, far more than the box holds:
    // they wrap at the box's width and scroll inside it.
    const float creditY = 0.36f * h - 0.6f * 0.3f * h;
    // The height of 0 lets the label grow past the visible box; its measured height then sets the
    // scroll range.
    credit_ = Label::createWithTTF(creditText("Credit"), "Archer-Semibold.otf", a, Size(textBox.width, 0),
                                   TextHAlignment::CENTER, TextVAlignment::TOP);
    credit_->setTextColor(Color4B::white());
    creditView_ = ScrollView::create();
    creditView_->setDirection(ScrollView::Direction::VERTICAL);
    // Anchored at the lower left, so the position is a corner and not the centre. For h = 1000,
    // creditY is 180 and the 300 tall view runs from 30 to 330.
    creditView_->setAnchorPoint({0, 0});
    creditView_->setContentSize(textBox);
    creditView_->setPosition(-0.5f * textBox.width, creditY - 0.5f * textBox.height);
    creditView_->setBounceEnabled(true);
    creditView_->setTouchEnabled(true);
    // The inner area is never shorter than the view. A text 200 high in a 300 high view gets an
    // inner height of 300, so it still starts at the top; one of 1200 gets 1200 and scrolls.
    const Size inner(textBox.width, std::max(textBox.height, credit_->getContentSize().height));
    creditView_->setInnerContainerSize(inner);
    // The text hangs from the inner area's top edge.
    credit_->setAnchorPoint({0.5f, 1.f});
    credit_->setPosition(0.5f * inner.width, inner.height);
    creditView_->addChild(credit_, 1);
    // Needs the inner size set above, since that decides where the top is.
    creditView_->jumpToTop();
    addChild(creditView_, 1);
    // For h = 1000 this bar is at 20, the developer box is centred at -160, and the next bar falls
    // at -110, three text sizes below that box's top.
    const float lowerSep = creditY - 0.15f * h - 0.01f * h;
    createBorderWithSizeAt(bar, Vec2(-0.45f * w, lowerSep), grey);
    developer_ = textLabel(creditText("Developer"), lowerSep - 0.18f * h);
    createBorderWithSizeAt(bar, Vec2(-0.45f * w, developer_->getPositionY() + 0.15f * h - 3 * a - 0.01f * h),
                           grey);

    version_ = addVersionLabel(*this);
    createBottomBorder(brand);
    // Comes last because children added after it would not be hidden by it.
    hideChildren();
    return true;
}

bool CreditsOverlayBox::onTouchBegan(Touch* touch, Event*) {
    return closeOnTopStrip(*touch);
}

void CreditsOverlayBox::slideIn() {
    OverlayBox::slideIn();
}
