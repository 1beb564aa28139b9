/*
 * Resolves the asset's full path and compares it with the client's present setting, so a repeated
 * call with the same path neither logs nor sets anything.
 */
#include "core/ServiceCertificate.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/HttpClient.h"

void useServiceCertificate() {
    auto client = engine::HttpClient::shared();
    const std::string caPath = engine::Files::shared()->fullPathFor("cacert.der");
    const std::string oldPath = client->getSslVerification();
    if (oldPath != caPath) {
        engine::log("Coinwick: Updating SSLVerification from %s to %s", oldPath.c_str(), caPath.c_str());
        client->setSslVerification(caPath);
    }
}
