#include "api/ALLinkAnswer.h"

#include <climits>
#include <cmath>

#include "api/ALAccountData.h"
#include "api/ALMFAData.h"
#include "api/ALUtils.h"
#include "core/StringTools.h"
#include "engine/base/Log.h"

namespace {

std::string quoted(const std::string& text) {
    return json::Writer::ToString(json::UnknownElement(json::String(text)));
}

void appendEntry(std::string& out, const std::string& key, const std::string& value) {
    out += quoted(key);
    out += " : ";
    out += quoted(value);
}

}  // namespace

ALLinkAnswer::ALLinkAnswer(std::shared_ptr<const json::Object> answer, bool readDetail)
    : answer_(std::move(answer)) {
    status_ = GenericData::textOf(*answer_, "status");
    const double code = std::trunc(GenericData::numberOf(*answer_, "code"));
    code_ = code >= INT_MAX ? INT_MAX : code <= INT_MIN ? INT_MIN : static_cast<int>(code);
    if (readDetail) {
        detail_ = GenericData::textOf(*answer_, "detail");
        detailStatus_ = ALUtils::getStatusForStr(detail_);
    }
    succeeded_ = StringTools::str_lower(status_) == "success" && code >= 200 && code <= 299;
}

void ALLinkAnswer::takeLists(std::vector<std::shared_ptr<ALMFAData>>& challenges,
                             std::vector<std::shared_ptr<ALAccountData>>& accounts, bool noneIsMfa) const {
    if (detailStatus_ == AL_DETAIL_MFA || (noneIsMfa && detailStatus_ == AL_DETAIL_NONE))
        challenges = ALUtils::getChallenges(data());
    else if (detailStatus_ == AL_DETAIL_ACCOUNTS)
        accounts = ALUtils::getAccounts(data());
}

bool ALLinkAnswer::handleListsAnswer(const AnswerReader& read, const char* jsonErrorFormat,
                                     ALDetailStatus& detail,
                                     std::vector<std::shared_ptr<ALMFAData>>& challenges,
                                     std::vector<std::shared_ptr<ALAccountData>>& accounts, bool noneIsMfa) {
    try {
        const ALLinkAnswer link(read(), true);
        detail = link.detailStatus();
        if (!link.succeeded())
            return false;
        link.takeLists(challenges, accounts, noneIsMfa);
        return true;
    } catch (const json::Exception& e) {
        engine::log(jsonErrorFormat, e.what());
        return false;
    }
}

std::string ALLinkAnswer::credentialsText(const std::map<std::string, std::string>& valuesByGuid) {
    std::string out = "[";
    bool first = true;
    for (const auto& [guid, value] : valuesByGuid) {
        if (!first)
            out += ',';
        first = false;
        out += '{';
        appendEntry(out, "guid", guid);
        out += ',';
        appendEntry(out, "value", value);
        out += '}';
    }
    out += ']';
    return out;
}

std::string ALLinkAnswer::answersText(const std::vector<std::map<std::string, std::string>>& answers) {
    std::string out = "[";
    for (size_t i = 0; i < answers.size(); ++i) {
        if (i)
            out += ',';
        out += '{';
        bool first = true;
        for (const auto& [key, value] : answers[i]) {
            if (!first)
                out += ',';
            first = false;
            appendEntry(out, key, value);
        }
        out += '}';
    }
    out += ']';
    return out;
}
