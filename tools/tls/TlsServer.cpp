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
#include <system_error>

#include "tools/tls/TlsExchange.h"

namespace tls {
namespace {

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// How long accepting pauses when the process is out of descriptors (or the kernel out of memory).
constexpr std::chrono::milliseconds kAcceptBackoff{100};
// Connections taken from the listening socket in one round, so returned ones are not kept waiting.
constexpr int kAcceptsPerRound = 64;
// How long a refused body is read and dropped before the connection closes.
constexpr std::chrono::milliseconds kDrainTime{1000};

using Clock = std::chrono::steady_clock;

std::chrono::milliseconds until(Clock::time_point when, Clock::time_point now) {
    return std::max(std::chrono::milliseconds(0), std::chrono::ceil<std::chrono::milliseconds>(when - now));
}

void wake(int fd) {
    char byte = 1;
    (void)!::write(fd, &byte, 1);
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
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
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

    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    int one = 1;
    if (listenFd_ >= 0 && options_.port != 0)
        ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(options_.port);
    socklen_t len = sizeof addr;
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, SOMAXCONN) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
        ::pipe2(wakePipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::string why = std::strerror(errno);
        for (int fd : {listenFd_, wakePipe_[0], wakePipe_[1]}) {
            if (fd >= 0)
                ::close(fd);
        }
        throw std::runtime_error("TLS server: cannot listen: " + why);
    }
    port_ = ntohs(addr.sin_port);
    // Every thread is made here; a system out of threads fails the start, never a connection later.
    std::string failure;
    try {
        dispatcher_ = startThread([this] { dispatchLoop(); });
        for (size_t i = 0; i < std::max<size_t>(1, options_.workers); ++i) {
            workers_.push_back(startThread([this] { workerLoop(); }));
        }
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!dispatcher_.joinable() || workers_.empty()) {
        stop();
        throw std::runtime_error("TLS server: cannot start its threads: " + failure);
    }
    if (!failure.empty()) {
        std::fprintf(stderr, "TLS server: serving on %zu of %zu workers (%s)\n", workers_.size(),
                     options_.workers, failure.c_str());
    }
}

TlsServer::~TlsServer() {
    stop();
}

std::thread TlsServer::startThread(std::function<void()> body) {
    if (options_.mayStartThread && !options_.mayStartThread())
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    return std::thread(std::move(body));
}

size_t TlsServer::connections() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return connections_;
}

size_t TlsServer::workers() const {
    return workers_.size();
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
        for (int fd : busyFds_) ::shutdown(fd, SHUT_RDWR);
    }
    stopCv_.notify_all();
    readyCv_.notify_all();
    if (wakePipe_[1] >= 0)
        wake(wakePipe_[1]);
    if (dispatcher_.joinable())
        dispatcher_.join();
    for (auto& w : workers_) w.join();
    std::vector<std::unique_ptr<Connection>> left;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto* list : {&ready_, &returned_}) {
            for (auto& c : *list) left.push_back(std::move(c));
            list->clear();
        }
    }
    for (auto& c : held_) left.push_back(std::move(c));
    held_.clear();
    for (auto& c : left) closeConnection(std::move(c));
    for (int fd : {listenFd_, wakePipe_[0], wakePipe_[1]}) {
        if (fd >= 0)
            ::close(fd);
    }
    listenFd_ = wakePipe_[0] = wakePipe_[1] = -1;
}

struct TlsServer::Connection {
    enum class State { Handshake, Reading, Idle, Draining, Busy };
    int fd = -1;
    SSL* ssl = nullptr;
    std::unique_ptr<TlsExchange> exchange;
    std::string peer;
    State state = State::Handshake;
    Clock::time_point since;  // accepted, or last back from a worker (the oldest gives way first)
    Clock::time_point until;  // when an idle or draining connection is closed
    bool readNow = false;     // bytes of the next request are already read: move on without a poll

    Clock::time_point deadline() const {
        return state == State::Idle || state == State::Draining ? until : exchange->deadline();
    }
    // Which connections give way first at the cap: silent ones, then idle ones, then handshakes under way.
    int yieldRank() const {
        if (state == State::Handshake)
            return exchange->bytesFromClient() == 0 ? 0 : 2;
        return state == State::Idle ? 1 : -1;
    }
};

void TlsServer::closeConnection(std::unique_ptr<Connection> c) {
    if (c->ssl)
        SSL_free(c->ssl);
    ::close(c->fd);
    std::lock_guard<std::mutex> lock(mutex_);
    --open_;
    auto it = openFrom_.find(c->peer);
    if (it != openFrom_.end() && --it->second == 0)
        openFrom_.erase(it);
}

bool TlsServer::makeRoom(const std::string& peer) {
    size_t share =
        options_.maxPerAddress ? options_.maxPerAddress : std::max<size_t>(1, options_.maxConnections / 2);
    bool full, fullFromPeer;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        full = open_ >= options_.maxConnections;
        auto it = openFrom_.find(peer);
        fullFromPeer = it != openFrom_.end() && it->second >= share;
    }
    if (!full && !fullFromPeer)
        return true;
    // The one to give way: of the address's own when it is at its share, the lowest rank, then the oldest.
    Connection* victim = nullptr;
    for (auto& c : held_) {
        const int rank = c->yieldRank();
        if (rank < 0 || (fullFromPeer && c->peer != peer))
            continue;
        if (!victim || rank < victim->yieldRank() ||
            (rank == victim->yieldRank() && c->since < victim->since))
            victim = c.get();
    }
    if (!victim)
        return false;
    for (auto& c : held_) {
        if (c.get() == victim) {
            closeConnection(std::move(c));
            break;
        }
    }
    std::erase(held_, nullptr);
    return true;
}

int TlsServer::acceptAll(Clock::time_point now, bool& acceptedAny) {
    for (int round = 0; round < kAcceptsPerRound; ++round) {
        sockaddr_in peer{};
        socklen_t len = sizeof peer;
        const int fd =
            ::accept4(listenFd_, reinterpret_cast<sockaddr*>(&peer), &len, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
                return errno;
            return 0;  // EAGAIN: none left
        }
        acceptedAny = true;
        char text[INET_ADDRSTRLEN] = "";
        ::inet_ntop(AF_INET, &peer.sin_addr, text, sizeof text);
        if (!makeRoom(text)) {
            ::close(fd);  // every connection is at work: refused at once, never queued without end
            continue;
        }
        auto c = std::unique_ptr<Connection>(new (std::nothrow) Connection);
        SSL* ssl = c ? SSL_new(tls_->ctx) : nullptr;
        if (!ssl) {
            c.reset();
            ::close(fd);
            continue;
        }
        int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);  // no Nagle wait on the last segment
        SSL_set_fd(ssl, fd);
        SSL_set_accept_state(ssl);
        c->fd = fd;
        c->ssl = ssl;
        c->peer = text;
        c->since = now;
        c->exchange = std::make_unique<TlsExchange>(ssl, options_, now);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++open_;
            ++openFrom_[c->peer];
        }
        held_.push_back(std::move(c));
    }
    return 0;
}

bool TlsServer::advance(std::unique_ptr<Connection>& c, Clock::time_point now) {
    using State = Connection::State;
    TlsExchange& x = *c->exchange;
    c->readNow = false;
    if (c->state == State::Draining)
        return x.discardAvailable();
    if (c->state == State::Handshake) {
        const auto step = x.handshake();
        if (step == TlsExchange::Read::Closed)
            return false;
        if (step == TlsExchange::Read::Pending)
            return now < x.deadline();
        c->state = State::Reading;
        std::lock_guard<std::mutex> lock(mutex_);
        ++connections_;
    }
    if (c->state == State::Idle) {
        x.begin(now);
        c->state = State::Reading;
    }
    switch (x.readAvailable(now)) {
        case TlsExchange::Read::Pending:
            return true;
        case TlsExchange::Read::Request: {
            c->state = State::Busy;
            std::lock_guard<std::mutex> lock(mutex_);
            ready_.push_back(std::move(c));
            readyCv_.notify_one();
            return false;
        }
        case TlsExchange::Read::TooLarge:
            x.refuse(413, options_.tooLargeBody);
            // Read and drop what the client still sends for a short while, so that closing does not reset
            // the connection before the client has read the refusal.
            c->state = State::Draining;
            c->until = now + std::min(kDrainTime, options_.headerTimeout);
            return true;
        case TlsExchange::Read::TimedOut:
            x.refuse(408);
            return false;
        case TlsExchange::Read::Unsupported:
            x.refuse(501);
            return false;
        case TlsExchange::Read::Bad:
            x.refuse(400);
            return false;
        case TlsExchange::Read::Closed:
            return false;
    }
    return false;
}

void TlsServer::dispatchLoop() {
    using State = Connection::State;
    Clock::time_point pausedUntil{};
    bool pauseReported = false;
    std::vector<pollfd> fds;
    for (;;) {
        Clock::time_point now = Clock::now();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_)
                return;
            for (auto& c : returned_) {
                c->state = State::Idle;
                c->since = now;
                c->until = now + options_.idle;
                c->readNow = c->exchange->hasBuffered();
                held_.push_back(std::move(c));
            }
            returned_.clear();
        }
        const bool accepting = now >= pausedUntil;
        fds.clear();
        fds.push_back({wakePipe_[0], POLLIN, 0});
        fds.push_back({accepting ? listenFd_ : -1, POLLIN, 0});
        Clock::time_point next = accepting ? Clock::time_point::max() : pausedUntil;
        for (auto& c : held_) {
            fds.push_back({c->fd, short(POLLIN | (c->exchange->wantsWrite() ? POLLOUT : 0)), 0});
            next = std::min(next, c->readNow ? now : c->deadline());
        }
        const int timeout = next == Clock::time_point::max() ? -1 : int(until(next, now).count());
        if (::poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR) {
            std::this_thread::sleep_for(kAcceptBackoff);  // never a busy loop, whatever poll says
            continue;
        }
        if (fds[0].revents) {
            char bytes[64];
            while (::read(wakePipe_[0], bytes, sizeof bytes) > 0) {
            }
        }
        now = Clock::now();
        // Connections with bytes move on; those past their deadline are refused (408) or closed.
        std::vector<std::unique_ptr<Connection>> done;
        for (size_t i = 0; i < held_.size(); ++i) {
            auto& c = held_[i];
            bool keep = true;
            try {
                if (fds[i + 2].revents || c->readNow)
                    keep = advance(c, now);
                if (keep && c && now >= c->deadline()) {
                    if (c->state == State::Reading)
                        c->exchange->refuse(408);
                    keep = false;
                }
            } catch (const std::bad_alloc&) {
                keep = false;  // this connection ends, not the server
            }
            if (!keep && c)
                done.push_back(std::move(c));
        }
        std::erase(held_, nullptr);
        for (auto& c : done) closeConnection(std::move(c));
        if (fds[1].revents & POLLIN) {
            bool acceptedAny = false;
            int error = 0;
            try {
                error = acceptAll(now, acceptedAny);
            } catch (const std::bad_alloc&) {
                error = ENOMEM;
            }
            if (acceptedAny)
                pauseReported = false;
            if (error != 0) {
                // Out of descriptors: the waiting connections stay in the kernel's queue until idle ones
                // close; polling the listening socket meanwhile would spin.
                pausedUntil = now + kAcceptBackoff;
                if (!pauseReported)
                    std::fprintf(stderr, "TLS server: cannot accept (%s); pausing new connections\n",
                                 std::strerror(error));
                pauseReported = true;
            }
        }
    }
}

void TlsServer::workerLoop() {
    for (;;) {
        std::unique_ptr<Connection> c;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            readyCv_.wait(lock, [this] { return stopping_ || !ready_.empty(); });
            if (stopping_)
                return;
            c = std::move(ready_.front());
            ready_.erase(ready_.begin());
            busyFds_.push_back(c->fd);
        }
        bool keep = false;
        try {
            keep = serve(*c);
        } catch (...) {
            keep = false;  // an allocation that failed, a handler that threw: this connection ends, not the
                           // server
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            std::erase(busyFds_, c->fd);
            if (keep && !stopping_) {
                returned_.push_back(std::move(c));
                wake(wakePipe_[1]);
                continue;
            }
        }
        closeConnection(std::move(c));
    }
}

bool TlsServer::serve(Connection& c) {
    HttpRequest& req = c.exchange->request();
    req.peer = c.peer;
    const bool closeAfter = lower(req.header("connection")) == "close" || req.version == "HTTP/1.0";
    HttpReply reply;
    try {
        reply = handler_(req);
    } catch (const std::exception&) {
        reply = HttpReply::json(R"({"status":"error","message":"The server could not answer."})", 500);
    }
    if (reply.delay.count() > 0 && !waitUnlessStopped(reply.delay))
        return false;
    if (reply.drop)
        return false;
    if (!c.exchange->writeReply(reply, closeAfter, [this] { return stopping(); }) || reply.streamEndless)
        return false;
    if (closeAfter) {
        SSL_shutdown(c.ssl);
        return false;
    }
    c.exchange->next();
    return true;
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
