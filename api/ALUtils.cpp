#include "api/ALUtils.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "api/ALAccountData.h"
#include "api/ALMFAData.h"
#include "core/MoneyText.h"
#include "core/StringTools.h"

namespace {

struct DetailWord {
    const char* word;
    ALDetailStatus status;
};
// The order in which a word is matched.
constexpr DetailWord kDetailWords[] = {
    {"mfa", AL_DETAIL_MFA},       {"accounts", AL_DETAIL_ACCOUNTS}, {"failed", AL_DETAIL_FAILED},
    {"closed", AL_DETAIL_CLOSED}, {"denied", AL_DETAIL_DENIED},     {"delayed", AL_DETAIL_DELAYED},
    {"poll", AL_DETAIL_POLL},
};

}  // namespace

ALDetailStatus ALUtils::getStatusForStr(const std::string& text) {
    const std::string lower = StringTools::str_lower(text);
    for (const DetailWord& w : kDetailWords) {
        if (lower == w.word)
            return w.status;
    }
    return AL_DETAIL_NONE;
}

std::string ALUtils::getStrForStatus(ALDetailStatus status) {
    for (const DetailWord& w : kDetailWords) {
        if (w.status == status)
            return w.word;
    }
    return "none";
}

std::vector<std::shared_ptr<ALMFAData>> ALUtils::getChallenges(const json::Array& data) {
    std::vector<std::shared_ptr<ALMFAData>> list;
    list.reserve(data.Size());
    for (const json::UnknownElement& element : data)
        list.push_back(std::make_shared<ALMFAData>(element.CastTo<json::Object>()));
    return list;
}

std::vector<std::shared_ptr<ALAccountData>> ALUtils::getAccounts(const json::Array& data) {
    std::vector<std::shared_ptr<ALAccountData>> list;
    list.reserve(data.Size());
    for (const json::UnknownElement& element : data)
        list.push_back(std::make_shared<ALAccountData>(element.CastTo<json::Object>()));
    return list;
}

std::string ALUtils::singlePrecisionMoney(double value) {
    // A figure beyond the float range becomes infinity rather than an undefined conversion.
    float narrowed;
    if (std::fabs(value) > FLT_MAX)
        narrowed =
            value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    else
        narrowed = static_cast<float>(value);
    return MoneyText::dollars(static_cast<double>(narrowed));
}
