#include "api/ALSubmitMFAData.h"

#include "engine/base/Log.h"

ALSubmitMFAData::ALSubmitMFAData(const std::vector<std::string>& texts) {
    for (size_t i = 3; i < texts.size(); i += 4) {
        std::map<std::string, std::string> answer;
        answer[texts[i - 3]] = texts[i - 2];
        answer[texts[i - 1]] = texts[i];
        answers.push_back(std::move(answer));
    }
}

// The load form of the head, user id before token, like the other link requests.
std::string ALSubmitMFAData::toSaveString() {
    std::string body = loadHead("submitmfa");
    addKey(body, "mfa", ALLinkAnswer::answersText(answers));
    return body;
}

bool ALSubmitMFAData::handleSaveResponse(const std::string& answer) {
    try {
        const std::shared_ptr<const json::Object> object = answerObject(answer);
        if (object->Find("code") == object->end())
            return false;
        const ALLinkAnswer link(object, true);
        detailStatus = link.detailStatus();
        if (!link.succeeded() || detailStatus == AL_DETAIL_FAILED || detailStatus == AL_DETAIL_NONE)
            return false;
        link.takeLists(challenges, accounts);
        return true;
    } catch (const json::Exception& e) {
        engine::log("ALSubmitMFAData::handleSaveResponse ERROR! %s", e.what());
        return false;
    }
}
