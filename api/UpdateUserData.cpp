/*
 * Sends changes to the user's account and, after the answer is read, copies the new e-mail,
 * password digest and nickname into the current login.
 */
#include "api/UpdateUserData.h"

#include "api/LoginData.h"
#include "api/ShellState.h"

// The parameters start with the e-mail, but the members start with the password, as declared; both
// are strings, so a mix-up compiles.
UpdateUserData::UpdateUserData(std::string newEmail, std::string newPasswordDigest, std::string newNickname,
                               std::string newSubscription)
    : new_password(std::move(newPasswordDigest)),
      new_email(std::move(newEmail)),
      new_nickname(std::move(newNickname)),
      new_subscription(std::move(newSubscription)) {}

std::string UpdateUserData::toSaveString() {
    std::string body = loadHead("updateuser");
    addOptionalKey(body, "new_password", new_password);
    addOptionalKey(body, "new_email", new_email);
    addOptionalKey(body, "new_nickname", new_nickname);
    addOptionalKey(body, "new_subscription", new_subscription);
    return body;
}

bool UpdateUserData::handleSaveResponse(const std::string& answer) {
    return checkAnswer(answer, Retry::Save, [this](const json::Object& a) {
        // The password is not read back, so new_password still holds the digest that was sent.
        walkKeysEmptyingAbsent(
            a, {{"email", new_email}, {"nickname", new_nickname}, {"subscription", new_subscription}});
        // Runs after the walk, so it sees the answer's e-mail and nickname; the subscription has
        // no place in the login.
        if (new_email.empty() && new_password.empty() && new_nickname.empty())
            return;
        ShellState::updateCurrentLogin([this](LoginData& login) {
            // An empty text keeps the login's present value.
            if (!new_email.empty())
                login.email = new_email;
            if (!new_password.empty())
                login.md5Password = new_password;
            if (!new_nickname.empty())
                login.nickname = new_nickname;
        });
    });
}
