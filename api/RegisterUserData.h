#pragma once
#include <string>

#include "api/GenericData.h"

// Creates a parent account ("registeruser"); sent without user id or token. Success leaves the
// connection-lost flag alone.
class RegisterUserData : public GenericData {
  public:
    // Registers under the app's own registration code (GlobalConfigs::REGISTRATION_CODE).
    RegisterUserData(std::string nickname, std::string passwordDigest, std::string email,
                     std::string firstName, std::string lastName, std::string zipCode);
    // Registers under the given code (a sub-owner's), also when it is empty.
    RegisterUserData(std::string nickname, std::string passwordDigest, std::string email,
                     std::string firstName, std::string lastName, std::string zipCode, std::string code);

    std::string toSaveString() override;
    bool handleSaveResponse(const std::string& answer) override;
    RequestPolicy policy() const override { return RequestPolicy::standard().keepsConnectionFlagOnSuccess(); }

    std::string code;
    std::string nickname;
    std::string password;  // the MD5 digest
    std::string email;
    std::string firstname;
    std::string lastname;
    std::string zipcode;
    std::string token;  // the answer's "token"
};
