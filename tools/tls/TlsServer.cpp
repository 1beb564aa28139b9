#include "tools/tls/TlsServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <stdexcept>

namespace tls {
namespace {

constexpr size_t kMaxHeader = 64 * 1024;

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

// Splits the request line and the header lines; false when the request line is not usable.
bool parseHead(const std::string& head, HttpRequest& req) {
    size_t lineEnd = head.find("\r\n");
    std::string requestLine = head.substr(0, lineEnd);
    size_t sp1 = requestLine.find(' '), sp2 = requestLine.rfind(' ');
    if (sp1 == std::string::npos || sp2 == sp1)
        return false;
    req.method = requestLine.substr(0, sp1);
    std::string target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
    req.version = requestLine.substr(sp2 + 1);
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
            req.headers.emplace_back(lower(trim(line.substr(0, colon))), trim(line.substr(colon + 1)));
        }
        pos = next + 2;
    }
    return true;
}

// Writes the reply's streamed body; false when the client went away first.
bool writeStream(SSL* ssl, const HttpReply& reply, const std::function<bool()>& stopping) {
    static const std::string kFiller(16 * 1024, 'x');
    size_t left = reply.streamBytes;
    for (;;) {
        if (stopping())
            return false;
        if (!reply.streamEndless && left == 0)
            return true;
        const size_t n = reply.streamEndless ? kFiller.size() : std::min(left, kFiller.size());
        bool ok;
        if (reply.streamEndless) {
            char size[32];
            std::snprintf(size, sizeof size, "%zx\r\n", n);
            ok = writeAll(ssl, size) && writeAll(ssl, kFiller.substr(0, n)) && writeAll(ssl, "\r\n");
        } else {
            ok = writeAll(ssl, kFiller.substr(0, n));
        }
        if (!ok)
            return false;
        left -= reply.streamEndless ? 0 : n;
        if (reply.report)
            reply.report->add(n);
    }
}

}  // namespace

size_t StreamReport::bytesSent() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return bytesSent_;
}

bool StreamReport::closedEarly() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return closedEarly_;
}

bool StreamReport::ended() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return ended_;
}

bool StreamReport::waitUntilEnded(std::chrono::seconds limit) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return cv_.wait_for(lock, limit, [this] { return ended_; });
}

void StreamReport::add(size_t bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    bytesSent_ += bytes;
}

void StreamReport::end(bool early) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closedEarly_ = early;
        ended_ = true;
    }
    cv_.notify_all();
}

std::string HttpRequest::header(const std::string& lowerCaseName) const {
    for (const auto& [k, v] : headers) {
        if (k == lowerCaseName)
            return v;
    }
    return {};
}

HttpReply HttpReply::json(std::string body, int status) {
    HttpReply r;
    r.body = std::move(body);
    r.status = status;
    return r;
}

HttpReply HttpReply::bytes(std::string body, std::string contentType, int status) {
    HttpReply r;
    r.body = std::move(body);
    r.status = status;
    r.contentType = std::move(contentType);
    return r;
}

const char* reasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 307:
            return "Temporary Redirect";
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
        case 413:
            return "Payload Too Large";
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

std::string contentTypeForPath(const std::string& path) {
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
    if (ends(".html"))
        return "text/html";
    return "application/octet-stream";
}

struct TlsServer::Tls {
    SSL_CTX* ctx = nullptr;
    ~Tls() { SSL_CTX_free(ctx); }
};

TlsServer::TlsServer(Options options, Handler handler)
    : tls_(std::make_unique<Tls>()), options_(std::move(options)), handler_(std::move(handler)) {
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGPIPE, SIG_IGN); });

    tls_->ctx = SSL_CTX_new(TLS_server_method());
    if (options_.tls10Only) {
        SSL_CTX_set_min_proto_version(tls_->ctx, TLS1_VERSION);
        SSL_CTX_set_max_proto_version(tls_->ctx, TLS1_VERSION);
        SSL_CTX_set_security_level(tls_->ctx, 0);
        SSL_CTX_set_cipher_list(tls_->ctx, "DEFAULT:@SECLEVEL=0");
    } else {
        SSL_CTX_set_min_proto_version(tls_->ctx, TLS1_2_VERSION);
    }
    BIO* certBio = BIO_new_mem_buf(options_.certPem.data(), int(options_.certPem.size()));
    X509* x509 = PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr);
    bool ok = x509 && SSL_CTX_use_certificate(tls_->ctx, x509) == 1;
    X509_free(x509);
    // Any further certificates in the text form the chain sent after the server's own.
    while (ok) {
        X509* extra = PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr);
        if (!extra)
            break;
        if (SSL_CTX_add0_chain_cert(tls_->ctx, extra) != 1) {
            X509_free(extra);
            ok = false;
        }
    }
    ERR_clear_error();
    BIO_free(certBio);
    BIO* keyBio = BIO_new_mem_buf(options_.keyPem.data(), int(options_.keyPem.size()));
    EVP_PKEY* key = PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr);
    BIO_free(keyBio);
    ok =
        ok && key && SSL_CTX_use_PrivateKey(tls_->ctx, key) == 1 && SSL_CTX_check_private_key(tls_->ctx) == 1;
    EVP_PKEY_free(key);
    if (!ok)
        throw std::runtime_error("TLS server: cannot load its certificate and key");

    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    if (listenFd_ >= 0 && options_.port != 0)
        ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(options_.port);
    socklen_t len = sizeof addr;
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 128) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
        ::pipe2(wakePipe_, O_CLOEXEC) != 0) {
        std::string why = std::strerror(errno);
        for (int fd : {listenFd_, wakePipe_[0], wakePipe_[1]}) {
            if (fd >= 0)
                ::close(fd);
        }
        throw std::runtime_error("TLS server: cannot listen: " + why);
    }
    port_ = ntohs(addr.sin_port);
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

TlsServer::~TlsServer() {
    stop();
}

size_t TlsServer::connections() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return connections_;
}

bool TlsServer::waitUnlessStopped(std::chrono::milliseconds delay) {
    std::unique_lock<std::mutex> lock(mutex_);
    return !stopCv_.wait_for(lock, delay, [this] { return stopping_; });
}

bool TlsServer::stopping() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return stopping_;
}

void TlsServer::stop() {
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
    std::vector<Worker> workers;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        workers.swap(workers_);
    }
    for (auto& w : workers) w.thread.join();
    for (int fd : {listenFd_, wakePipe_[0], wakePipe_[1]}) {
        if (fd >= 0)
            ::close(fd);
    }
    listenFd_ = wakePipe_[0] = wakePipe_[1] = -1;
}

void TlsServer::acceptLoop() {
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
        reapFinishedLocked();
        openFds_.push_back(fd);
        auto done = std::make_shared<std::atomic<bool>>(false);
        workers_.push_back(Worker{std::thread([this, fd, done] {
                                      serveConnection(fd);
                                      done->store(true);
                                  }),
                                  done});
    }
}

void TlsServer::reapFinishedLocked() {
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (it->done->load()) {
            it->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}

void TlsServer::serveConnection(int fd) {
    timeval idle{long(options_.idle.count()), 0};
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

            HttpRequest req;
            if (!parseHead(buffer.substr(0, headerEnd), req))
                break;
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
            if (length > options_.maxBody)
                break;
            if (lower(req.header("expect")) == "100-continue" && buffer.size() < length) {
                writeAll(ssl, "HTTP/1.1 100 Continue\r\n\r\n");
            }
            while (open && buffer.size() < length) open = readMore(ssl, buffer);
            if (!open)
                break;
            req.body = buffer.substr(0, length);
            buffer.erase(0, length);
            bool closeAfter = lower(req.header("connection")) == "close" || req.version == "HTTP/1.0";

            HttpReply reply = handler_(req);
            if (reply.delay.count() > 0 && !waitUnlessStopped(reply.delay))
                break;
            if (reply.drop)
                break;
            const bool streamed = reply.streamBytes > 0 || reply.streamEndless;
            std::string out =
                "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonPhrase(reply.status) + "\r\n";
            out += "Content-Type: " + reply.contentType + "\r\n";
            for (const auto& [name, value] : reply.headers) out += name + ": " + value + "\r\n";
            if (reply.streamEndless)
                out += "Transfer-Encoding: chunked\r\n";
            else
                out += "Content-Length: " + std::to_string(streamed ? reply.streamBytes : reply.body.size()) +
                       "\r\n";
            out += closeAfter ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n";
            if (!streamed)
                out += reply.body;
            bool written = writeAll(ssl, out);
            if (written && streamed)
                written = writeStream(ssl, reply, [this] { return stopping(); });
            if (streamed && reply.report)
                reply.report->end(!written);
            if (!written || reply.streamEndless)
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

}  // namespace tls
