#pragma once
// The demo family service: a small, stateful stand-in for the family service that the run command starts
// beside the app. It listens on 127.0.0.1 over TLS with a CA and server certificate it makes itself, keeps
// everything in one SQLite database in its data folder, and answers every action the app's request
// records send, in the same request and answer forms.
//
//   demo::DemoOptions options;
//   options.dataDir = "/tmp/demo/";            // made when missing; holds the database and certificates
//   demo::DemoService service(options);        // seeded on first start, listening when constructed
//   ... point the app at service.apiUrl() and trust service.caDer() as the asset "cacert.der" ...
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "tools/demo-service/DemoSignInThrottle.h"
#include "tools/tls/TlsServer.h"

namespace demo {

class DemoDatabase;
class DemoActions;

struct DemoOptions {
    std::string dataDir;                         // the data folder
    uint16_t port = 0;                           // 0: a free port
    long tokenSeconds = 7 * 24 * 3600;           // how long a sign-in's token stays valid
    bool reset = false;                          // seed afresh even when a database exists
    std::string today;                           // the date the service runs as ("YYYY-MM-DD"); empty: the
                                                 // computer's own date
    std::string cloudHost = "s3.amazonaws.com";  // picture addresses name this host; the app fetches
                                                 // them through the service's picture proxy
    int passwordIterations = 210000;             // PBKDF2 rounds for new password hashes
    size_t maxBody = 1024 * 1024;                // larger request bodies are refused
    bool log = false;                            // one line per request on stderr (never a body or a secret)
    // Sees each API action's name and answer text (for tests); called on the server's threads.
    std::function<void(const std::string& action, const std::string& answer)> observer;
    std::string videoDir;  // the lesson videos (lesson-N.webm and their lengths in videos.json), served at
                           // /videos/<name>; empty: none
    SignInLimits signIn;   // how repeated failed sign-ins are slowed
    // Off: "requestid" and "expectedvalue" are ignored, as by a service that does not know them.
    bool requestKeys = true;
    // The pictures the service serves (logos, avatars, badges, closet items, resources), drawn by the
    // build; the build tree's folder unless told.
    std::string pictureDir = COINWICK_DEMO_PICTURES_DIR;
};

class DemoService {
  public:
    // Throws std::runtime_error (with the reason) when the folder, database, certificates or port fail, or
    // when another demo service already uses the data folder.
    explicit DemoService(DemoOptions options);
    ~DemoService();
    DemoService(const DemoService&) = delete;
    DemoService& operator=(const DemoService&) = delete;

    uint16_t port() const;
    std::string baseUrl() const;  // "https://127.0.0.1:<port>/"
    std::string apiUrl() const;   // baseUrl() + "api/"
    std::string caDer() const;    // the CA certificate, DER
    // Where the CA's DER form is written, as the asset "cacert.der": <dataDir>/assets/cacert.der.
    std::string assetsDir() const;
    const DemoOptions& options() const { return options_; }
    // The date the service runs as: the option's, else the computer's.
    std::string today() const;
    DemoDatabase& database();

    void stop();

  private:
    tls::HttpReply handle(tls::HttpRequest& request);
    tls::HttpReply handleGet(const tls::HttpRequest& request);
    tls::HttpReply lessonVideo(const std::string& name) const;
    void prepareFolder();
    void prepareCertificates();

    DemoOptions options_;
    int lockFd_ = -1;
    std::string certPem_, keyPem_, caPem_;
    std::unique_ptr<DemoDatabase> db_;
    std::unique_ptr<DemoActions> actions_;
    std::unique_ptr<tls::TlsServer> server_;  // last: stops before what it calls into goes away
};

}  // namespace demo
