#include "api/GetResourceData.h"

std::string GetResourceData::toLoadString() {
    return loadHead("getownerresource");
}

bool GetResourceData::handleLoadResponse(const std::string& answer) {
    return checkAnswer(answer, Retry::Load, [this](const json::Object& root) {
        resources.clear();
        for (const json::UnknownElement& element : arrayOf(root, "resource")) {
            auto resource = std::make_shared<CWResourceData>(objectOf(element));
            if (!resource->id.empty()) {
                resources.push_back(std::move(resource));
            }
        }
    });
}

RequestPolicy GetResourceData::policy() const {
    return RequestPolicy::standard().noBodyHook().keepsConnectionFlagOnSuccess();
}
