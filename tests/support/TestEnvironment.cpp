/*
 * Swaps the process-wide files, settings, credential and HTTP services for temporary ones and
 * restores the earlier ones in the destructor. Each install() hands back the service it replaces,
 * and the object keeps it until then. Nested environments must therefore end in reverse order of
 * creation. Separately, a static initializer installs the screen table when the program loads,
 * before main runs the tests.
 */
#include "support/TestEnvironment.h"

#include "engine/platform/FileSecureStore.h"
#include "engine/platform/SqliteSettings.h"
#include "support/TestCertificates.h"
#include "support/TestScreens.h"

namespace {
// The screen table, as the start-up installs it, before any test runs; each test puts in the builders
// and pictures of the screens it shows.
[[maybe_unused]] const bool screenTableInstalled = (testkit::installScreenTable(), true);
}  // namespace

namespace testkit {
TestEnvironment::TestEnvironment() : folder_("coinwick-test") {
    // Both folders must exist before the stores below open their files in them.
    folder_.sub("assets", true);
    folder_.sub("writable", true);
    std::vector<std::string> paths{assets()};
    auto previousPaths = engine::Files::shared()->searchPaths();
    // The earlier paths come after assets(), so a file written with writeAsset() is found ahead of
    // an installed one of the same name.
    paths.insert(paths.end(), previousPaths.begin(), previousPaths.end());
    files_ = std::make_shared<engine::Files>(paths, writable());
    previousFiles_ = engine::Files::install(files_);
    previousSettings_ =
        engine::Settings::install(std::make_shared<engine::SqliteSettings>(writable() + "settings.db"));
    previousSecure_ =
        engine::SecureStore::install(std::make_shared<engine::FileSecureStore>(writable() + "secure"));
    previousHttp_ = engine::HttpClient::install(std::make_shared<engine::HttpClient>());
    writeAsset("cacert.der", TestCertificates::shared().caDer);
}

// The services are put back before the members go. folder_ is declared first and so destroyed
// last, after files_ has let go of its service.
TestEnvironment::~TestEnvironment() {
    engine::Settings::install(previousSettings_);
    engine::SecureStore::install(previousSecure_);
    engine::Files::install(previousFiles_);
    engine::HttpClient::install(previousHttp_);
}

std::string TestEnvironment::writeAsset(const std::string& name, const std::string& bytes) const {
    return folder_.write("assets/" + name, bytes);
}

// Leaves the previous services kept by the constructor alone, so the destructor still restores
// those from before the test, however often this is called.
void TestEnvironment::reopenStores(bool dropUnflushed) {
    // The cast yields null when a test has installed another kind of settings store; then nothing
    // is discarded.
    if (auto old = std::dynamic_pointer_cast<engine::SqliteSettings>(engine::Settings::shared());
        old && dropUnflushed) {
        old->discardUnflushed();
    }
    engine::Settings::install(std::make_shared<engine::SqliteSettings>(writable() + "settings.db"));
    engine::SecureStore::install(std::make_shared<engine::FileSecureStore>(writable() + "secure"));
}

}  // namespace testkit
