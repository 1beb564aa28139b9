/*
 * Runs a loopback HTTPS server that answers from replies scripted by the test and records the
 * requests it gets. A request passes through answer(), which parses it, records it, then picks a
 * scripted reply by its "action" field or a served file by its path. Scripts, files, the fallback
 * and the records share mutex_. The helpers lock it for themselves and answer() does not hold it,
 * since a std::mutex must not be locked twice by one thread.
 */
#include "support/TestService.h"

#include <stdexcept>

#include "tools/tls/FormCodec.h"

namespace testkit {

// Sets no content type, so the reply keeps the one a new Reply starts with.
Reply Reply::json(std::string body, int status) {
    Reply r(std::move(body));
    r.status = status;
    return r;
}

Reply Reply::text(std::string body, int status) {
    return bytes(std::move(body), "text/plain", status);
}

Reply Reply::bytes(std::string body, std::string contentType, int status) {
    Reply r(std::move(body));
    r.status = status;
    r.contentType = std::move(contentType);
    return r;
}

Reply Reply::dropped() {
    Reply r;
    r.drop = true;
    return r;
}

// Takes a finished reply and adds the wait, so it combines with the other makers, as in
// delayed(200ms, Reply::dropped()).
Reply Reply::delayed(std::chrono::milliseconds delay, Reply then) {
    then.delay = delay;
    return then;
}

Reply Reply::streamed(size_t bytes) {
    Reply r;
    r.contentType = "text/plain";
    r.streamBytes = bytes;
    // The report is held by a shared pointer, so copies of this reply and the server's answer
    // refer to the same one. A test that keeps a copy can look at it after the transfer.
    r.report = std::make_shared<tls::StreamReport>();
    return r;
}

Reply Reply::endlessChunked() {
    Reply r;
    r.contentType = "text/plain";
    r.streamEndless = true;
    r.report = std::make_shared<tls::StreamReport>();
    return r;
}

Reply Reply::redirect(std::string location, int status) {
    Reply r = text("moved", status);
    r.headers.emplace_back("Location", std::move(location));
    return r;
}

// Returns the first value when a name is repeated. An absent field and an empty one both give an
// empty string; has() tells them apart.
std::string RecordedRequest::field(const std::string& name) const {
    for (const auto& [k, v] : form) {
        if (k == name)
            return v;
    }
    return {};
}

bool RecordedRequest::has(const std::string& name) const {
    for (const auto& kv : form) {
        if (kv.first == name)
            return true;
    }
    return false;
}

std::vector<std::string> RecordedRequest::fieldNames() const {
    std::vector<std::string> names;
    for (const auto& kv : form) names.push_back(kv.first);
    return names;
}

// The names are compared exactly, so "Content-Type" does not match a header stored as
// "content-type".
std::string RecordedRequest::header(const std::string& lowerCaseName) const {
    for (const auto& [k, v] : headers) {
        if (k == lowerCaseName)
            return v;
    }
    return {};
}

TestService::TestService(ServerCert cert, TlsVersions versions) {
    const TestCertificates& certs = TestCertificates::shared();
    tls::TlsServer::Options options;
    options.certPem = certs.certPem(cert);
    options.keyPem = certs.keyPem;
    options.tls10Only = versions == TlsVersions::Tls10Only;
    try {
        server_ = std::make_unique<tls::TlsServer>(
            std::move(options), [this](tls::HttpRequest& request) { return answer(request); });
    } catch (const std::exception& e) {
        // Rethrown with a prefix, so a failed start shows up in the test output as coming from
        // this service.
        throw std::runtime_error(std::string("test service: ") + e.what());
    }
}

TestService::~TestService() {
    // Stopped here, in the destructor body, while the scripts and records that answer() uses still
    // exist.
    stop();
}

std::string TestService::baseUrl() const {
    return "https://127.0.0.1:" + std::to_string(port());
}
std::string TestService::url() const {
    return baseUrl() + "/api";
}

void TestService::on(const std::string& action, Reply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Replaces an earlier reply or sequence. As a list of one it is never used up, so it answers
    // every later request for the action.
    scripts_[action] = {std::move(reply)};
}

void TestService::onSequence(const std::string& action, std::vector<Reply> replies) {
    std::lock_guard<std::mutex> lock(mutex_);
    // An empty list removes the script instead of being stored, because nextReply() takes the
    // front of the list without checking. The action then counts as unscripted.
    if (replies.empty()) {
        scripts_.erase(action);
    } else {
        scripts_[action] = std::move(replies);
    }
}

void TestService::setFallback(Reply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    fallback_ = std::move(reply);
}

void TestService::serveFile(const std::string& path, std::string bytes, std::string contentType) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Serving the same path again replaces the earlier file. Without a content type, one is chosen
    // from the path.
    files_[path] =
        Reply::bytes(std::move(bytes), contentType.empty() ? tls::contentTypeForPath(path) : contentType);
}

std::vector<RecordedRequest> TestService::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Returns a copy made under the lock, so the test can walk through it while further requests
    // are being recorded.
    return requests_;
}

std::vector<RecordedRequest> TestService::requestsFor(const std::string& action) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<RecordedRequest> out;
    for (const auto& r : requests_) {
        if (r.action == action)
            out.push_back(r);
    }
    return out;
}

size_t TestService::count(const std::string& action) const {
    // Takes no lock of its own, as requestsFor() already locks mutex_.
    return requestsFor(action).size();
}

RecordedRequest TestService::last(const std::string& action) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Searches from the newest request back; an empty action matches any request. With no match
    // the result is a default RecordedRequest, so check count() first where that matters.
    for (auto it = requests_.rbegin(); it != requests_.rend(); ++it) {
        if (action.empty() || it->action == action)
            return *it;
    }
    return {};
}

void TestService::clearRequests() {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.clear();
}

size_t TestService::connections() const {
    return server_->connections();
}

Reply TestService::nextReply(const std::string& action) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = scripts_.find(action);
    if (it == scripts_.end()) {
        // A fallback counts as set once it has a body, drops the connection or has a status other
        // than 200. Otherwise the error below names the action, so a forgotten script is easy to
        // spot.
        if (!fallback_.body.empty() || fallback_.drop || fallback_.status != 200)
            return fallback_;
        return Reply(R"({"status":"error","message":"unscripted action: )" + action + "\"}");
    }
    Reply reply = it->second.front();
    // The last reply stays in the list and repeats: after onSequence("login", {A, B}) the requests
    // get A, B, B and so on. This also keeps the list from becoming empty, which front() relies
    // on.
    if (it->second.size() > 1)
        it->second.erase(it->second.begin());
    return reply;
}

void TestService::record(RecordedRequest request) {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(std::move(request));
}

// Leaves reply untouched when the path is not served. The file is copied out under the lock, so
// the caller may move from its copy.
bool TestService::lookupFile(const std::string& path, Reply& reply) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = files_.find(path);
    if (it == files_.end())
        return false;
    reply = it->second;
    return true;
}

void TestService::stop() {
    server_->stop();
}

tls::HttpReply TestService::answer(tls::HttpRequest& http) {
    RecordedRequest req;
    req.method = http.method;
    req.path = http.path;
    req.query = http.query;
    req.headers = http.headers;
    req.body = http.body;
    // The form comes from the body of a POST and from the query string for other methods.
    req.form = tls::parseForm(req.method == "POST" ? req.body : req.query);
    req.action = req.field("action");
    // A POST may also name its action in the URL, as in "/api?action=login". Just the action is
    // taken from there; the other query fields do not enter form, though query keeps the raw text.
    if (req.action.empty() && req.method == "POST") {
        for (const auto& [name, value] : tls::parseForm(req.query)) {
            if (name == "action") {
                req.action = value;
                break;
            }
        }
    }
    // Copied out because record() below takes req by move, after which its strings can no longer
    // be relied on.
    std::string action = req.action;
    std::string method = req.method;
    std::string path = req.path;
    // Recorded before the answer (or delay, or drop), so it is there as soon as the client returns.
    record(std::move(req));

    Reply reply;
    // An action takes precedence over the path, so a request with one never reaches the served
    // files. Without one, a GET for a known path gets its file and anything else a 404 that names
    // the path.
    if (!action.empty()) {
        reply = nextReply(action);
    } else if (method != "GET" || !lookupFile(path, reply)) {
        reply = Reply::text("not found: " + path, 404);
    }
    tls::HttpReply out;
    out.status = reply.status;
    out.body = std::move(reply.body);
    out.contentType = std::move(reply.contentType);
    out.delay = reply.delay;
    out.drop = reply.drop;
    out.headers = std::move(reply.headers);
    out.streamBytes = reply.streamBytes;
    out.streamEndless = reply.streamEndless;
    // Shares the report with the scripted reply instead of making a new one, which is how the test
    // gets to see it.
    out.report = reply.report;
    return out;
}

}  // namespace testkit
