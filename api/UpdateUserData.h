#pragma once
#include <string>

#include "api/GenericData.h"

// Changes the signed-in parent's e-mail, password, nickname or weekly chore-report subscription
// ("updateuser"). Only non-empty changes are sent; success reads the stored values back and publishes a
// current login carrying them.
class UpdateUserData : public GenericData {
  public:
    // Note the argument order: e-mail first.
    UpdateUserData(std::string newEmail, std::string newPasswordDigest, std::string newNickname,
                   std::string newSubscription);

    std::string toSaveString() override;
    bool handleSaveResponse(const std::string& answer) override;

    std::string new_password;      // the new password's MD5 digest
    std::string new_email;         // after success: the answer's "email"
    std::string new_nickname;      // after success: the answer's "nickname"
    std::string new_subscription;  // "T", "F" or empty; after success: the answer's "subscription"
};
