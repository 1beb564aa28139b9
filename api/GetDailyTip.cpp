/*
 * Builds a fresh tip on success, from an empty object when "dailytip" is absent.
 */
#include "api/GetDailyTip.h"

bool GetDailyTip::handleLoadResponse(const std::string& answer) {
    return checkAnswer(answer, Retry::Load, [this](const json::Object& a) {
        tip = std::make_shared<TipData>(objectOf(a, "dailytip"));
    });
}
