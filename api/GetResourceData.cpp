#include "api/GetResourceData.h"

GetResourceData::GetResourceData() {
    policy.bodyToHook = false;
    policy.clearLostOnSuccess = false;
}

std::string GetResourceData::toLoadString() { return loadHead("getownerresource"); }

bool GetResourceData::handleLoadResponse(const std::string& answer) {
    return checkAnswer(answer, [this](const json::Object& root) {
        resources.clear();
        for (const json::UnknownElement& element : arrayOrEmpty(root, "resource")) {
            auto resource = std::make_shared<CWResourceData>(objectOrEmpty(element));
            if (!resource->id.empty()) {
                resources.push_back(std::move(resource));
            }
        }
    });
}
