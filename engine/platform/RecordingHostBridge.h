/*
 * Stands in for a host bridge in tests: the overridden requests append a Call to one list and
 * report success, so a caller follows its success path and a test then compares the list.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/platform/HostBridge.h"

namespace engine {

// A host bridge for tests: performs nothing and keeps every request in order.
class RecordingHostBridge : public HostBridge {
  public:
    struct Call {
        std::string method;  // "postEmail", "savePictureToPhotos" or "openStorePage"
        std::vector<std::string> args;
        // Compares method and args, so a whole calls() list can be checked against an expected one
        // with a single ==.
        bool operator==(const Call&) const = default;
    };

    bool postEmail(const std::string& recipient, const std::string& subject,
                   const std::string& body) override {
        // Arguments are kept in parameter order, which expected calls must match.
        calls_.push_back({"postEmail", {recipient, subject, body}});
        return true;
    }
    bool savePictureToPhotos(const std::string& fullPath, const std::string& fileName) override {
        calls_.push_back({"savePictureToPhotos", {fullPath, fileName}});
        return true;
    }
    bool openStorePage(const std::string& address) override {
        calls_.push_back({"openStorePage", {address}});
        return true;
    }

    const std::vector<Call>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

  private:
    std::vector<Call> calls_;
};

}  // namespace engine
