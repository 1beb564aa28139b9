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
// A new connection that has sent nothing for this long (or half the head's time, if less) gives way
// before any other at the cap: a client that means to talk has spoken by then.
constexpr std::chrono::milliseconds kTimeToSpeak{1000};
// What a request head (and the read round past it) may hold: connections under it are not worth closing
// for the bytes' budget.
constexpr size_t kHeadRoom = 64 * 1024;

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
    // Only the key exchanges that cost little to compute: a client asking for a slow one (P-384, P-521,
    // finite-field groups) would have the server spend milliseconds on each replayed ClientHello.
    SSL_CTX_set1_groups_list(tls_->ctx, "X25519:P-256");
    // Replies are written as the socket takes them, a part at a time; buffers of quiet connections are
    // given back.
    SSL_CTX_set_mode(tls_->ctx, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER |
                                    SSL_MODE_RELEASE_BUFFERS);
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
    if (listenFd_ >= 0 && options_.deferSilent)
        ::setsockopt(listenFd_, IPPROTO_TCP, TCP_DEFER_ACCEPT, &one, sizeof one);  // seconds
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
            workersMade_ = workers_.size();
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
        for (auto& c : ready_) left.push_back(std::move(c));
        for (auto& c : returned_) left.push_back(std::move(c));
        ready_.clear();
        returned_.clear();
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
    enum class State { Handshake, Reading, Idle, Draining, Writing, Working };
    enum class Job { Handshake, Serve };
    int fd = -1;
    SSL* ssl = nullptr;
    std::unique_ptr<TlsExchange> exchange;
    std::string peer;
    State state = State::Handshake;
    Job job = Job::Handshake;  // what a worker does with it (state Working)
    bool closing = false;      // the worker is done with it for good: the dispatcher closes it
    uint64_t order = 0;        // accept order, for connections that started in the same instant
    Clock::time_point accepted;
    Clock::time_point since;     // when what it does now began: accept, a request's first bytes, idling
    Clock::time_point until;     // when an idle or draining connection is closed
    bool readNow = false;        // bytes are here already: move on without a poll
    bool spoke = false;          // the client has sent something (or closed)
    bool waitsForShare = false;  // a handshake step waits for its address's share of the workers
    size_t heldAtWork = 0;       // held() when it went to a worker

    Clock::time_point deadline() const {
        return state == State::Idle || state == State::Draining ? until : exchange->deadline();
    }
    // Which connections give way first, at the cap or over the bytes' budget: refused ones, those silent
    // past the time to speak, idle ones, then any other (of the address with the most first), oldest
    // first. A connection that has just come is among the last: it has not had time to speak yet.
    int yieldRank(Clock::time_point now, std::chrono::milliseconds timeToSpeak) const {
        if (state == State::Draining)
            return 0;
        if (state == State::Handshake && !spoke && now - accepted >= timeToSpeak)
            return 1;
        return state == State::Idle ? 2 : 3;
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

std::chrono::milliseconds TlsServer::timeToSpeak() const {
    return std::min(kTimeToSpeak, options_.headerTimeout / 2);
}

TlsServer::Connection* TlsServer::nextToYield(Clock::time_point now, const std::string* peer,
                                              size_t atLeast) const {
    const auto speak = timeToSpeak();
    // Of the connections at work, those of the address with the most go first: a crowd from a few
    // addresses gives way before the one connection of a client beside it, however fast it comes back.
    std::map<std::string, size_t> from;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        from = openFrom_;
    }
    struct Key {
        int rank;
        size_t crowd;
        bool spoke;
        Clock::time_point since;
        uint64_t order;
        bool before(const Key& o) const {
            if (rank != o.rank)
                return rank < o.rank;
            if (crowd != o.crowd)
                return crowd > o.crowd;
            if (spoke != o.spoke)
                return !spoke;
            return since != o.since ? since < o.since : order < o.order;
        }
    };
    Connection* victim = nullptr;
    Key best{};
    for (const auto& c : held_) {
        if ((peer && c->peer != *peer) || (atLeast > 0 && c->exchange->held() < atLeast))
            continue;
        const int rank = c->yieldRank(now, speak);
        // Within an address, one that has not spoken yet (a silent crowd's newest) before one at work.
        const Key key{rank, rank == 3 ? from[c->peer] : 0, rank == 3 && c->spoke, c->since, c->order};
        if (!victim || key.before(best)) {
            victim = c.get();
            best = key;
        }
    }
    return victim;
}

void TlsServer::closeHeld(Connection* victim) {
    for (auto& c : held_) {
        if (c.get() == victim) {
            closeConnection(std::move(c));
            break;
        }
    }
    std::erase(held_, nullptr);
}

bool TlsServer::makeRoom(const std::string& peer, Clock::time_point now) {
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
    // Of the address's own when it is at its share. Those with a worker now are not among them.
    Connection* victim = nextToYield(now, fullFromPeer ? &peer : nullptr, 0);
    if (!victim)
        return false;
    closeHeld(victim);
    return true;
}

void TlsServer::keepToBudget(Clock::time_point now) {
    const size_t budget = std::max(options_.maxBuffered, options_.maxBody + 2 * kHeadRoom);
    size_t total = atWork_;
    for (const auto& c : held_) total += c->exchange->held();
    while (total > budget) {
        // Only those holding a good part of the budget: closing an idle one frees nothing.
        Connection* victim = nextToYield(now, nullptr, kHeadRoom);
        if (!victim)
            return;
        total -= std::min(total, victim->exchange->held());
        closeHeld(victim);
    }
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
        if (!makeRoom(text, now)) {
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
        c->accepted = c->since = now;
        c->order = ++accepted_;
        c->exchange = std::make_unique<TlsExchange>(ssl, options_, now);
        // A client that waited in the queue has spoken already: its handshake moves on at once.
        char byte;
        c->spoke = c->readNow = ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++open_;
            ++openFrom_[c->peer];
        }
        held_.push_back(std::move(c));
    }
    return 0;
}

void TlsServer::toWorker(std::unique_ptr<Connection>& c, bool handshake) {
    c->state = Connection::State::Working;
    c->job = handshake ? Connection::Job::Handshake : Connection::Job::Serve;
    c->heldAtWork = c->exchange->held();
    atWork_ += c->heldAtWork;
    std::lock_guard<std::mutex> lock(mutex_);
    ready_.push_back(std::move(c));
    readyCv_.notify_one();
}

bool TlsServer::handshakeShareFree(const std::string& peer) const {
    const size_t workers = std::max<size_t>(1, workersMade_.load());
    const size_t total = std::max<size_t>(1, workers * 3 / 4);
    const size_t perAddress = std::max<size_t>(1, workers / 4);
    auto it = handshakesFrom_.find(peer);
    return handshakes_ < total && (it == handshakesFrom_.end() || it->second < perAddress);
}

bool TlsServer::stepHandshake(std::unique_ptr<Connection>& c) {
    // The workers take handshakes (where the key exchange's arithmetic is) a share at a time: a flood
    // of handshakes leaves some for requests, and one from a single address leaves some for the others.
    if (!handshakeShareFree(c->peer)) {
        c->waitsForShare = true;
        return true;
    }
    c->waitsForShare = false;
    ++handshakes_;
    ++handshakesFrom_[c->peer];
    toWorker(c, true);
    return false;
}

bool TlsServer::advance(std::unique_ptr<Connection>& c, Clock::time_point now) {
    using State = Connection::State;
    TlsExchange& x = *c->exchange;
    c->readNow = false;
    switch (c->state) {
        case State::Draining:
            return x.discardAvailable();
        case State::Handshake:
            c->spoke = true;
            return stepHandshake(c);
        case State::Writing:
            switch (x.writeAvailable(now)) {
                case TlsExchange::Write::Pending:
                    return true;
                case TlsExchange::Write::Done:
                    if (x.closesAfterReply()) {
                        SSL_shutdown(c->ssl);
                        return false;
                    }
                    x.next();
                    c->state = State::Idle;
                    c->since = now;
                    c->until = now + options_.idle;
                    c->readNow = x.hasBuffered();
                    return true;
                case TlsExchange::Write::Closed:
                case TlsExchange::Write::TimedOut:
                    return false;
            }
            return false;
        case State::Idle:
            x.begin(now);
            c->state = State::Reading;
            c->since = now;
            break;
        case State::Reading:
        case State::Working:
            break;
    }
    switch (x.readAvailable(now)) {
        case TlsExchange::Read::Pending:
            return true;
        case TlsExchange::Read::Request:
            toWorker(c, false);
            return false;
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
    std::vector<std::unique_ptr<Connection>> back, done;
    for (;;) {
        Clock::time_point now = Clock::now();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_)
                return;
            back.swap(returned_);
        }
        for (auto& c : back) {
            if (c->job == Connection::Job::Handshake) {
                --handshakes_;
                auto it = handshakesFrom_.find(c->peer);
                if (it != handshakesFrom_.end() && --it->second == 0)
                    handshakesFrom_.erase(it);
            }
            atWork_ -= std::min(atWork_, c->heldAtWork);
            if (c->closing)
                closeConnection(std::move(c));
            else
                held_.push_back(std::move(c));
        }
        back.clear();
        const bool accepting = now >= pausedUntil;
        fds.clear();
        fds.push_back({wakePipe_[0], POLLIN, 0});
        fds.push_back({accepting ? listenFd_ : -1, POLLIN, 0});
        Clock::time_point next = accepting ? Clock::time_point::max() : pausedUntil;
        for (auto& c : held_) {
            const TlsExchange& x = *c->exchange;
            short events = short(POLLIN | (x.wantsWrite() ? POLLOUT : 0));
            if (c->state == State::Writing)
                events = x.wantsWrite() ? POLLOUT : POLLIN;
            // Not polled while it waits: for its turn at a handshake, or for the end of its reply's delay.
            const bool waits = c->waitsForShare || (c->state == State::Writing && !x.replyDue(now));
            fds.push_back({waits ? -1 : c->fd, events, 0});
            const bool moveNow = c->readNow || (c->waitsForShare && handshakeShareFree(c->peer));
            next = std::min(next, moveNow ? now : c->deadline());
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
        // Connections with bytes (or room for them) move on; those past their deadline are refused (408)
        // or closed; a reply's deadline is the writing's own to tell.
        bool moved = false;
        for (size_t i = 0; i < held_.size(); ++i) {
            auto& c = held_[i];
            bool keep = true;
            try {
                const bool late = now >= c->deadline();
                if (fds[i + 2].revents || c->readNow || c->waitsForShare ||
                    (late && c->state == State::Writing)) {
                    keep = advance(c, now);
                    moved = true;
                }
                if (keep && c && c->state != State::Writing && now >= c->deadline()) {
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
        done.clear();
        if (moved)
            keepToBudget(now);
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
            ready_.pop_front();
            busyFds_.push_back(c->fd);
        }
        try {
            if (c->job == Connection::Job::Handshake)
                handshake(*c);
            else
                serve(*c);
        } catch (...) {
            c->closing = true;  // an allocation that failed, a handler that threw: this connection ends,
                                // not the server
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            std::erase(busyFds_, c->fd);
            if (!stopping_) {
                returned_.push_back(std::move(c));
                wake(wakePipe_[1]);
                continue;
            }
        }
        closeConnection(std::move(c));
    }
}

void TlsServer::handshake(Connection& c) {
    using State = Connection::State;
    switch (c.exchange->handshake()) {
        case TlsExchange::Read::Pending:
            c.state = State::Handshake;
            return;
        case TlsExchange::Read::Request: {
            c.state = State::Reading;
            c.readNow = true;  // the request may have come with the handshake's last flight
            std::lock_guard<std::mutex> lock(mutex_);
            ++connections_;
            return;
        }
        default:
            c.closing = true;
            return;
    }
}

void TlsServer::serve(Connection& c) {
    HttpRequest& req = c.exchange->request();
    req.peer = c.peer;
    const bool closeAfter = lower(req.header("connection")) == "close" || req.version == "HTTP/1.0";
    HttpReply reply;
    try {
        reply = handler_(req);
    } catch (const std::exception&) {
        reply = HttpReply::json(R"({"status":"error","message":"The server could not answer."})", 500);
    }
    if (reply.drop) {
        c.closing = true;
        return;
    }
    // The dispatcher writes it as the client takes it (after its delay): no worker waits on a client.
    c.exchange->startReply(std::move(reply), closeAfter, Clock::now());
    c.state = Connection::State::Writing;
    c.readNow = true;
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
