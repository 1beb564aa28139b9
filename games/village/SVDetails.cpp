/*
 * Builds a table of the village's plots, with a header of icons, one row for each occupied plot
 * and a total below. init does all the drawing, and the row and total steps rely on the column
 * positions and header height it sets first. The cells show the values read at that moment, while
 * the sum methods read the plots again on each call. Closing hides the node and keeps its
 * contents, so showing it again brings back the same texts.
 */
#include "games/village/SVDetails.h"

#include "core/NodeTools.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "games/village/SVLabels.h"
#include "games/village/SVSite.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"

using namespace engine;

std::shared_ptr<SVDetails> SVDetails::create(const Size& rowSize, float rowHeight,
                                             const std::vector<SVSite*>& sites) {
    return createNode<SVDetails>(rowSize, rowHeight, sites);
}

// Every label made here gets the same box of one row's size, centred on x and y, with the text at
// its top. Plot rows pass their index as the tag; a negative tag leaves the label untagged.
std::shared_ptr<Label> SVDetails::addText(const std::string& text, const std::string& font, TextHAlignment h,
                                          const Color4B& colour, float x, float y, int tag) {
    auto label = SVLabels::text(text, font, h_, rowSize_, h, colour, TextVAlignment::TOP);
    label->setPosition(x, y);
    if (tag >= 0)
        label->setTag(tag);
    addChild(label, 2);
    labels_.push_back(label);
    return label;
}

// Only the width is stretched; the line keeps its picture's own thickness.
std::shared_ptr<Sprite> SVDetails::addLine(float width, float y) {
    auto line = NodeTools::pictureOrEmpty("line.png");
    NodeTools::stretchTo(*line, width, line->getContentSize().height);
    line->setPosition(0, y);
    addChild(line, 2);
    sprites_.push_back(line);
    return line;
}

void SVDetails::addIcon(const std::string& frame, float x, float y) {
    auto icon = NodeTools::frameOrEmpty(frame);
    NodeTools::scaleToWidth(*icon, h_);
    icon->setPosition(x, y);
    addChild(icon, 2);
    sprites_.push_back(icon);
}

bool SVDetails::init(const Size& rowSize, float rowHeight, const std::vector<SVSite*>& sites) {
    if (!Node::init())
        return false;
    SVSite::loadSheets();
    rowSize_ = rowSize;
    h_ = rowHeight;
    // These are plain pointers that the list does not own, and the sum methods follow them later,
    // so the plots must still exist whenever a total is asked for.
    sites_ = sites;
    win_ = Director::getInstance()->getWinSize();

    auto background = NodeTools::frameOrEmpty("SVmenuBG.png");
    NodeTools::scaleToWidth(*background, 0.95f * win_.width);
    background->setPosition(0, 0);
    addChild(background, 1);
    width_ = background->getContentSize().width * background->getScaleX();
    height_ = background->getContentSize().height * background->getScaleY();
    // Fixed proportions stand in when the picture has no size, since the columns and the touch
    // area come from these two values: a window 1000 wide gives 950 by 1140.
    if (width_ <= 0 || height_ <= 0) {
        width_ = 0.95f * win_.width;
        height_ = 1.2f * width_;
    }
    // While shown, the list takes every touch on its background, so nothing beneath it reacts.
    auto touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    // The touch is converted to this node's space, where the background is centred on the origin,
    // so the rectangle starts at minus half its size. A hidden list refuses the touch and lets it
    // pass on.
    touches->onTouchBegan = [this](Touch* touch, Event*) {
        if (!touch || !isVisible())
            return false;
        const Vec2 at = convertToNodeSpace(touch->getLocation());
        return Rect(-0.5f * width_, -0.5f * height_, width_, height_).containsPoint(at);
    };
    getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, this);

    const float Wd = width_, Hd = height_, h = h_;
    // left_ is the centre of a row box that starts at the table's left margin. Names sit one h
    // further right to clear the plot picture, and x1_ lies 2h past the end of the name box. With
    // a width of 950, rows 300 wide and h at 30, left_ is -277.5, names run from -397.5 to -97.5
    // and x1_ is -37.5.
    left_ = -0.45f * Wd + 0.5f * rowSize_.width;
    x1_ = left_ + h + 0.5f * rowSize_.width + 2.f * h;

    // The village name is the child's text: joined, never used as a format.
    title_ = SVLabels::text(SceneManager::getVillage() + " Details", SVLabels::kTitleFont, 2.f * h,
                            Size(0.98f * Wd, 2.f * h), TextHAlignment::CENTER, SVLabels::kBrown,
                            TextVAlignment::TOP);
    const float titleY = 0.3f * Hd;
    title_->setPosition(0, titleY);
    addChild(title_, 2);

    headerY_ = titleY - 2.f * h;
    header_ =
        addText("Building", SVLabels::kBoldFont, TextHAlignment::LEFT, SVLabels::kBrown, left_ + h, headerY_);
    // The three arrays run in step: picture, column and the member that keeps the icon.
    // createListing repeats the offsets 2h, 4h and 7h, so a moved column has to change in both
    // places. The 3h between auras and buffs holds three aura icons; a fourth would cover the
    // first buff.
    const char* icons[] = {"SVequals.png", "SVstar.png", "SVaura.png", "SVbuffs.png"};
    const float iconX[] = {x1_, x1_ + 2.f * h, x1_ + 4.f * h, x1_ + 7.f * h};
    std::shared_ptr<Sprite>* iconNodes[] = {&netIcon_, &starsIcon_, &aurasIcon_, &buffsIcon_};
    for (int i = 0; i < 4; ++i) {
        auto icon = NodeTools::frameOrEmpty(icons[i]);
        NodeTools::scaleToWidth(*icon, h);
        icon->setPosition(iconX[i], headerY_);
        addChild(icon, 2);
        *iconNodes[i] = icon;
    }
    headerLine_ = addLine(0.9f * Wd, headerY_ - 0.6f * h);

    auto close = MenuItemImage::create("ClosetBackButtonUnselected.png", "ClosetBackButtonSelected.png",
                                       [this](Node* sender) { menuCloseCallback(sender); });
    if (close) {
        // The button is scaled to 15% of the table's width, and a picture without width is left
        // unscaled to avoid dividing by zero. At 950 wide, a 200 wide picture gets 142.5 / 200,
        // about 0.71.
        const float cw = close->getContentSize().width;
        if (cw > 0)
            close->setScale(0.15f * Wd / cw);
        closeRow_ = Menu::create({close});
        closeRow_->setPosition(-0.35f * Wd, titleY);
        addChild(closeRow_, 3);
    }

    // n counts listed plots rather than positions in sites_, so a null entry or an empty plot
    // leaves no gap. Three listed plots take rows 0 to 2 and the total goes to row 4.
    int n = 0;
    for (auto* site : sites_) {
        if (!site || site->getName() == "No")
            continue;
        createListing(site, n);
        ++n;
    }
    // One empty row step separates the last plot from the total.
    createTotal(n + 1);
    return true;
}

// Rows are 1.25 row heights apart, starting 2h under the header. With the header at 300, h at 30
// and rows 40 high, row 0 is at 240 and row 2 at 140.
float SVDetails::rowY(int row) const {
    return headerY_ - 2.f * h_ - 1.25f * rowSize_.height * float(row);
}

// The same grid as the plot rows, set 0.05h lower.
float SVDetails::totalY(int row) const {
    return headerY_ - 2.05f * h_ - 1.25f * rowSize_.height * float(row);
}

void SVDetails::createListing(SVSite* site, int row) {
    const float y = rowY(row), h = h_;
    auto picture = NodeTools::frameOrEmpty(site->getFileName());
    NodeTools::scaleToWidth(*picture, h);
    picture->setPosition(-0.45f * width_ + 0.5f * h, y);
    addChild(picture, 2);
    sprites_.push_back(picture);

    // The row holds plain pointers to its labels; they stay valid because addText also keeps each
    // label in labels_.
    Row r;
    r.index = row;
    r.name = addText(site->getName(), SVLabels::kRegularFont, TextHAlignment::LEFT, SVLabels::kBrown,
                     left_ + h, y, row)
                 .get();
    // A long name would wrap and lose its second line under the row's height.
    r.name->shrinkFontToWidth(rowSize_.width);
    // Upkeep above income gives a negative net in red; a net of exactly 0 is green.
    const int net = site->getIncome() - site->getUpkeep();
    r.net = addText(std::to_string(net), SVLabels::kRegularFont, TextHAlignment::CENTER,
                    net < 0 ? SVLabels::kRed : SVLabels::kGreen, x1_, y, row)
                .get();
    // Green marks a plot whose stars now exceed its building kind's own number: 3 against 2 is
    // green, while 2 against 2 stays brown.
    const bool raised = site->getStars() > site->getBuilding().stars;
    r.stars = addText(std::to_string(site->getStars()), SVLabels::kRegularFont, TextHAlignment::CENTER,
                      raised ? SVLabels::kGreen : SVLabels::kBrown, x1_ + 2.f * h, y, row)
                  .get();
    createAuraIcons(site, x1_ + 4.f * h, y);
    createBuffIcons(site, x1_ + 7.f * h, y);
    addLine(0.9f * width_, y - 0.5f * h);
    rows_.push_back(r);
}

// "No" stands for no aura and leaves the cell blank. Otherwise each name in the aura text becomes
// part of a frame name, and each icon goes one h to the right of the one before.
void SVDetails::createAuraIcons(SVSite* site, float x, float y) {
    if (site->getAura() == "No")
        return;
    int k = 0;
    for (const auto& name : SVSite::splitAuras(site->getAura()))
        addIcon("SV" + name + "aura.png", x + float(k++) * h_, y);
}

void SVDetails::createBuffIcons(SVSite* site, float x, float y) {
    int k = 0;
    for (const auto& name : site->getBuffs()) addIcon("SV" + name + "buff.png", x + float(k++) * h_, y);
}

// The figures come from the sum methods, not from the rows' texts. Stars turn green only above 10,
// so a total of exactly 10 is brown. The line is drawn above this row, where plot rows have theirs
// below.
void SVDetails::createTotal(int row) {
    const float y = totalY(row), h = h_;
    total_.index = row;
    total_.name =
        addText(kTotalText, SVLabels::kBoldFont, TextHAlignment::LEFT, SVLabels::kBrown, left_ + h, y).get();
    const int net = totalNet(), stars = totalStars();
    total_.net = addText(std::to_string(net), SVLabels::kBoldFont, TextHAlignment::CENTER,
                         net < 0 ? SVLabels::kRed : SVLabels::kGreen, x1_, y)
                     .get();
    total_.stars = addText(std::to_string(stars), SVLabels::kBoldFont, TextHAlignment::CENTER,
                           stars > 10 ? SVLabels::kGreen : SVLabels::kBrown, x1_ + 2.f * h, y)
                       .get();
    addLine(0.9f * width_, y + 0.6f * h);
}

// Only null entries are skipped here. Empty plots, which get no row, still add whatever income and
// upkeep they report, and totalStars counts them in the same way.
int SVDetails::totalNet() const {
    int sum = 0;
    for (auto* site : sites_)
        if (site)
            sum += site->getIncome() - site->getUpkeep();
    return sum;
}

int SVDetails::totalStars() const {
    int sum = 0;
    for (auto* site : sites_)
        if (site)
            sum += site->getStars();
    return sum;
}

void SVDetails::menuCloseCallback(Node*) {
    SoundManager::playSound("menuclickv3.mp3");
    // Hiding is also what releases the touches, because the listener stays registered and tests
    // visibility on each one.
    setVisible(false);
}
