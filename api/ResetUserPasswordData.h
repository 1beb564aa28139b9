#pragma once
#include <string>

#include "api/GenericData.h"

// Asks the service to reset a forgotten password ("resetuserpassword"); sent without user id or token.
class ResetUserPasswordData : public GenericData {
  public:
    explicit ResetUserPasswordData(std::string emailAddress) : email(std::move(emailAddress)) {}

    std::string toSaveString() override {
        std::string body = plainHead("resetuserpassword");
        addKey(body, "email", email);
        return body;
    }
    bool handleSaveResponse(const std::string& answer) override { return checkAnswer(answer, Retry::Save); }

    std::string email;
};
