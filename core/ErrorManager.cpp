/*
 * Turns error keys and codes into messages and shows them on a banner that fades out by itself.
 * Two lookup tables are built together on first use and then stay unchanged. The showUserMsgFor
 * and showUserMsgForCode methods pick a table, look the text up and hand the message to
 * showUserMsg, which resizes the box to the text, restarts the fade and fits the banner to its
 * maximum width. The banner is a label above a coloured box, both created by init, so init must
 * succeed before a message is shown.
 */
#include "core/ErrorManager.h"

#include "core/GlobalConfigs.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"

namespace {

// Both tables share their code rows; knownCodes puts its own rows first, so its S01 wins there.
struct Tables {
    // `errors` serves showUserMsgFor and `codes` serves showUserMsgForCode; a row added to the
    // shared list reaches both.
    std::vector<Error> errors, codes;
};

// Messages used by several rows are named once, so a change of wording reaches each row that uses
// the name. The order of the rows matters, because lookup stops at the first match.
Tables buildTables() {
    // The support address is read once, when the tables are first used (after the settings are loaded).
    const std::string email = ErrorManager::supportEmail();
    const std::string kUnclear = "Error: It's not clear what went wrong";
    const std::string kLoginExpired = "Login expired! Try restarting the app!";
    const std::string kOops = "Oops! That didn't work! Try restarting the app";
    const std::string kNoMatch = "Login/Password do not match";
    const std::string kTransNotCreated = "Transaction not created! Check input and try again!";
    const std::string kRecurNotCreated = "Recurring payment not created! Check input and try again!";
    // The address becomes part of the text here, so a later change of the setting does not reach
    // messages already built.
    const std::string kNoInternet =
        std::string("Unable to reach the internet... email ") + email + " if this persists";
    const std::string kBalanceNotUpdated = "Balance not updated! Check input and try again!";
    const std::string kFIExists = "FI already exists!";
    const std::string kFINotAdded = "FI not added, check input!";
    const std::string kNothingToUpdate = "Nothing to update";
    const std::string kNameInUse = "Name already in use! Must be unique";
    const std::string kEmailInUse = "Email already in use! Must be unique";
    const std::string kNoOwner = "That owner does not exist!";
    const std::string kNoUserToDelete = "No user specified to delete!";
    const std::string kUserNotFound = "User not found!";
    const std::string kPlayersNotFound = "Players not found!";
    const std::string kOpFailed = "Operation failed. Check all fields and try again.";
    const std::string kNameRequired = "Username or email required to login.";
    const std::string kNoMatch2 = "Login/Password don't match!";
    const std::string kRegFailed = std::string("Registration failed! Email ") + email + " with code N60!";
    const std::string kEmailNotInUse = "Email not in use.";
    const std::string kPlayerNotFound = "Player not found";
    const std::string kInfoNotRight =
        "That info isn't right!"
        "\n"
        "Double check your input";
    const std::string kNoQuestion = "No question found with that id!";
    const std::string kNotEnoughInfo = "Not enough info provided!";
    const std::string kAlreadyInUse = "Already in use! Must be unique";
    const std::string kBadDate = "Not a valid date";
    const std::string kSomethingWrong = "Error: Something went wrong";
    // Rows for both tables. A key added here that is also in ownCodes takes effect in `errors` but
    // is hidden in `codes`.
    std::vector<Error> shared = {
        {"B36", kUnclear},
        {"X60", kLoginExpired},
        {"A01", kOops},
        {"A35", kNoMatch},
        {"A40", kNoMatch},
        {"A67", kOops},
        {"A86", kOops},
        {"B33", kOops},
        {"B63", kTransNotCreated},
        {"B93", kRecurNotCreated},
        {"C10", kNoInternet},
        {"C59", kOops},
        {"D95", kBalanceNotUpdated},
        {"E56", kFIExists},
        {"E61", kNoInternet},
        {"E81", kFINotAdded},
        {"F09", kNoInternet},
        {"F25", kNoInternet},
        {"F39", kNoInternet},
        {"F71", kNothingToUpdate},
        {"F87", kNameInUse},
        {"F92", kNoInternet},
        {"G12", kEmailInUse},
        {"G17", kNoInternet},
        {"G63", kNoInternet},
        {"G89", kNoOwner},
        {"H04", kNoInternet},
        {"H25", kNoInternet},
        {"H34", kNoInternet},
        {"H52", kNoInternet},
        {"H63", kNoInternet},
        {"H77", kNoInternet},
        {"H86", kNoInternet},
        {"I00", kNoInternet},
        {"I21", kNoInternet},
        {"I30", kNoInternet},
        {"I52", kNoUserToDelete},
        {"I58", kUserNotFound},
        {"I68", kPlayersNotFound},
        {"J00", kOpFailed},
        {"J10", kNoInternet},
        {"J54", kNoInternet},
        {"J70", kNoInternet},
        {"J85", kNoInternet},
        {"J99", kNoInternet},
        {"K09", kNoInternet},
        {"K30", kNoInternet},
        {"K41", kNoInternet},
        {"K54", kNoInternet},
        {"K57", kNothingToUpdate},
        {"K67", kNoInternet},
        {"K91", kNoInternet},
        {"L09", kNothingToUpdate},
        {"L18", kNoInternet},
        {"L42", kNoInternet},
        {"L64", kNameRequired},
        {"L98", kNoInternet},
        {"M44", kNoMatch2},
        {"M62", kNameInUse},
        {"M67", kNoInternet},
        {"M80", kEmailInUse},
        {"M85", kNoInternet},
        {"N10", kNoInternet},
        {"N23", kNoInternet},
        {"N34", kNoInternet},
        {"N60", kRegFailed},
        {"N66", kNothingToUpdate},
        {"N82", kNameInUse},
        {"N87", kNoInternet},
        {"O07", kEmailInUse},
        {"O12", kNoInternet},
        {"O35", kNoInternet},
        {"P33", kNoInternet},
        {"P55", kNoInternet},
        {"P77", kEmailNotInUse},
        {"P85", kNameInUse},
        {"Q01", kNoInternet},
        {"Q22", kNoInternet},
        {"Q42", kNothingToUpdate},
        {"Q49", kNameInUse},
        {"Q56", kPlayerNotFound},
        {"Q60", kPlayerNotFound},
        {"Q85", kNoInternet},
        {"R10", kNoInternet},
        {"R22", kNoInternet},
        {"R42", kNothingToUpdate},
        {"R48", kPlayerNotFound},
        {"R52", kPlayerNotFound},
        {"R75", kNoInternet},
        {"R97", kPlayerNotFound},
        {"S01", kPlayerNotFound},
        {"S22", kNoInternet},
        {"S37", kNoInternet},
        {"S51", kNothingToUpdate},
        {"S57", kPlayerNotFound},
        {"S61", kPlayerNotFound},
        {"S72", kNoInternet},
        {"S78", kInfoNotRight},
        {"T01", kNoInternet},
        {"T46", kPlayerNotFound},
        {"T50", kPlayerNotFound},
        {"T60", kNoInternet},
        {"T66", kInfoNotRight},
        {"T77", kNoInternet},
        {"T98", kPlayerNotFound},
        {"U02", kPlayerNotFound},
        {"U13", kNoInternet},
        {"U34", kPlayerNotFound},
        {"U38", kPlayerNotFound},
        {"U61", kNoInternet},
        {"U77", kNothingToUpdate},
        {"U83", kPlayerNotFound},
        {"U87", kPlayerNotFound},
        {"U98", kNoInternet},
        {"V24", kNoInternet},
        {"V45", kPlayerNotFound},
        {"V49", kPlayerNotFound},
        {"V59", kNoInternet},
        {"V65", kInfoNotRight},
        {"V76", kNoInternet},
        {"V90", kPlayerNotFound},
        {"V94", kPlayerNotFound},
        {"W04", kNoInternet},
        {"W25", kPlayerNotFound},
        {"W29", kPlayerNotFound},
        {"W49", kNoInternet},
        {"W70", kNothingToUpdate},
        {"W80", kNoInternet},
        {"X10", kNoInternet},
        {"X35", kPlayerNotFound},
        {"X39", kPlayerNotFound},
        {"X51", kNoInternet},
        {"X63", kNoInternet},
        {"X93", kNoInternet},
        {"Y13", kNoInternet},
        {"Y29", kNoInternet},
        {"Y55", kNoInternet},
        {"Y82", kNoInternet},
        {"Z01", kNoInternet},
        {"Z15", kNoInternet},
        {"Z22", kNoInternet},
        {"Z34", kNoInternet},
        {"Z45", kNoInternet},
        {"Z65", kNoInternet},
        {"Z71", kNoQuestion},
        {"Z88", kNoInternet},
        {"ZA1", kPlayerNotFound},
        {"ZA2", kPlayerNotFound},
        {"ZA3", kNoInternet},
        {"ZA4", kNoInternet},
        {"ZA5", kInfoNotRight},
        {"ZA6", kNoInternet},
        {"ZA7", kNoInternet},
        {"ZA8", kNoInternet},
        {"ZA9", kPlayerNotFound},
        {"ZA0", kNoInternet},
        {"ZB0", kNoInternet},
        {"ZB1", kPlayerNotFound},
        {"ZB2", kPlayerNotFound},
        {"ZB3", kNoInternet},
        {"ZB4", kNoInternet},
        {"ZB5", kPlayerNotFound},
        {"ZB6", kPlayerNotFound},
        {"ZB7", kNoInternet},
        {"ZB8", kInfoNotRight},
        {"ZB9", kPlayerNotFound},
        {"ZC0", kNoInternet},
        {"ZC1", kNoInternet},
        {"ZC2", kNotEnoughInfo},
    };
    // Rows for `codes` alone. S01 is also in the shared list: as a code it gives the "Oops!"
    // message, while in `errors` it gives "Player not found".
    std::vector<Error> ownCodes = {
        {"A02", kInfoNotRight},   {"A03", kNoMatch},    {"A04", kOpFailed},       {"A05", kOops},
        {"A06", kOpFailed},       {"A07", kOops},       {"A08", kOops},           {"A09", kInfoNotRight},
        {"S01", kOops},           {"S02", kOpFailed},   {"S03", kOpFailed},       {"D01", kAlreadyInUse},
        {"D02", kOpFailed},       {"D03", kBadDate},    {"D04", kSomethingWrong}, {"D05", kOpFailed},
        {"N01", kSomethingWrong}, {"N02", kNoInternet}, {"N03", kNoInternet},
    };
    Tables t;
    // Room for the shared rows and the one extra row pushed next.
    t.errors.reserve(1 + shared.size());
    t.errors.push_back({"", "No connection to server found!"});
    t.errors.insert(t.errors.end(), shared.begin(), shared.end());
    t.codes = ownCodes;
    // Must come after the own rows; the other way round, S01 would give the shared message here
    // too.
    t.codes.insert(t.codes.end(), shared.begin(), shared.end());
    return t;
}

const Tables& tables() {
    // Built on the first call and kept until the program ends, so the references handed out by
    // knownErrors and knownCodes stay valid. C++ runs this initialisation once even when threads
    // arrive together.
    static const Tables t = buildTables();
    return t;
}

}  // namespace

const std::vector<Error>& ErrorManager::knownErrors() {
    return tables().errors;
}
const std::vector<Error>& ErrorManager::knownCodes() {
    return tables().codes;
}

// Walks the table from the top and compares whole keys, capitals included. No match gives an empty
// string, which the callers read as an unknown key and replace with a general message.
std::string ErrorManager::lookup(const std::vector<Error>& table, const std::string& text) {
    for (const Error& row : table) {
        if (text == row.key)
            return row.message;
    }
    return {};
}

std::string ErrorManager::supportEmail() {
    return GlobalConfigs::SUPPORT_EMAIL;
}

// --- Banner -----------------------------------------------------------------------------------------------

std::shared_ptr<ErrorManager> ErrorManager::create() {
    return engine::createNode<ErrorManager>();
}

bool ErrorManager::init() {
    if (!Node::init())
        return false;
    // The label needs some text now, because the first size of the box and of the node is measured
    // from it. The text stays unseen while the opacity is 0.
    label_ = engine::Label::createWithTTF(kNoError, kBannerFont, kBannerFontSize);
    if (!label_)
        return false;
    label_->setPosition(0, 0);
    label_->setOpacity(0);
    // The label has the higher order, 1 against 0 for the box, so the text is drawn on top of its
    // background.
    addChild(label_, 1);

    // Leaves a margin of 15 percent in all around the text: a label of 200 by 40 gets a box of 230
    // by 46.
    engine::Size s = label_->getContentSize() * 1.15f;
    box_ = engine::ColorLayer::create(engine::Color4B(88, 89, 91, 225), s.width, s.height);
    if (!box_)
        return false;
    // Moving the box back by half its size centres it on the node's origin, where the label is
    // placed: a box of 230 by 46 goes to -115, -23.
    box_->setPosition(-s.width / 2, -s.height / 2);
    box_->setOpacity(0);
    addChild(box_, 0);

    // fitScale reads this width, so it has to follow the box.
    setContentSize(s);
    return true;
}

// Takes effect at once, on a message already showing too. Zero or a negative width means no limit.
void ErrorManager::setMaxWidth(float width) {
    maxWidth_ = width;
    fitScale();
}

// Remembers the scale that was asked for, apart from the one in use, so a short message after a
// long one returns to full size.
void ErrorManager::setScale(float scale) {
    baseScale_ = scale;
    fitScale();
}

// Shrinks the banner when it would be wider than allowed, and does not enlarge it. With a base
// scale of 1 and a limit of 400, a width of 800 gives 0.5 and a width of 300 stays at 1. It starts
// from baseScale_ each time, so repeated calls do not shrink it further.
void ErrorManager::fitScale() {
    float scale = baseScale_;
    const float width = getContentSize().width;
    // The test for a width above 0 also keeps the division below from dividing by zero.
    if (maxWidth_ > 0 && width > 0 && width * scale > maxWidth_)
        scale = maxWidth_ / width;
    // Calls the base class by name: this class's own setScale would overwrite baseScale_ with the
    // shrunken value and call fitScale again without end.
    engine::Node::setScale(scale);
}

// Background colour of the box: red for an error, green for a success and white for other types.
engine::Color3B ErrorManager::colorFor(MsgType type) {
    switch (type) {
        case MSG_ERROR:
            return {224, 32, 39};
        case MSG_SUCCESS:
            return {0, 120, 70};
        default:
            return {255, 255, 255};
    }
}

// Shows the text as given, without a lookup. A call while an older message is still up replaces it
// and starts the display time again.
void ErrorManager::showUserMsg(const std::string& text, MsgType type) {
    // The fade changes opacity alone, so a banner that was hidden through its visibility has to be
    // switched on here.
    setVisible(true);
    label_->setString(text);

    // Measured after setString, since the size depends on the new text. The box is then resized
    // and centred again as in init.
    engine::Size s = label_->getContentSize() * 1.15f;
    box_->setContentSize(s);
    box_->setPosition(-s.width / 2, -s.height / 2);
    box_->setColor(colorFor(type));

    // Builds a new sequence at each call, so the label and the box each run their own. Both use
    // the same times and therefore disappear together.
    auto showThenFade = [] {
        return engine::Sequence::create(engine::DelayTime::create(kShowSeconds),
                                        engine::FadeOut::create(kFadeSeconds));
    };
    // The old actions have to stop first; a fade left over from the previous message would go on
    // lowering the opacity and hide the new one too early.
    label_->stopAllActions();
    label_->setOpacity(kLabelOpacity);
    label_->runAction(showThenFade());
    box_->stopAllActions();
    // The box has an opacity of its own, set apart from the label's, and the fade starts from it.
    box_->setOpacity(kBoxOpacity);
    box_->runAction(showThenFade());

    // Has to come before fitScale, which would otherwise fit the banner to the width of the
    // previous message.
    setContentSize(s);
    fitScale();
}

// Treats the text as a key into knownErrors. Text without a row is not shown itself; the general
// message takes its place. The unnamed list is accepted but not used.
void ErrorManager::showUserMsgFor(const std::string& text, MsgType type, const std::vector<std::string>&) {
    std::string message = lookup(knownErrors(), text);
    showUserMsg(message.empty() ? "Error: Something went wrong" : message, type);
}

void ErrorManager::showUserMsgForCode(const std::string& code, MsgType type,
                                      const std::vector<std::string>&) {
    // Differs from showUserMsgFor in the table alone, which matters for keys such as S01 and for
    // those found in one table only, such as A02.
    std::string message = lookup(knownCodes(), code);
    showUserMsg(message.empty() ? "Error: Something went wrong" : message, type);
}
