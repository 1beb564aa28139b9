#include "support/TestService.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fcntl.h>

#include <csignal>
#include <cstring>
#include <stdexcept>

namespace testkit {
namespace {

constexpr size_t kMaxHeader = 64 * 1024;
constexpr size_t kMaxBody = 64 * 1024 * 1024;

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos)
        return {};
    size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string formDecode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
            out += char(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> parseForm(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> pairs;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string::npos)
            end = text.size();
        std::string part = text.substr(start, end - start);
        if (!part.empty()) {
            size_t eq = part.find('=');
            if (eq == std::string::npos) {
                pairs.emplace_back(formDecode(part), "");
            } else {
                pairs.emplace_back(formDecode(part.substr(0, eq)), formDecode(part.substr(eq + 1)));
            }
        }
        start = end + 1;
    }
    return pairs;
}

const char* reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 204:
            return "No Content";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

std::string typeForPath(const std::string& path) {
    auto ends = [&](const char* ext) {
        size_t n = std::strlen(ext);
        return path.size() >= n && lower(path.substr(path.size() - n)) == ext;
    };
    if (ends(".png"))
        return "image/png";
    if (ends(".jpg") || ends(".jpeg"))
        return "image/jpeg";
    if (ends(".gif"))
        return "image/gif";
    if (ends(".json"))
        return "application/json";
    return "application/octet-stream";
}

bool writeAll(SSL* ssl, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        size_t n = 0;
        if (SSL_write_ex(ssl, data.data() + done, data.size() - done, &n) != 1)
            return false;
        done += n;
    }
    return true;
}

// Reads more bytes into the buffer; false when the connection is closed or failed.
bool readMore(SSL* ssl, std::string& buffer) {
    char chunk[16 * 1024];
    size_t n = 0;
    if (SSL_read_ex(ssl, chunk, sizeof chunk, &n) != 1)
        return false;
    buffer.append(chunk, n);
    return true;
}

}  // namespace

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

Reply Reply::delayed(std::chrono::milliseconds delay, Reply then) {
    then.delay = delay;
    return then;
}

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

std::string RecordedRequest::header(const std::string& lowerCaseName) const {
    for (const auto& [k, v] : headers) {
        if (k == lowerCaseName)
            return v;
    }
    return {};
}

struct TestService::Tls {
    SSL_CTX* ctx = nullptr;
    ~Tls() { SSL_CTX_free(ctx); }
};

TestService::TestService(ServerCert cert) : tls_(std::make_unique<Tls>()) {
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGPIPE, SIG_IGN); });
    fallback_ = Reply();

    const TestCertificates& certs = TestCertificates::shared();
    tls_->ctx = SSL_CTX_new(TLS_server_method());
    SSL_CTX_set_min_proto_version(tls_->ctx, TLS1_2_VERSION);
    std::string certPem = certs.certPem(cert);
    BIO* certBio = BIO_new_mem_buf(certPem.data(), int(certPem.size()));
    X509* x509 = PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr);
    BIO_free(certBio);
    BIO* keyBio = BIO_new_mem_buf(certs.keyPem.data(), int(certs.keyPem.size()));
    EVP_PKEY* key = PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr);
    BIO_free(keyBio);
    bool ok = x509 && key && SSL_CTX_use_certificate(tls_->ctx, x509) == 1 &&
              SSL_CTX_use_PrivateKey(tls_->ctx, key) == 1;
    X509_free(x509);
    EVP_PKEY_free(key);
    if (!ok)
        throw std::runtime_error("test service: cannot load its certificate");

    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 64) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
        ::pipe2(wakePipe_, O_CLOEXEC) != 0) {
        throw std::runtime_error(std::string("test service: cannot listen: ") + std::strerror(errno));
    }
    port_ = ntohs(addr.sin_port);
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

TestService::~TestService() {
    stop();
}

std::string TestService::baseUrl() const {
    return "https://127.0.0.1:" + std::to_string(port_);
}
std::string TestService::url() const {
    return baseUrl() + "/api";
}

void TestService::on(const std::string& action, Reply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    scripts_[action] = {std::move(reply)};
}

void TestService::onSequence(const std::string& action, std::vector<Reply> replies) {
    std::lock_guard<std::mutex> lock(mutex_);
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
    files_[path] = Reply::bytes(std::move(bytes), contentType.empty() ? typeForPath(path) : contentType);
}

std::vector<RecordedRequest> TestService::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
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
    return requestsFor(action).size();
}

RecordedRequest TestService::last(const std::string& action) const {
    std::lock_guard<std::mutex> lock(mutex_);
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
    std::lock_guard<std::mutex> lock(mutex_);
    return connections_;
}

Reply TestService::nextReply(const std::string& action) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = scripts_.find(action);
    if (it == scripts_.end()) {
        if (!fallback_.body.empty() || fallback_.drop || fallback_.status != 200)
            return fallback_;
        return Reply(R"({"status":"error","message":"unscripted action: )" + action + "\"}");
    }
    Reply reply = it->second.front();
    if (it->second.size() > 1)
        it->second.erase(it->second.begin());
    return reply;
}

void TestService::record(RecordedRequest request) {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(std::move(request));
}

bool TestService::lookupFile(const std::string& path, Reply& reply) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = files_.find(path);
    if (it == files_.end())
        return false;
    reply = it->second;
    return true;
}

bool TestService::waitUnlessStopped(std::chrono::milliseconds delay) {
    std::unique_lock<std::mutex> lock(mutex_);
    return !stopCv_.wait_for(lock, delay, [this] { return stopping_; });
}

bool TestService::stopping() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return stopping_;
}

void TestService::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_)
            return;
        stopping_ = true;
        for (int fd : openFds_) ::shutdown(fd, SHUT_RDWR);
    }
    stopCv_.notify_all();
    char byte = 1;
    (void)!::write(wakePipe_[1], &byte, 1);
    if (acceptThread_.joinable())
        acceptThread_.join();
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        workers.swap(workers_);
    }
    for (auto& t : workers) t.join();
    for (int fd : {listenFd_, wakePipe_[0], wakePipe_[1]}) {
        if (fd >= 0)
            ::close(fd);
    }
    listenFd_ = wakePipe_[0] = wakePipe_[1] = -1;
}

void TestService::acceptLoop() {
    for (;;) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[1].revents)
            return;
        if (!(fds[0].revents & POLLIN))
            continue;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) {
            ::close(fd);
            return;
        }
        openFds_.push_back(fd);
        workers_.emplace_back([this, fd] { serveConnection(fd); });
    }
}

void TestService::serveConnection(int fd) {
    timeval idle{30, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &idle, sizeof idle);
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);  // no Nagle wait on the last segment
    SSL* ssl = SSL_new(tls_->ctx);
    SSL_set_fd(ssl, fd);
    bool cleanClose = false;
    if (SSL_accept(ssl) == 1) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++connections_;
        }
        std::string buffer;
        for (;;) {
            size_t headerEnd;
            bool open = true;
            while ((headerEnd = buffer.find("\r\n\r\n")) == std::string::npos && buffer.size() < kMaxHeader) {
                if (!(open = readMore(ssl, buffer)))
                    break;
            }
            if (!open || headerEnd == std::string::npos)
                break;

            RecordedRequest req;
            std::string head = buffer.substr(0, headerEnd);
            size_t lineEnd = head.find("\r\n");
            std::string requestLine = head.substr(0, lineEnd);
            size_t sp1 = requestLine.find(' '), sp2 = requestLine.rfind(' ');
            if (sp1 == std::string::npos || sp2 == sp1)
                break;
            req.method = requestLine.substr(0, sp1);
            std::string target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
            std::string version = requestLine.substr(sp2 + 1);
            size_t q = target.find('?');
            req.path = target.substr(0, q);
            if (q != std::string::npos)
                req.query = target.substr(q + 1);
            size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
            while (pos < head.size()) {
                size_t next = head.find("\r\n", pos);
                if (next == std::string::npos)
                    next = head.size();
                std::string line = head.substr(pos, next - pos);
                size_t colon = line.find(':');
                if (colon != std::string::npos) {
                    req.headers.emplace_back(lower(trim(line.substr(0, colon))),
                                             trim(line.substr(colon + 1)));
                }
                pos = next + 2;
            }
            buffer.erase(0, headerEnd + 4);
            if (!req.header("transfer-encoding").empty()) {
                writeAll(ssl,
                         "HTTP/1.1 501 Not Implemented\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                break;
            }
            size_t length = 0;
            std::string lengthText = req.header("content-length");
            if (!lengthText.empty())
                length = std::strtoull(lengthText.c_str(), nullptr, 10);
            if (length > kMaxBody)
                break;
            if (lower(req.header("expect")) == "100-continue" && buffer.size() < length) {
                writeAll(ssl, "HTTP/1.1 100 Continue\r\n\r\n");
            }
            while (open && buffer.size() < length) open = readMore(ssl, buffer);
            if (!open)
                break;
            req.body = buffer.substr(0, length);
            buffer.erase(0, length);
            req.form = parseForm(req.method == "POST" ? req.body : req.query);
            req.action = req.field("action");
            if (req.action.empty() && req.method == "POST") {
                for (const auto& [name, value] : parseForm(req.query)) {
                    if (name == "action") {
                        req.action = value;
                        break;
                    }
                }
            }
            bool closeAfter = lower(req.header("connection")) == "close" || version == "HTTP/1.0";
            std::string action = req.action;
            std::string method = req.method;
            std::string path = req.path;
            record(std::move(req));

            Reply reply;
            if (!action.empty()) {
                reply = nextReply(action);
            } else if (method != "GET" || !lookupFile(path, reply)) {
                reply = Reply::text("not found: " + path, 404);
            }
            if (reply.delay.count() > 0 && !waitUnlessStopped(reply.delay))
                break;
            if (reply.drop)
                break;
            std::string out =
                "HTTP/1.1 " + std::to_string(reply.status) + " " + reason(reply.status) + "\r\n";
            out += "Content-Type: " + reply.contentType + "\r\n";
            out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
            out += closeAfter ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n";
            out += reply.body;
            if (!writeAll(ssl, out))
                break;
            if (closeAfter) {
                cleanClose = true;
                break;
            }
        }
    }
    if (cleanClose)
        SSL_shutdown(ssl);
    SSL_free(ssl);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::erase(openFds_, fd);
        ::close(fd);
    }
}

uint16_t unusedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

}  // namespace testkit
