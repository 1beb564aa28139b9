#include "tools/demo-service/DemoService.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "tools/demo-service/DemoActions.h"
#include "tools/demo-service/DemoChoreReport.h"
#include "tools/demo-service/DemoDatabase.h"
#include "tools/demo-service/DemoError.h"
#include "tools/demo-service/DemoRequest.h"
#include "tools/demo-service/DemoSeed.h"
#include "tools/tls/CertificateMaker.h"
#include "tools/tls/FormCodec.h"

namespace demo {
namespace {

// In seconds, 86400, the unit in which the certificate lifetimes below are computed.
constexpr long kDay = 24 * 3600;

// A file that cannot be opened gives an empty string, just like an empty file; callers take empty
// to mean missing.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Written to a temporary file and renamed, so a reader never sees half a file; private when asked.
void writeFile(const std::string& path, const std::string& bytes, bool secret) {
    // The temporary file sits beside the target, so the rename stays within one file system and
    // replaces the old file in a single step.
    const std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, secret ? 0600 : 0644);
    if (fd < 0)
        throw DemoError("cannot write " + path);
    size_t done = 0;
    // write() may take fewer bytes than offered, so each pass continues at done: of 5000 bytes, a
    // first write of 4096 leaves 904. A result of zero counts as failure, which keeps the loop
    // from spinning.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            ::close(fd);
            throw DemoError("cannot write " + path);
        }
        done += size_t(n);
    }
    ::fsync(fd);
    ::close(fd);
    if (::rename(temp.c_str(), path.c_str()) != 0)
        throw DemoError("cannot write " + path);
}

// "data" becomes "data/" and "data/" stays as it is. An empty path stays empty, since adding a
// slash would turn it into the root folder.
std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

// The lengths the lesson-video tool wrote beside the videos (file name -> seconds); empty when none.
std::map<std::string, std::string> videoLengths(const std::string& folder) {
    std::map<std::string, std::string> lengths;
    if (folder.empty())
        return lengths;
    // A missing index reads as empty text, which the parser rejects, so it ends in the same log
    // line as a malformed one. Neither stops the service; the lengths are just not known.
    try {
        const Json index = Json::parse(readFile(withSlash(folder) + "videos.json"));
        for (const auto& [name, seconds] : index.items()) {
            // One entry that is not a number is skipped without losing the others.
            if (!seconds.is_number())
                continue;
            char text[32];
            // Lengths are kept as text with two decimals, so 12.5 becomes "12.50".
            std::snprintf(text, sizeof text, "%.2f", seconds.get<double>());
            lengths[name] = text;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "demo service: no lesson video lengths in %s (%s)\n", folder.c_str(), e.what());
    }
    return lengths;
}

// A file name of the video folder: letters, digits, '-', '_' and '.', not starting with a dot.
bool plainVideoName(const std::string& name) {
    if (name.empty() || name.size() > 64 || name[0] == '.')
        return false;
    // The loop variable is unsigned because isalnum is undefined for negative values, which a
    // plain char can hold for bytes above 127. A slash is not in the allowed set, so "a/b.webm" is
    // refused.
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '-' && c != '_' && c != '.')
            return false;
    return true;
}

tls::HttpReply envelope(const Json& answer, int status = 200) {
    // By default dump() throws on invalid UTF-8. The replace handler substitutes such bytes, which
    // matters because handle() also builds replies inside its catch blocks, where a second
    // exception would escape.
    return tls::HttpReply::json(answer.dump(-1, ' ', false, Json::error_handler_t::replace), status);
}

tls::HttpReply errorReply(const std::string& message, Refusal refusal, int status) {
    Json answer = {{"status", "error"}, {"message", message}};
    // A refusal without a code leaves the member out entirely instead of sending an empty one.
    const std::string code = DemoRefusals::code(refusal);
    if (!code.empty())
        answer["code"] = code;
    return envelope(answer, status);
}

}  // namespace

DemoService::DemoService(DemoOptions options) : options_(std::move(options)) {
    if (options_.dataDir.empty())
        throw DemoError("no data folder given");
    options_.dataDir = withSlash(options_.dataDir);
    // An empty date means the real one. A given date is stored in its normalised form, and text
    // containing a space, such as "2024-05-01 10:00", is refused whatever the normaliser makes of
    // it.
    if (!options_.today.empty()) {
        const std::string given = options_.today;
        options_.today = DemoRequest::normalDate(given);
        if (options_.today.empty() || given.find(' ') != std::string::npos)
            throw DemoError("not a date to run as (YYYY-MM-DD): " + given);
    }
    // Taking the lock comes before anything else is written, so two services cannot both renew
    // certificates or seed the same folder.
    prepareFolder();
    prepareCertificates();
    db_ = std::make_unique<DemoDatabase>(options_.dataDir + "demo.db");
    if (db_->readOnly()) {
        // Nothing can be written: a seeded family is served as it stands, anything else cannot start.
        if (options_.reset || !DemoSeed::isSeeded(*db_))
            throw DemoError("cannot write the data folder " + options_.dataDir);
    } else {
        // Runs on every writable start, not just the first, so the tables are in their present
        // form before the seed check and the update below touch them.
        DemoSeed::createSchema(*db_);
        if (options_.reset || !DemoSeed::isSeeded(*db_))
            DemoSeed::seed(*db_, today(), options_.passwordIterations);
        // A folder seeded before the service had its own videos pointed them at addresses with nothing
        // behind them.
        db_->run(
            "UPDATE videos SET url = '/videos/lesson-' || id || '.webm' "
            "WHERE url LIKE 'https://example.com/coinwick-demo/lesson-%'");
    }
    actions_ = std::make_unique<DemoActions>(*db_, options_);
    tls::TlsServer::Options server;
    // TLS expects the server's own certificate first and its issuer after it, so the order of this
    // concatenation matters.
    server.certPem = certPem_ + caPem_;
    server.keyPem = keyPem_;
    server.port = options_.port;
    // A larger body is refused with the service's own envelope before a byte of it is read.
    server.maxBody = options_.maxBody;
    // Only the body of the reply is handed over here; the status given to errorReply is not part
    // of it.
    server.tooLargeBody = errorReply("Request too large.", Refusal::RequestTooLarge, 413).body;
    server_ = std::make_unique<tls::TlsServer>(server,
                                               [this](tls::HttpRequest& request) { return handle(request); });
    // baseUrl() asks server_ for its port, so this cannot move above the server's construction.
    actions_->setVideoSource(baseUrl(), videoLengths(options_.videoDir));
}

DemoService::~DemoService() {
    // The server is stopped while the folder is still locked; closing the descriptor is what gives
    // up the lock.
    stop();
    if (lockFd_ >= 0)
        ::close(lockFd_);
}

void DemoService::prepareFolder() {
    std::error_code ec;
    // Creates the data folder and its assets subfolder together; folders that already exist are
    // not an error.
    std::filesystem::create_directories(options_.dataDir + "assets", ec);
    if (ec)
        throw DemoError("cannot make the data folder " + options_.dataDir + ": " + ec.message());
    ::chmod(options_.dataDir.c_str(), 0700);
    // The lock belongs to the open descriptor, not to the file's existence. The system drops it
    // when the process ends, even by a crash, so a leftover service.lock does not block the next
    // start.
    lockFd_ = ::open((options_.dataDir + "service.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd_ < 0 || ::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        if (lockFd_ >= 0)
            ::close(lockFd_);
        lockFd_ = -1;
        throw DemoError("another demo service is using " + options_.dataDir);
    }
}

void DemoService::prepareCertificates() {
    using tls::CertificateMaker;
    const std::string dir = options_.dataDir;
    tls::CertifiedKey ca{readFile(dir + "ca-key.pem"), readFile(dir + "ca.pem")};
    bool newCa = false;
    // The authority is kept across starts, so clients that trust it need not be set up again. It
    // is replaced when its key is missing or its certificate fails the 30-day check.
    if (ca.keyPem.empty() || !CertificateMaker::validFor(ca.certPem, 30 * kDay)) {
        ca.keyPem = CertificateMaker::newKeyPem();
        ca.certPem = CertificateMaker::caCertPem(ca.keyPem, "Coinwick Demo CA", -kDay, 3650 * kDay);
        writeFile(dir + "ca-key.pem", ca.keyPem, true);
        writeFile(dir + "ca.pem", ca.certPem, false);
        newCa = true;
    }
    keyPem_ = readFile(dir + "server-key.pem");
    certPem_ = readFile(dir + "server.pem");
    // A new authority forces a new server certificate too, because one signed with the old key
    // would not verify against the new authority.
    if (newCa || keyPem_.empty() || !CertificateMaker::validFor(certPem_, 2 * kDay)) {
        keyPem_ = CertificateMaker::newKeyPem();
        // The names cover the address used by baseUrl() as well as localhost, so host name checks
        // pass for either.
        certPem_ = CertificateMaker::serverCertPem(keyPem_, "127.0.0.1", "IP:127.0.0.1,DNS:localhost", ca,
                                                   -3600, 365 * kDay);
        writeFile(dir + "server-key.pem", keyPem_, true);
        writeFile(dir + "server.pem", certPem_, false);
    }
    caPem_ = ca.certPem;
    // Written only when it is missing or differs, so a start needs no free disk space.
    const std::string der = CertificateMaker::pemToDer(ca.certPem);
    if (readFile(assetsDir() + "cacert.der") != der)
        writeFile(assetsDir() + "cacert.der", der, false);
}

uint16_t DemoService::port() const {
    return server_->port();
}

std::string DemoService::baseUrl() const {
    return "https://127.0.0.1:" + std::to_string(port()) + "/";
}

std::string DemoService::apiUrl() const {
    return baseUrl() + "api/";
}

std::string DemoService::caDer() const {
    return tls::CertificateMaker::pemToDer(caPem_);
}

std::string DemoService::assetsDir() const {
    return options_.dataDir + "assets/";
}

// Worked out on each call, so without a fixed date a service left running past midnight moves on
// to the new day.
std::string DemoService::today() const {
    return options_.today.empty() ? todayDate() : options_.today;
}

DemoDatabase& DemoService::database() {
    return *db_;
}

void DemoService::stop() {
    if (server_)
        server_->stop();
}

tls::HttpReply DemoService::handle(tls::HttpRequest& http) {
    const auto start = std::chrono::steady_clock::now();
    // GET requests, other methods and unknown paths return before the end of this function, so the
    // observer and the log see only posts to the API.
    if (http.method == "GET")
        return handleGet(http);
    if (http.method != "POST")
        return errorReply("Only POST and GET are served.", Refusal::WrongMethod, 405);
    if (http.path != "/api" && http.path != "/api/")
        return errorReply("Not found.", Refusal::NotFound, 404);
    // Stays "?" when the request cannot be parsed, so the log and the observer still have
    // something to show.
    std::string action = "?";
    tls::HttpReply reply;
    try {
        if (http.body.size() > options_.maxBody)
            throw DemoError(Refusal::RequestTooLarge, "Request too large.", 413);
        DemoRequest request = DemoRequest::parse(http.body);
        action = request.action();
        Json members = actions_->run(request, http.peer);
        Json answer = {{"status", "success"}, {"message", ""}};
        // Copied over the defaults, so an action may replace the empty message or even the status.
        // The execution time is set afterwards and wins over a member of the same name.
        for (auto& [key, value] : members.items()) answer[key] = value;
        char took[32];
        std::snprintf(took, sizeof took, "%.4f",
                      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        answer["execution_time"] = took;
        reply = envelope(answer);
    } catch (const DemoError& e) {
        reply = errorReply(e.what(), e.refusal(), e.httpStatus());
    } catch (const std::exception& e) {
        // Anything unforeseen is still an answer, never a crash; its details stay in the service's log.
        std::fprintf(stderr, "demo service: %s failed: %s\n", action.c_str(), e.what());
        reply = errorReply("The demo service could not do that.", Refusal::ServiceFault, 500);
    }
    // Called for successes and failures alike, with the exact body that is about to be returned.
    if (options_.observer)
        options_.observer(action, reply.body);
    if (options_.log) {
        // The action name only: bodies carry tokens, digests and bank credentials.
        std::fprintf(stderr, "demo service: %s -> %d\n", action.substr(0, 40).c_str(), reply.status);
    }
    return reply;
}

tls::HttpReply DemoService::handleGet(const tls::HttpRequest& http) {
    tls::FormPairs query = tls::parseForm(http.query);
    // Gives the first value when a name is repeated and an empty string when it is absent.
    auto field = [&](const std::string& name) {
        for (const auto& [k, v] : query) {
            if (k == name)
                return v;
        }
        return std::string();
    };
    // The one action answered over GET; any other falls through to the final 404.
    if ((http.path == "/api" || http.path == "/api/") && field("action") == "gets3asset") {
        std::string png = actions_->proxiedPicture(field("url"));
        if (png.empty())
            return errorReply("Not found.", Refusal::NotFound, 404);
        return tls::HttpReply::bytes(std::move(png), "image/png");
    }
    const std::string pictures = "/pictures/";
    // Comparing from position 0 is fine for paths shorter than the prefix: they simply do not
    // match. "/pictures/cat.png" leaves "cat.png".
    if (http.path.compare(0, pictures.size(), pictures) == 0) {
        std::string png = actions_->picture(http.path.substr(pictures.size()));
        if (png.empty())
            return errorReply("Not found.", Refusal::NotFound, 404);
        return tls::HttpReply::bytes(std::move(png), "image/png");
    }
    const std::string videos = "/videos/";
    if (http.path.compare(0, videos.size(), videos) == 0)
        return lessonVideo(http.path.substr(videos.size()));
    // Title and text go into the HTML unescaped, which suits the fixed strings passed here; text
    // taken from a request would need escaping first.
    auto page = [](const std::string& title, const std::string& text) {
        return tls::HttpReply::bytes("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title +
                                         "</title></head><body><h1>" + title + "</h1><p>" + text +
                                         "</p></body></html>",
                                     "text/html; charset=utf-8");
    };
    if (http.path == "/docs/Terms/" || http.path == "/docs/Terms")
        return page("Terms of Use",
                    "This is the local Coinwick demo service. Nothing here is a real account.");
    if (http.path == "/docs/Privacy/" || http.path == "/docs/Privacy")
        return page("Privacy",
                    "The demo keeps its data in a folder on this computer and sends nothing anywhere.");
    if (http.path == "/pdf/" || http.path == "/pdf") {
        // The key in the query selects the user whose report is shown, and 0 means that no user
        // matched.
        const int64_t user = DemoChoreReport::userOf(*db_, field("k"));
        if (user == 0)
            return errorReply("Not found.", Refusal::NotFound, 404);
        return tls::HttpReply::bytes(DemoChoreReport::page(*db_, user, today()), "text/html; charset=utf-8");
    }
    return errorReply("Not found.", Refusal::NotFound, 404);
}

tls::HttpReply DemoService::lessonVideo(const std::string& name) const {
    // The length test must precede the suffix test, as size() - 5 would wrap around for shorter
    // names. Six is ".webm" plus at least one character, so "a.webm" passes and a bare ".webm"
    // does not.
    if (options_.videoDir.empty() || !plainVideoName(name) || name.size() < 6 ||
        name.compare(name.size() - 5, 5, ".webm") != 0)
        return errorReply("Not found.", Refusal::NotFound, 404);
    // The whole video is read into memory, and an empty file is answered like a missing one.
    std::string bytes = readFile(withSlash(options_.videoDir) + name);
    if (bytes.empty())
        return errorReply("Not found.", Refusal::NotFound, 404);
    return tls::HttpReply::bytes(std::move(bytes), "video/webm");
}

}  // namespace demo
