// The sign-up form: building it, what each box keeps when its editing ends, the birth-date typing aid
// and the two switches of the boxes.
#include "screens/home/NewUserScene.h"

#include <algorithm>
#include <cmath>

#include "api/SubOwnerData.h"
#include "core/DateManager.h"
#include "core/GlobalConfigs.h"
#include "core/MD5.h"
#include "core/StringTools.h"
#include "core/UITools.h"
#include "data/DataManager.h"
#include "engine/platform/Browser.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHolding.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "shell/frame/TopAndBotBars.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/forms/FormBoxes.h"
#include "ui/widgets/pickers/GenericPickerButton.h"
#include "ui/widgets/pickers/SelectorEditBoxButton.h"
#include "ui/widgets/text/CheckBoxLinkText.h"

using namespace engine;

namespace {

constexpr const char* kFont = "Archer-Semibold.otf";
// The boxes the picker rule switches; the birth-date box is left alone.
const char* const kPickerRuleBoxes[] = {"emailBox",   "firstNameBox", "lastNameBox",
                                        "zipCodeBox", "passwordBox",  "confPasswordBox"};

// Passes a height of 0, and buildScene reads the resulting content height to place what comes
// below. A wrapWidth of 0 is used for the short "* Required" line. Returns null when the label
// cannot be made, which callers have to test.
std::shared_ptr<Label> formLabel(const std::string& text, float size, float wrapWidth) {
    auto label = Label::createWithTTF(text, kFont, size, Size(wrapWidth, 0), TextHAlignment::CENTER);
    if (!label)
        return nullptr;
    label->setTextColor(Color4B::white());
    label->enableShadow(Color4B(0, 0, 0, 255), Size(2, -2), 3);
    return label;
}

}  // namespace

std::shared_ptr<Scene> NewUserScene::scene() {
    return engine::sceneHolding<NewUserScene>();
}

std::shared_ptr<NewUserScene> NewUserScene::create() {
    return createNode<NewUserScene>();
}

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<std::string>& NewUserScene::nicknameChoices() {
    static const std::vector<std::string> choices = {"Parent",   "Mom",  "Dad",   "Grandma", "Grandpa",
                                                     "Guardian", "Aunt", "Uncle", "Teacher", "Other"};
    return choices;
}

// Puts the page between the docs folder and the query: "Terms" gives the folder /docs/Terms/
// followed by the owner id, with cu=true in front of it for a credit union.
std::string NewUserScene::agreementAddress(const std::string& page) {
    const char* query = SceneManager::getIsCreditUnion() ? "?cu=true&owid=" : "?owid=";
    return GlobalConfigs::docsUrl() + "/docs/" + page + "/" + query + GlobalConfigs::OWNER_ID;
}

std::string NewUserScene::privacyAddress() {
    return agreementAddress("Privacy");
}

std::string NewUserScene::termsAddress() {
    return agreementAddress("Terms");
}

bool NewUserScene::init() {
    const Color3B sky = DataManager::getInstance()->getSkyColor();
    if (!StyleNode::init(Color4B(88, 89, 91, 255), sky, "", "New User", "none", LOGO_TOP))
        return false;
    setDisplayMenus(false);
    setScapeYPos(-Director::getInstance()->getWinSize().height);
    // buildScene returns nothing and stops at the first part that cannot be made. init succeeds
    // even then, and isBuilt_ tells update whether the form is complete.
    buildScene();
    return true;
}

// Null before the form node exists, for an unknown name and for a child that is no edit box, so
// callers test the result.
EditBox* NewUserScene::getBox(const std::string& name) const {
    return formNode_ ? dynamic_cast<EditBox*>(formNode_->getChildByName(name)) : nullptr;
}

// Needs formScroller_ with its content size and boxSizeHeight_, so buildScene sets these first.
// The name is more than a label: getBox, the picker rule and editBoxEditingDidEnd find the box by
// it.
std::shared_ptr<EditBox> NewUserScene::addBox(const std::string& name, const std::string& placeholder,
                                              float y, bool password) {
    const Size B(formScroller_->getContentSize().width * 0.85f, boxSizeHeight_);
    const float F = FormBoxes::fontSizeFor(B.height);
    // The e-mail box keeps the picture's own border; the others cut it in thirds.
    const Rect centre = name == "emailBox" ? Rect(25, 25, 416, 55) : Rect::zero();
    auto box = FormBoxes::create(B, F, this, centre);
    if (!box)
        return nullptr;
    if (password)
        box->setFont(FormBoxes::kPasswordFont, F);
    box->setPosition(0, y);
    box->setPlaceHolder(placeholder);
    box->setName(name);
    formNode_->addChild(box, password ? 6 : 0);
    // This list drives the visibility test in scrollViewListener and the shrinking of long texts;
    // a box left out of it would get neither.
    editBoxes_.push_back(box);
    return box;
}

// Lays the form out from top to bottom with y as a running centre line: each row lowers y by its
// step inside the call that places it, so moving a row means moving its whole statement. The
// height is estimated first and corrected once the last button has its place.
void NewUserScene::buildScene() {
    const Size win = Director::getInstance()->getWinSize();
    const Size scale = UITools::getScaleScreen();
    const float top = getTopAndBot()->getTopBound();
    const float bot = getTopAndBot()->getBotBound();
    const Color3B sky = DataManager::getInstance()->getSkyColor();
    const bool institutions = !DataManager::getInstance()->getSubOwners().empty();

    const Size S(0.99f * scale.width, top - bot);
    const float H = 0.025f * S.height;
    const Size B(0.85f * S.width, 0.1f * S.height);
    boxSizeHeight_ = B.height;
    // A first estimate to count down from. With 1000 between the bars a box is 100 high, so the
    // form starts at 1200, or 1400 with the extra institution row.
    const Size inner(S.width, (institutions ? 14.f : 12.f) * B.height);

    formScroller_ = ScrollView::create();
    if (!formScroller_)
        return;
    formScroller_->setDirection(ScrollView::Direction::VERTICAL);
    formScroller_->setAnchorPoint({0, 0});
    formScroller_->setPosition((win.width - S.width) / 2, bot + (top - bot) / 2 - S.height / 2);
    formScroller_->setTouchEnabled(true);
    formScroller_->setBounceEnabled(true);
    formScroller_->setEnabled(true);
    formScroller_->addEventListener(
        [this](Node* sender, ScrollView::EventType event) { scrollViewListener(sender, event); });
    formScroller_->setContentSize(S);
    formScroller_->setInnerContainerSize(inner);
    formScroller_->setName("formScroller");
    getOverlayLayer()->addChild(formScroller_, 5);

    formNode_ = Node::create();
    // The node sits on the middle of the container, so x = 0 centres a row.
    formNode_->setPosition(inner.width / 2, 0);
    formNode_->setName("formNode");
    formScroller_->addChild(formNode_);

    auto header =
        formLabel("Fill in the fields below. Password must be at least 8 characters.", H, 0.9f * S.width);
    if (!header)
        return;
    header->setName("headerLabel");
    header->setPosition(0, inner.height - 0.85f * header->getContentSize().height);
    formNode_->addChild(header, 6);

    auto required = formLabel("* Required", H, 0);
    if (!required)
        return;
    // Each line sits under the one above by its full line height, and the first box clears the note's
    // descenders and shadow.
    const float requiredH = required->getContentSize().height;
    required->setPosition(0, header->getPositionY() - header->getContentSize().height / 2 - requiredH / 2);
    formNode_->addChild(required, 6);

    // From the bottom edge of the "* Required" line it goes down by a small gap and half a box,
    // since y is a centre. With H = 25 and a box of 100 that is 10 + 50.
    float y = required->getPositionY() - requiredH / 2 - 0.4f * H - B.height / 2;
    auto email = addBox("emailBox", "Email*", y, false);
    auto first = addBox("firstNameBox", "First name", y -= B.height, false);
    auto last = addBox("lastNameBox", "Last name", y -= B.height, false);
    if (!email || !first || !last)
        return;
    email->setInputMode(EditBox::InputMode::EMAIL_ADDRESS);
    email->setInputFlag(EditBox::InputFlag::INITIAL_CAPS_SENTENCE);
    for (auto* box : {first.get(), last.get()}) {
        box->setInputMode(EditBox::InputMode::SINGLE_LINE);
        box->setInputFlag(EditBox::InputFlag::INITIAL_CAPS_SENTENCE);
    }

    nicknameSelector_ = SelectorEditBoxButton::create(this, B, kPrompt, nicknameChoices(), sky);
    if (!nicknameSelector_)
        return;
    nicknameSelector_->setPosition(0, y -= B.height);
    nicknameSelector_->setName("nicknameSelector");
    // The high order keeps the selector above the boxes and labels, which have orders 0 and 6.
    formNode_->addChild(nicknameSelector_, 100);

    auto zip = addBox("zipCodeBox", "Zip code", y -= B.height, false);
    auto password = addBox("passwordBox", "Password*", y -= B.height, true);
    auto confirm = addBox("confPasswordBox", "Confirm password*", y -= B.height, true);
    if (!zip || !password || !confirm)
        return;
    zip->setInputMode(EditBox::InputMode::NUMERIC);
    zip->setInputFlag(EditBox::InputFlag::INITIAL_CAPS_ALL_CHARACTERS);
    zip->setMaxLength(9);
    for (auto* box : {password.get(), confirm.get()}) {
        box->setInputMode(EditBox::InputMode::SINGLE_LINE);
        box->setInputFlag(EditBox::InputFlag::PASSWORD);
    }

    if (institutions) {
        // The built-in brand comes first, followed by the owners that are not null. Without owners
        // this row is left out and y does not move, so the birth date takes its place.
        std::vector<std::string> choices = {SceneManager::kBuiltInBankBrandDisplay};
        for (const auto& owner : DataManager::getInstance()->getSubOwners())
            if (owner)
                choices.push_back(owner->display_name);
        institutionPicker_ =
            GenericPickerButton::create(this, "Pick Your Credit Union", "list", choices, sky, B);
        if (institutionPicker_) {
            institutionPicker_->setPosition(0, y -= B.height);
            institutionPicker_->setName("institutionPicker");
            formNode_->addChild(institutionPicker_, 100);
        }
    }

    auto age = addBox("ageBox", "Birth Date MM/DD/YYYY", y -= B.height, false);
    if (!age)
        return;
    age->setInputMode(EditBox::InputMode::NUMERIC);
    age->setInputFlag(EditBox::InputFlag::INITIAL_CAPS_ALL_CHARACTERS);
    // Ten characters are exactly MM/DD/YYYY, including the slashes that editBoxTextChanged adds.
    age->setMaxLength(10);

    const Size K(0.95f * B.width, 0.85f * B.height);
    auto privacy = CheckBoxLinkText::create(
        K, "I have read and accept the Privacy Policy", [this](Node* sender) { ppToggleCallback(sender); },
        privacyAddress());
    auto terms = CheckBoxLinkText::create(
        K, "I have read and accept the Terms and Conditions",
        [this](Node* sender) { termsToggleCallback(sender); }, termsAddress());
    if (!privacy || !terms)
        return;
    privacy->setPosition(0, y -= B.height);
    privacy->setName("privacyCheckBox");
    formNode_->addChild(privacy, 6);
    terms->setPosition(0, y -= 1.05f * B.height);
    terms->setName("termsCheckBox");
    formNode_->addChild(terms, 6);
    privacyBox_ = privacy;
    termsBox_ = terms;

    submitButton_ =
        GenericButton::create(kSubmitText, sky, [this](Node* sender) { submitNewUserCallback(sender); });
    if (!submitButton_)
        return;
    submitButton_->setButtonSize(B);
    submitButton_->setPosition(0, y -= B.height);
    submitButton_->setDarken(true);
    // Starts disabled and half clear. updateSubmitBtn is called after each finished edit and each
    // switch of a check box.
    submitButton_->setButtonEnabled(false);
    submitButton_->setButtonOpacity(125);
    submitButton_->setName("submitButton");
    formNode_->addChild(submitButton_, 6);

    // The form is as tall as what it holds: the header wraps to more lines on a narrow window, and a
    // fixed height left the last button partly below the scroll's end, under the bottom bar.
    const float contentBottom = submitButton_->getPositionY() - 0.75f * B.height;
    // With a first height of 1200 and the button's centre at 50, contentBottom is 50 - 75 = -25
    // and 1225 are needed. The container grows to 1225 and the node moves up by 25, so the lowest
    // content lands at 0 and the header keeps its distance from the top. A shorter form moves the
    // node down in the same way, but the container never gets lower than the visible area.
    const float needed = inner.height - contentBottom;
    const float height = std::max(S.height, needed);
    formScroller_->setInnerContainerSize(Size(inner.width, height));
    formNode_->setPositionY(height - inner.height);

    formScroller_->scrollToTop(1.f, true);
    // The boxes below the first view are off until a scroll brings them in.
    scrollViewListener(formScroller_.get(), ScrollView::EventType::CONTAINER_MOVED);
    scheduleUpdate();
    // Set last, so update leaves the boxes alone when building stopped early.
    isBuilt_ = true;
}

// Applies the picker rule on each frame: while a picker is open the listed boxes take no touches.
// This uses the touch switch, whereas scrollViewListener uses the enabled switch, so neither
// undoes the other's decision.
void NewUserScene::update(float dt) {
    StyleNode::update(dt);
    if (!isBuilt_)
        return;
    const bool on = !SceneManager::getPickerOpen();
    for (const char* name : kPickerRuleBoxes)
        if (auto* box = getBox(name))
            box->setTouchEnabled(on);
}

// Looks at positions only and ignores both arguments, which is why buildScene can call it directly
// for the first view.
void NewUserScene::scrollViewListener(Node*, ScrollView::EventType) {
    if (!formScroller_ || !formNode_)
        return;
    const Vec2 origin = formScroller_->convertToWorldSpace(Vec2::zero());
    const Size shown = formScroller_->getContentSize();
    const Rect visible(origin.x, origin.y, shown.width, shown.height);
    for (const auto& box : editBoxes_) {
        const Size size = box->getContentSize();
        // Box positions are relative to formNode_, so they are turned into world points before
        // being compared with the scroller's area. The position is taken as the centre of the box.
        const Vec2 centre = formNode_->convertToWorldSpace(box->getPosition());
        const Vec2 lowerLeft(centre.x - size.width / 2, centre.y - size.height / 2);
        const Vec2 upperLeft(lowerLeft.x, lowerLeft.y + size.height);
        // Both ends of the left edge must be in view, so a box cut by a bar is off. In a view from
        // 100 to 900, a box 80 high centred at 130 begins at 90 and is off; centred at 150 it
        // spans 110 to 190 and is on.
        box->setEnabled(visible.containsPoint(lowerLeft) && visible.containsPoint(upperLeft));
    }
}

void NewUserScene::editBoxEditingDidBegin(EditBox*) {}

// Stores the finished text in the field that belongs to the box's name. The two password boxes are
// not cleaned and only their digests are kept; empty text stays an empty string, because the
// digest of nothing would look like an answer.
void NewUserScene::editBoxEditingDidEnd(EditBox* box) {
    if (!box)
        return;
    const std::string& name = box->getName();
    // Writes the cleaned text back as well, so the box shows exactly what was stored.
    auto cleaned = [box] {
        const std::string text = SceneManager::removeInvalidCharacters(box->getText());
        box->setText(text);
        return text;
    };
    if (name == "emailBox")
        email_ = cleaned();
    else if (name == "firstNameBox")
        firstName_ = cleaned();
    else if (name == "lastNameBox")
        lastName_ = cleaned();
    else if (name == "zipCodeBox")
        zipCode_ = cleaned();
    else if (name == "passwordBox")
        passwordDigest_ = box->getText().empty() ? "" : md5(box->getText());
    else if (name == "confPasswordBox")
        confirmDigest_ = box->getText().empty() ? "" : md5(box->getText());
    else if (name == "ageBox")
        takeBirthDate(box->getText());
    for (const auto& each : editBoxes_) FormBoxes::shrinkLongText(*each);
    // Comes after the fields were updated, so the button is judged by the new values.
    updateSubmitBtn();
}

void NewUserScene::takeBirthDate(const std::string& text) {
    const auto parts = StringTools::string_split(text, '/');
    // Fewer than three parts keeps the last answer: the live check reports it.
    if (parts.size() < 3)
        return;
    const int month = StringTools::toInt(parts[0]);
    const int day = StringTools::toInt(parts[1]);
    const int year = StringTools::toInt(parts[2]);
    // The result is used as month, day, year at the indexes 0, 1 and 2, the same order in which
    // the text is typed.
    const auto today = DateManager::parseDateIntoAmJulianFormat(DateManager::getTodaysDateDB());
    const int years = today[2] - year;
    // At 19 or more calendar years the month and day no longer matter; at 18 the birthday must
    // have been reached. On 06/15/2024 a birth date of 06/15/2006 passes, while 06/16/2006 does
    // not.
    ageOk_ = years >= 19 || (years == 18 && (today[0] > month || (today[0] == month && today[1] >= day)));
}

// Completes the birth date while it is typed. "5" becomes "05/", "12" becomes "12/", "05/9"
// becomes "05/09/" and "05/39" becomes "05/31/". A single "1" waits, because it may still turn
// into 10, 11 or 12.
void NewUserScene::editBoxTextChanged(EditBox* box, const std::string& typed) {
    if (!box || box->getName() != "ageBox")
        return;
    std::string t = typed;
    const size_t n = t.size();
    // Only a longer text is completed. Deleting the slash of "12/" leaves "12", which is shorter
    // than the remembered text; without this test the slash would come straight back and could not
    // be removed.
    if (lastBirthDateText_.size() < n) {
        // A month of 2 to 9 gets its leading zero, a day of 4 to 9 too; a day past 31 becomes 31.
        if (n == 1 && StringTools::toInt(t) > 1) {
            t = "0" + t + "/";
        } else if (n == 2 && t.back() != '/') {
            t += "/";
        } else if (n == 4 && StringTools::toInt(t.substr(3)) > 3) {
            t = t.substr(0, 3) + "0" + t.substr(3) + "/";
        } else if (n == 5 && t.back() != '/') {
            if (StringTools::toInt(t.substr(3)) > 31)
                t = t.substr(0, 3) + "31";
            t += "/";
        }
    }
    // The box is written only when the aid changed what was typed, so ordinary typing is left
    // undisturbed.
    if (t != lastBirthDateText_ && t != typed)
        box->setText(t);
    // Remembers the completed text, added slash included, because the next length comparison has
    // to start from what the box shows.
    lastBirthDateText_ = t;
}

void NewUserScene::editBoxReturn(EditBox*) {}

// The flag is flipped and not read from the check box, so this has to run exactly once per switch
// to stay in step with the mark shown. The same holds for termsToggleCallback.
void NewUserScene::ppToggleCallback(Node*) {
    SoundManager::playSound(kClickSound);
    privacyAccepted_ = !privacyAccepted_;
    updateSubmitBtn();
}

void NewUserScene::termsToggleCallback(Node*) {
    SoundManager::playSound(kClickSound);
    termsAccepted_ = !termsAccepted_;
    updateSubmitBtn();
}

// Opens the same address that the terms check box is given, so the two cannot drift apart.
void NewUserScene::eulaOutLinkCallback(Node*) {
    Browser::shared()->openUrl(termsAddress());
}

void NewUserScene::privacyPolicyLinkCallback(Node*) {
    Browser::shared()->openUrl(privacyAddress());
}

void NewUserScene::backMenuCallback(Node*) {
    SceneManager::runUnlock();
}
