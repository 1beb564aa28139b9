#pragma once
#include <memory>
#include <string>

namespace engine {

// Protected credential storage: secrets (password digest, token) by name, kept apart from the settings
// store. Nothing read from or written to it is ever logged.
//
//   engine::SecureStore::shared()->set("lastToken", token);
//   std::string token = engine::SecureStore::shared()->get("lastToken");  // empty when absent
//
// The process-wide store is a FileSecureStore in Files::shared()->writablePath() + "secure/"; tests
// install one on a temporary folder (testkit::TestEnvironment does that).
class SecureStore {
  public:
    virtual ~SecureStore() = default;

    // The text stored under the name; empty when there is none.
    virtual std::string get(const std::string& name) = 0;
    // Stores the text durably before returning; false when it could not be written (the old value stays).
    virtual bool set(const std::string& name, const std::string& value) = 0;
    virtual bool remove(const std::string& name) = 0;

    static std::shared_ptr<SecureStore> shared();
    // Replaces the process-wide store and returns the previous one; nullptr restores the default.
    static std::shared_ptr<SecureStore> install(std::shared_ptr<SecureStore> store);
};

}  // namespace engine
