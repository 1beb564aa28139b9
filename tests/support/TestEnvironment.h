#pragma once
#include <memory>
#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/SecureStore.h"
#include "engine/platform/Settings.h"
#include "support/TempFolder.h"

namespace testkit {

// Points the process-wide platform services at fresh temporary folders for one test and puts the previous
// ones back afterwards:
//   - Files: search paths = assets() first, then the ones installed before; writable folder = writable();
//   - Settings: a SqliteSettings in writable() ("settings.db");
//   - SecureStore: a FileSecureStore in writable() + "secure/";
//   - HttpClient: a fresh client (default time-outs, no kept connections);
//   - assets() holds "cacert.der", the CA of the loopback TestService, so the transport trusts it.
//
//   TEST(Login, SurvivesRestart) {
//       testkit::TestEnvironment env;
//       testkit::TestService service;
//       ... engine::Settings::shared() and engine::SecureStore::shared() are the temporary ones ...
//       env.reopenStores();   // as if the app had restarted (unflushed settings are dropped)
//   }
class TestEnvironment {
  public:
    TestEnvironment();
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    const std::string& root() const { return folder_.path(); }
    std::string assets() const { return folder_.path() + "assets/"; }
    std::string writable() const { return folder_.path() + "writable/"; }

    // Writes a file into the temporary assets folder and returns its full path.
    std::string writeAsset(const std::string& name, const std::string& bytes) const;

    // Replaces the installed settings store and credential store by new ones on the same files, as a
    // restart of the app would. With dropUnflushed, settings that were not flushed are lost, as in a crash;
    // otherwise the old store flushes as it closes, as at a clean exit.
    void reopenStores(bool dropUnflushed = true);

    std::shared_ptr<engine::Files> files() const { return files_; }

  private:
    TempFolder folder_;
    std::shared_ptr<engine::Files> files_;
    std::shared_ptr<engine::Files> previousFiles_;
    std::shared_ptr<engine::Settings> previousSettings_;
    std::shared_ptr<engine::SecureStore> previousSecure_;
    std::shared_ptr<engine::HttpClient> previousHttp_;
};

}  // namespace testkit
