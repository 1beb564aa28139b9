#pragma once
#include <map>
#include <memory>
#include <string>

#include "api/GenericData.h"

class WebTextureNode;

// The key of the login's avatar table: ordered by the integer value of the owner id, then by name byte
// by byte; two entries with the same owner-id value and name are one key.
struct AvatarData {
    std::string ownerId;  // "ownerid"
    std::string idKey;    // "ID" followed by the entry's "id"
    std::string name;     // "name"

    bool operator<(const AvatarData& other) const;
};

// The signed-in parent's account: the sign-in request (action "login"; load() signs in), the holder of
// everything the sign-in answer tells about the account, its institution and branding, and the saved
// login (save() stores it locally, recoverLogin() reads it back).
//
// Once published as the current login (ShellState::setCurrentLogin) a record is never changed: a renewed
// sign-in or an edit publishes a new record (ShellState::updateCurrentLogin copies, edits, swaps).
class LoginData : public GenericData {
  public:
    LoginData() = default;
    LoginData(std::string signInName, std::string passwordDigest, std::string device);
    LoginData(std::string signInName, std::string passwordDigest, std::string device, std::string token);

    // Sign-in body: "action=login&email=" (or "&username=" without "@"), "&password=", "&device=",
    // "&version=4.2.6"; no user id and no token.
    std::string toLoadString() override;
    bool handleLoadResponse(const std::string& answer) override;
    RequestPolicy policy() const override;
    bool savesToDB() const override { return false; }
    bool loadsFromDB() const override { return true; }

    // --- Saved login ----------------------------------------------------------------------------------
    std::string storageKey() const override { return kStorageKey; }
    // The five plain members as JSON text ("email", "userid", "device", "ebanking", "youthaccount").
    std::string toSaveString() override;
    // Writes the digest and the token to the protected credential storage, then the plain members to
    // the settings store under "_cw_login_", and flushes; false when either store could not be written.
    bool saveLocal() override;
    // Fills the record from the saved login; false with "Unable to recover login." when none is usable.
    // A login saved in the older form (secrets in the settings store) is moved to the protected storage.
    bool recoverLogin();

    // A sign-in edit (e-mail or password) sent and not yet answered, kept in the protected storage: a
    // lost answer may have changed the sign-in on the service, so a sign-in of `from` that is refused
    // tries these once. The fields are the edited e-mail and digest; empty when none is kept. `userid`:
    // the account the edit was made in (empty in an edit kept by an older version).
    struct PendingEdit {
        std::string from;
        std::string email;
        std::string digest;
        std::string userid;
    };
    static bool keepPendingEdit(const PendingEdit& edit);
    static PendingEdit pendingEdit();
    static void forgetPendingEdit();
    // True when the service answered the request and refused it (not a lost or unreadable answer).
    static bool refusedBy(const GenericData& request);
    static constexpr const char* kPendingEditEntry = "pendingSignInEdit";

    static constexpr const char* kStorageKey = "_cw_login_";
    static constexpr const char* kDigestEntry = "md5Password";
    static constexpr const char* kTokenEntry = "lastToken";
    // The service's key for this device, kept across sign-outs: it tells the service the device signed
    // in to the account before.
    static constexpr const char* kDeviceKeyEntry = "deviceKey";
    static constexpr const char* kRecoverError = "Unable to recover login.";

    // --- Fields (named after the service's keys) ------------------------------------------------------
    std::string nickname;
    std::string email;        // the sign-in name: user name or e-mail; the answer's "email" after sign-in
    std::string md5Password;  // the password's MD5 digest (32 lower-case hex digits)
    std::string device;       // the device word, "Droid"
    std::string ownername;
    std::string token;
    std::string userid;
    std::string version;
    std::string versionmessage;
    std::string subscription;
    std::string hashkey;
    std::string youtube;
    std::string birthdaynote;
    std::string resources;
    std::string ebanking_name;
    std::string ysa_name;
    std::string sync_pin;
    std::string sync_enabled;
    std::string mx_userid;
    std::string ysa_email;
    std::string ysa_url;
    std::string primary_color;
    std::string sky_color;
    std::string ownertype;
    std::string displayname;
    std::string appname;

    std::map<AvatarData, std::shared_ptr<WebTextureNode>> avatars;
    std::map<int, std::shared_ptr<WebTextureNode>> closetPictures;
    std::shared_ptr<WebTextureNode> banklogo;
    std::shared_ptr<WebTextureNode> bankcolorlogo;
    std::shared_ptr<WebTextureNode> applogo;
    std::shared_ptr<WebTextureNode> qcheader;  // the ZovozIdove header

  protected:
    void reportJsonError(const std::string& text) override;

  private:
    void readPictures(const json::Object& assets);
    bool writeSecrets();
    // Keeps the device key a sign-in answer gives (none: the one kept stays).
    static void rememberDeviceKey(const std::string& key);
};
