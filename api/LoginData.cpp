#include "api/LoginData.h"

#include "api/RequestProgress.h"
#include "api/SecretRedactor.h"
#include "core/GlobalConfigs.h"
#include "core/WebTextureNode.h"
#include "engine/base/Log.h"
#include "engine/platform/SecureStore.h"
#include "engine/platform/Settings.h"

bool AvatarData::operator<(const AvatarData& other) const {
    const int mine = GenericData::leadingInt(ownerId);
    const int theirs = GenericData::leadingInt(other.ownerId);
    if (mine != theirs)
        return mine < theirs;
    return name < other.name;
}

LoginData::LoginData(std::string signInName, std::string passwordDigest, std::string deviceWord)
    : email(std::move(signInName)), md5Password(std::move(passwordDigest)), device(std::move(deviceWord)) {}

LoginData::LoginData(std::string signInName, std::string passwordDigest, std::string deviceWord,
                     std::string knownToken)
    : email(std::move(signInName)),
      md5Password(std::move(passwordDigest)),
      device(std::move(deviceWord)),
      token(std::move(knownToken)) {}

// --- Sign-in ------------------------------------------------------------------------------------------

RequestPolicy LoginData::policy() const {
    // The sign-in hands nothing to the debug hook and never repeats itself on "Unauthorized".
    return RequestPolicy::standard().noBodyHook().noAnswerHook().noRetry();
}

std::string LoginData::toLoadString() {
    // The digest is masked by value in anything this sign-in logs, an error quoting it included.
    SecretRedactor::addSecretValue(md5Password);
    std::string body = plainHead("login");
    addKey(body, email.find('@') != std::string::npos ? "email" : "username", email);
    addKey(body, "password", md5Password);
    addKey(body, "device", device);
    addKey(body, "version", GlobalConfigs::APP_VERSION);
    // The key the service gave this device at an earlier sign-in: the service then knows the device, so
    // someone guessing the password elsewhere never slows the owner down.
    const std::string deviceKey = engine::SecureStore::shared()->get(kDeviceKeyEntry);
    SecretRedactor::addSecretValue(deviceKey);
    addOptionalKey(body, "devicekey", deviceKey);
    return body;
}

bool LoginData::handleLoadResponse(const std::string& answer) {
    return checkAnswer(answer, Retry::Load, [this](const json::Object& a) {
        RequestProgress::completeLoadBarTask();
        RequestProgress::setThinkerText("Fetchin' Files");
        walkKeysEmptyingAbsent(a, {{"email", email},
                                   {"token", token},
                                   {"ownername", ownername},
                                   {"nickname", nickname},
                                   {"userid", userid},
                                   {"version", version},
                                   {"versionmessage", versionmessage},
                                   {"subscription", subscription},
                                   {"hashkey", hashkey},
                                   {"birthdaynote", birthdaynote},
                                   {"youtube", youtube},
                                   {"resources", resources},
                                   {"ebanking_name", ebanking_name},
                                   {"ysa_name", ysa_name},
                                   {"sync_pin", sync_pin},
                                   {"sync_enabled", sync_enabled},
                                   {"mx_userid", mx_userid},
                                   {"ysa_email", ysa_email},
                                   {"ysa_url", ysa_url},
                                   {"primary_color", primary_color},
                                   {"sky_color", sky_color},
                                   {"ownertype", ownertype},
                                   {"displayname", displayname},
                                   {"appname", appname}});
        SecretRedactor::addLoginSecrets(*this);
        rememberDeviceKey(textOf(a, "devicekey"));
        GlobalConfigs::SYNC_ENABLED.store(leadingInt(sync_enabled) == 1);
        readPictures(objectOf(a, "assets"));
    });
}

void LoginData::readPictures(const json::Object& assets) {
    const json::Object& header = objectOf(assets, "qcheader");
    if (header.Find("asset") != header.end()) {
        qcheader = WebTextureNode::create(textOf(header, "asset"), textOf(header, "id"));
    }
    RequestProgress::completeLoadBarTask();

    struct Logo {
        const char* key;
        std::shared_ptr<WebTextureNode>& node;
    };
    for (const Logo& logo :
         {Logo{"banklogo", banklogo}, Logo{"bankcolorlogo", bankcolorlogo}, Logo{"applogo", applogo}}) {
        const json::Object& entry = objectOf(assets, logo.key);
        const std::string asset = textOf(entry, "asset");
        if (!asset.empty())
            logo.node = WebTextureNode::create(asset, textOf(entry, "id"));
        RequestProgress::completeLoadBarTask();
    }

    // An entry that makes no picture (no id) adds nothing; the first of two equal keys stays.
    avatars.clear();
    for (const json::UnknownElement& element : arrayOf(assets, "avatars")) {
        const json::Object& entry = objectOf(element);
        const std::string asset = textOf(entry, "asset");
        if (asset.empty())
            continue;
        const std::string id = textOf(entry, "id");
        AvatarData key{textOf(entry, "ownerid"), "ID" + id, textOf(entry, "name")};
        if (avatars.count(key))
            continue;
        if (auto node = WebTextureNode::create(asset, id))
            avatars.emplace(std::move(key), std::move(node));
    }
    RequestProgress::completeLoadBarTask();

    closetPictures.clear();
    for (const json::UnknownElement& element : arrayOf(assets, "closetitems")) {
        const json::Object& entry = objectOf(element);
        const std::string id = textOf(entry, "id");
        if (id.empty())
            continue;
        const int number = leadingInt(id);
        if (closetPictures.count(number))
            continue;
        if (auto node = WebTextureNode::create(textOf(entry, "asset"), id))
            closetPictures.emplace(number, std::move(node));
    }
    RequestProgress::completeLoadBarTask();
}

void LoginData::reportJsonError(const std::string& text) {
    engine::log("Login Error: %s", text.c_str());
}

// --- Saved login --------------------------------------------------------------------------------------

std::string LoginData::toSaveString() {
    json::Object saved;
    saved["email"] = json::String(email);
    saved["userid"] = json::String(userid);
    saved["device"] = json::String(device);
    saved["ebanking"] = json::String(ebanking_name);
    saved["youthaccount"] = json::String(ysa_name);
    return json::Writer::ToString(saved);
}

void LoginData::rememberDeviceKey(const std::string& key) {
    if (key.empty())
        return;
    SecretRedactor::addSecretValue(key);
    auto secure = engine::SecureStore::shared();
    if (secure->get(kDeviceKeyEntry) != key)
        secure->set(kDeviceKeyEntry, key);
}

bool LoginData::writeSecrets() {
    auto secure = engine::SecureStore::shared();
    const bool digestOk = secure->set(kDigestEntry, md5Password);
    const bool tokenOk = secure->set(kTokenEntry, token);
    return digestOk && tokenOk;
}

bool LoginData::saveLocal() {
    const bool secretsOk = writeSecrets();
    return GenericData::saveLocal() && secretsOk;
}

bool LoginData::recoverLogin() {
    auto fail = [this] {
        lastError_ = kRecoverError;
        return false;
    };
    const std::string stored = engine::Settings::shared()->getString(kStorageKey);
    if (stored.empty())
        return fail();
    json::Object saved;
    try {
        saved = parseAnswer(stored);
    } catch (const json::Exception&) {
        return fail();
    }
    walkKeysEmptyingAbsent(saved, {{"email", email},
                                   {"userid", userid},
                                   {"device", device},
                                   {"ebanking", ebanking_name},
                                   {"youthaccount", ysa_name}});

    // The older form kept the digest and the token in the settings store: move them to the protected
    // storage and rewrite the stored text without them, whichever of the two was found. The text is
    // rewritten only once the protected storage holds them, so a failed write loses nothing.
    auto secure = engine::SecureStore::shared();
    bool foundInSettings = false;
    bool movedAll = true;
    struct Secret {
        const char* entry;
        std::string& field;
    };
    for (const Secret& secret : {Secret{kDigestEntry, md5Password}, Secret{kTokenEntry, token}}) {
        if (saved.Find(secret.entry) != saved.end()) {
            foundInSettings = true;
            secret.field = textOf(saved, secret.entry);
            movedAll = secure->set(secret.entry, secret.field) && movedAll;
        } else {
            secret.field = secure->get(secret.entry);
        }
    }
    SecretRedactor::addLoginSecrets(*this);
    // The rewrite replaces the row, but the old text would stay in the database's journal and free
    // space: purge those copies so no digest or token is left on disk.
    if (foundInSettings && movedAll && saveLocal())
        engine::Settings::shared()->purgeOldCopies();

    if (email.empty() || md5Password.empty() || email == "none")
        return fail();
    return true;
}

// --- Sign-in edit awaiting its answer -----------------------------------------------------------------

bool LoginData::keepPendingEdit(const PendingEdit& edit) {
    SecretRedactor::addSecretValue(edit.digest);
    json::Object kept;
    kept["from"] = json::String(edit.from);
    kept["email"] = json::String(edit.email);
    kept["digest"] = json::String(edit.digest);
    kept["userid"] = json::String(edit.userid);
    return engine::SecureStore::shared()->set(kPendingEditEntry, json::Writer::ToString(kept));
}

LoginData::PendingEdit LoginData::pendingEdit() {
    const std::string stored = engine::SecureStore::shared()->get(kPendingEditEntry);
    if (stored.empty())
        return {};
    try {
        const json::Object kept = parseAnswer(stored);
        PendingEdit edit{textOf(kept, "from"), textOf(kept, "email"), textOf(kept, "digest"),
                         textOf(kept, "userid")};
        if (!edit.from.empty() && !edit.email.empty() && !edit.digest.empty()) {
            SecretRedactor::addSecretValue(edit.digest);
            return edit;
        }
    } catch (const json::Exception&) {
    }
    return {};
}

void LoginData::forgetPendingEdit() {
    auto secure = engine::SecureStore::shared();
    if (!secure->get(kPendingEditEntry).empty())
        secure->remove(kPendingEditEntry);
}

bool LoginData::refusedBy(const GenericData& request) {
    const std::string answer = request.lastResponseMessage();
    if (isTransportFailure(answer))
        return false;
    try {
        return textOf(parseAnswer(answer), "status") != "success";
    } catch (const json::Exception&) {
        return false;
    }
}
