/*
 * Builds the "registeruser" request from the parent's details and a registration code, and keeps
 * the token from the answer. Both constructors end in the seven-argument one, so the members are
 * set in one place.
 */
#include "api/RegisterUserData.h"

#include "core/GlobalConfigs.h"

RegisterUserData::RegisterUserData(std::string nick, std::string passwordDigest, std::string mail,
                                   std::string first, std::string last, std::string zip)
    : RegisterUserData(std::move(nick), std::move(passwordDigest), std::move(mail), std::move(first),
                       std::move(last), std::move(zip), GlobalConfigs::REGISTRATION_CODE) {}

RegisterUserData::RegisterUserData(std::string nick, std::string passwordDigest, std::string mail,
                                   std::string first, std::string last, std::string zip,
                                   std::string registrationCode)
    : code(std::move(registrationCode)),
      nickname(std::move(nick)),
      password(std::move(passwordDigest)),
      email(std::move(mail)),
      firstname(std::move(first)),
      lastname(std::move(last)),
      zipcode(std::move(zip)) {}

std::string RegisterUserData::toSaveString() {
    // plainHead rather than saveHead, since a parent who is only registering has no user id or
    // token to send yet.
    std::string body = plainHead("registeruser");
    addKey(body, "code", code);
    addKey(body, "nickname", nickname);
    // Sent as stored; the caller has to pass the digest, as nothing here hashes it.
    addKey(body, "password", password);
    addKey(body, "email", email);
    addKey(body, "firstname", firstname);
    addKey(body, "lastname", lastname);
    addKey(body, "zipcode", zipcode);
    return body;
}

bool RegisterUserData::handleSaveResponse(const std::string& answer) {
    return checkAnswer(answer, Retry::Save, [this](const json::Object& a) { token = textOf(a, "token"); });
}
