// The HTTPS server core under hostile clients: a flood of idle connections, slow and trickling clients,
// bodies over the limit, and a system out of threads or descriptors. Raw sockets stand in for the
// clients, so every byte and pause is the test's own.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dirent.h>
#include <malloc.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/TestCertificates.h"
#include "tools/tls/TlsServer.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif
// ThreadSanitizer, too, maps its own memory as the program runs.
#if defined(__SANITIZE_THREAD__)
constexpr bool kThreadSanitizer = true;
#else
constexpr bool kThreadSanitizer = false;
#endif

// A TCP connection to the port on 127.0.0.1, from the loopback address given (127.0.0.x) when one is.
int tcpConnect(uint16_t port, bool blocking = true, const char* from = nullptr) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | (blocking ? 0 : SOCK_NONBLOCK), 0);
    if (fd < 0)
        return -1;
    if (from) {
        sockaddr_in local{};
        local.sin_family = AF_INET;
        ::inet_pton(AF_INET, from, &local.sin_addr);
        if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
            ::close(fd);
            return -1;
        }
    }
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 && errno != EINPROGRESS) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Whether the server closed the plain connection within the limit (reads until end of file).
bool closedWithin(int fd, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    char byte[256];
    for (;;) {
        const int left =
            int(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
        if (left <= 0)
            return false;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, left) <= 0)
            return false;
        const ssize_t n = ::read(fd, byte, sizeof byte);
        if (n <= 0)
            return true;
    }
}

// A TLS client that trusts anything (the server's certificate is not what these tests are about).
class RawClient {
  public:
    // From the loopback address given, offering only the key-exchange groups given ("P-384"), when set.
    explicit RawClient(uint16_t port, const char* from = nullptr, const char* groups = nullptr) {
        ctx_ = SSL_CTX_new(TLS_client_method());
        if (groups)
            SSL_CTX_set1_groups_list(ctx_, groups);
        fd_ = tcpConnect(port, true, from);
        ssl_ = SSL_new(ctx_);
        SSL_set_fd(ssl_, fd_);
        timeval tv{20, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        ok_ = fd_ >= 0 && SSL_connect(ssl_) == 1;
    }
    ~RawClient() {
        SSL_free(ssl_);
        SSL_CTX_free(ctx_);
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool ok() const { return ok_; }
    int fd() const { return fd_; }
    bool send(const std::string& bytes) {
        size_t n = 0;
        return !bytes.empty() && SSL_write_ex(ssl_, bytes.data(), bytes.size(), &n) == 1 && n == bytes.size();
    }
    // Everything until the server closes (or the limit passes); closed tells which.
    std::string readAll(std::chrono::milliseconds limit, bool* closed = nullptr) {
        std::string got;
        const auto end = Clock::now() + limit;
        bool ended = false;
        while (Clock::now() < end) {
            const auto left = std::chrono::duration_cast<std::chrono::microseconds>(end - Clock::now());
            timeval tv{long(left.count() / 1000000), long(left.count() % 1000000) + 1};
            ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
            char chunk[4096];
            size_t n = 0;
            errno = 0;
            if (SSL_read_ex(ssl_, chunk, sizeof chunk, &n) != 1) {
                ended = errno != EAGAIN && errno != EWOULDBLOCK;
                break;
            }
            got.append(chunk, n);
        }
        if (closed)
            *closed = ended;
        return got;
    }
    // One whole answer to a request on a fresh connection.
    std::string exchange(const std::string& request) {
        if (!send(request))
            return "";
        return readAll(10s);
    }

  private:
    SSL_CTX* ctx_ = nullptr;
    SSL* ssl_ = nullptr;
    int fd_ = -1;
    bool ok_ = false;
};

const std::string kGet = "GET /hello HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";

tls::TlsServer::Options quickOptions() {
    const auto& certs = testkit::TestCertificates::shared();
    tls::TlsServer::Options o;
    o.certPem = certs.certPem(testkit::ServerCert::Good);
    o.keyPem = certs.keyPem;
    o.workers = 4;
    o.headerTimeout = 300ms;
    o.idle = 300ms;
    o.requestDeadline = 400ms;
    return o;
}

// Counts requests and answers each with its body's length.
struct Counting {
    std::atomic<int> requests{0};
    tls::TlsServer::Handler handler() {
        return [this](tls::HttpRequest& r) {
            ++requests;
            return tls::HttpReply::json("{\"length\":" + std::to_string(r.body.size()) + "}");
        };
    }
};

size_t threadsOfThisProcess() {
    size_t n = 0;
    DIR* dir = ::opendir("/proc/self/task");
    while (dirent* e = ::readdir(dir)) n += e->d_name[0] != '.';
    ::closedir(dir);
    return n;
}

}  // namespace

TEST(TlsServer, IdleConnectionsHoldNoThreadAndTheNextRequestIsAnswered) {
    auto options = quickOptions();
    options.headerTimeout = 5s;  // the idle crowd stays for the whole test
    Counting counting;
    tls::TlsServer server(options, counting.handler());
    const size_t threads = threadsOfThisProcess();
    std::vector<int> crowd;
    for (int i = 0; i < 300; ++i) crowd.push_back(tcpConnect(server.port()));
    RawClient late(server.port());  // comes after the crowd, is served at once
    ASSERT_TRUE(late.ok());
    EXPECT_NE(late.exchange(kGet).find("HTTP/1.1 200 OK"), std::string::npos);
    EXPECT_EQ(threadsOfThisProcess(), threads);  // a thread per connection would have made 300
    for (int fd : crowd) ::close(fd);
}

TEST(TlsServer, ThreadsThatCannotBeMadeFailTheStartNotTheProcess) {
    auto options = quickOptions();
    options.mayStartThread = [] { return false; };
    Counting counting;
    EXPECT_THROW(tls::TlsServer(options, counting.handler()), std::runtime_error);
    // The dispatcher and one worker can be made, no more: the server serves on what it has.
    auto made = std::make_shared<std::atomic<int>>(0);
    options.mayStartThread = [made] { return ++*made <= 2; };
    tls::TlsServer server(options, counting.handler());
    EXPECT_EQ(server.workers(), 1u);
    RawClient client(server.port());
    ASSERT_TRUE(client.ok());
    EXPECT_NE(client.exchange(kGet).find("HTTP/1.1 200 OK"), std::string::npos);
}

TEST(TlsServer, SilentAndSlowClientsAreCutOffAtTheirTimeOut) {
    Counting counting;
    tls::TlsServer server(quickOptions(), counting.handler());
    // Connected and silent: not even a handshake.
    const auto start = Clock::now();
    const int silent = tcpConnect(server.port());
    EXPECT_TRUE(closedWithin(silent, 3s));
    EXPECT_GE(Clock::now() - start, 250ms);
    ::close(silent);
    // Kept alive after an answer, then silent.
    RawClient kept(server.port());
    ASSERT_TRUE(kept.ok());
    ASSERT_TRUE(kept.send("GET /a HTTP/1.1\r\nHost: x\r\n\r\n"));
    bool closed = false;
    const std::string answer = kept.readAll(3s, &closed);
    EXPECT_NE(answer.find("HTTP/1.1 200 OK"), std::string::npos);
    EXPECT_TRUE(closed);
    EXPECT_EQ(counting.requests.load(), 1);
}

TEST(TlsServer, ATricklingClientIsCutOffAtTheRequestDeadline) {
    struct Case {
        const char* what;
        std::string head;     // sent at once
        std::string trickle;  // then a byte every 50 ms
    };
    const std::vector<Case> cases = {
        {"a head a byte at a time", "", "POST /api HTTP/1.1\r\nHost: x\r\nContent-Length: 4\r\n\r\nbody"},
        {"a body a byte at a time", "POST /api HTTP/1.1\r\nHost: x\r\nContent-Length: 64\r\n\r\n",
         std::string(64, 'b')},
    };
    auto options = quickOptions();
    options.headerTimeout = 5s;  // only the whole request's deadline (400 ms) applies
    Counting counting;
    tls::TlsServer server(options, counting.handler());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The server counts from its accept, so the test counts from before its connect: never less.
        const auto start = Clock::now();
        RawClient client(server.port());
        ASSERT_TRUE(client.ok());
        client.send(c.head);
        // One thread drives the connection (an SSL object is not for two threads at once): a byte, then
        // 50 ms of listening for the server's answer, until it answers or closes.
        bool closed = false;
        std::string answer;
        for (char byte : c.trickle) {
            if (!client.send(std::string(1, byte)))
                break;
            answer += client.readAll(50ms, &closed);
            if (closed || !answer.empty())
                break;
        }
        if (!closed)
            answer += client.readAll(3s, &closed);
        const auto took = Clock::now() - start;
        EXPECT_NE(answer.find("HTTP/1.1 408"), std::string::npos) << answer;
        EXPECT_TRUE(closed);
        EXPECT_GE(took, options.requestDeadline);
        EXPECT_LT(took, options.headerTimeout) << "the whole request's deadline cut it, not the head's";
    }
    EXPECT_EQ(counting.requests.load(), 0);
}

TEST(TlsServer, TricklesAreCutAtTheDeadlineOfTheirStateNotBetweenReads) {
    auto options = quickOptions();
    options.headerTimeout = 400ms;
    options.requestDeadline = 20s;
    options.minBodyRate = 1024;  // a byte every 50 ms is far below it
    Counting counting;
    tls::TlsServer server(options, counting.handler());
    {
        // A ClientHello a byte every 50 ms: the handshake's deadline counts from accept.
        const auto start = Clock::now();
        const int fd = tcpConnect(server.port());
        (void)!::write(fd, "\x16\x03\x01\x02\x00", 5);
        bool closed = false;
        while (!closed && Clock::now() - start < 10s) {
            (void)!::send(fd, "x", 1, MSG_NOSIGNAL);
            closed = closedWithin(fd, 50ms);
        }
        EXPECT_TRUE(closed);
        EXPECT_GE(Clock::now() - start, options.headerTimeout);
        EXPECT_LT(Clock::now() - start, 10s);
        ::close(fd);
    }
    {
        // A body of 4 KiB a byte every 50 ms: cut once it falls below the rate, long before the deadline.
        RawClient client(server.port());
        ASSERT_TRUE(client.ok());
        const auto start = Clock::now();
        client.send("POST /api HTTP/1.1\r\nHost: x\r\nContent-Length: 4096\r\n\r\n");
        bool closed = false;
        std::string answer;
        while (!closed && answer.empty() && Clock::now() - start < 15s) {
            if (!client.send("b"))
                break;
            answer = client.readAll(50ms, &closed);
        }
        EXPECT_NE(answer.find("HTTP/1.1 408"), std::string::npos) << answer;
        EXPECT_LT(Clock::now() - start, options.requestDeadline);
    }
    EXPECT_EQ(counting.requests.load(), 0);
}

TEST(TlsServer, BodiesOverTheLimitAreRefusedBeforeTheyAreRead) {
    auto options = quickOptions();
    options.requestDeadline = 5s;
    options.maxBody = 64 * 1024;
    options.tooLargeBody = R"({"status":"error","message":"too big"})";
    Counting counting;
    tls::TlsServer server(options, counting.handler());
    {
        // 16 MiB announced, not a byte sent: the refusal comes at once.
        RawClient client(server.port());
        ASSERT_TRUE(client.ok());
        const auto start = Clock::now();
        client.send("POST /api HTTP/1.1\r\nHost: x\r\nContent-Length: 16777216\r\n\r\n");
        const std::string answer = client.readAll(3s);
        EXPECT_NE(answer.find("HTTP/1.1 413"), std::string::npos) << answer;
        EXPECT_NE(answer.find("too big"), std::string::npos);
        EXPECT_LT(Clock::now() - start, options.requestDeadline) << "refused, not timed out";
    }
    {
        // Chunked past the limit: refused once the chunks pass it, though the client keeps sending.
        RawClient client(server.port());
        ASSERT_TRUE(client.ok());
        client.send("POST /api HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n");
        const std::string chunk = "4000\r\n" + std::string(0x4000, 'c') + "\r\n";
        for (int i = 0; i < 5; ++i) client.send(chunk);
        const std::string answer = client.readAll(3s);
        EXPECT_NE(answer.find("HTTP/1.1 413"), std::string::npos) << answer.substr(0, 100);
    }
    {
        // Chunked under the limit: decoded and handed over whole.
        RawClient client(server.port());
        ASSERT_TRUE(client.ok());
        const std::string answer = client.exchange(
            "POST /api HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
            "5\r\nhello\r\n6;note=x\r\n world\r\n0\r\n\r\n");
        EXPECT_NE(answer.find("{\"length\":11}"), std::string::npos) << answer;
    }
    EXPECT_EQ(counting.requests.load(), 1);
}

// --- Slow and silent crowds beside a normal client ---------------------------------------------------------

namespace {

// The ClientHello a client offering only P-384 sends first: made once, then replayed as it stands (the
// replayer spends nothing on it, the server what the curve costs).
const std::string& p384Hello() {
    static const std::string hello = [] {
        SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
        SSL_CTX_set1_groups_list(ctx, "P-384");
        SSL* ssl = SSL_new(ctx);
        BIO* in = BIO_new(BIO_s_mem());
        BIO* out = BIO_new(BIO_s_mem());
        SSL_set_bio(ssl, in, out);
        SSL_set_connect_state(ssl);
        SSL_do_handshake(ssl);
        char* data = nullptr;
        const long n = BIO_get_mem_data(out, &data);
        std::string bytes(data, size_t(n));
        SSL_free(ssl);
        SSL_CTX_free(ctx);
        return bytes;
    }();
    return hello;
}

// A crowd of one kind of slow or silent client, driven by one thread: each sends its next bytes every
// second (every 50 ms for a steady body), and a client the server cuts off connects again at once. The
// members come from the loopback addresses given, in turn (127.0.0.1 when none).
class Crowd {
  public:
    enum class Kind {
        Hello,       // a ClientHello record, a byte a second
        Record,      // after the handshake, one request record, a byte a second
        Body,        // a request announcing 1 MiB, its body a byte a second
        SteadyBody,  // a request announcing 1 MiB, its body 8 KiB every 50 ms: far above the least rate
        Reader,      // after the handshake, 32 requests for a large answer at once, never reading one
        P384,        // a replayed ClientHello asking for P-384, again as soon as the server answers
        Silent,      // connected, never a byte
    };
    Crowd(uint16_t port, Kind kind, int count, std::vector<std::string> from = {})
        : port_(port), kind_(kind), from_(std::move(from)) {
        for (int i = 0; i < count; ++i) members_.push_back(open(i));
        driver_ = std::thread([this] { drive(); });
    }
    ~Crowd() {
        stop_ = true;
        driver_.join();
        for (auto& m : members_) close(m);
    }
    int reconnects() const { return reconnects_; }

  private:
    struct Member {
        int fd = -1;
        std::unique_ptr<RawClient> tls;
        int index = 0;
    };
    const char* from(int index) const {
        return from_.empty() ? nullptr : from_[size_t(index) % from_.size()].c_str();
    }
    Member open(int index) {
        Member m;
        m.index = index;
        if (kind_ == Kind::Hello || kind_ == Kind::Silent || kind_ == Kind::P384) {
            m.fd = tcpConnect(port_, kind_ != Kind::Silent, from(index));
            if (kind_ == Kind::Hello)
                (void)!::write(m.fd, "\x16\x03\x01\x02\x00", 5);  // a handshake record of 512 bytes to come
            if (kind_ == Kind::P384)
                (void)!::send(m.fd, p384Hello().data(), p384Hello().size(), MSG_NOSIGNAL);
            return m;
        }
        m.tls = std::make_unique<RawClient>(port_, from(index));
        m.fd = m.tls->fd();
        if (kind_ == Kind::Record) {
            (void)!::write(m.fd, "\x17\x03\x03\x01\x00", 5);  // an application record of 256 bytes to come
        } else if (kind_ == Kind::Reader) {
            std::string requests;
            for (int i = 0; i < 32; ++i) requests += "GET /big HTTP/1.1\r\nHost: x\r\n\r\n";
            m.tls->send(requests);
        } else {
            m.tls->send("POST /api HTTP/1.1\r\nHost: x\r\nContent-Length: 1048576\r\n\r\n");
        }
        return m;
    }
    static void close(Member& m) {
        if (m.tls)
            m.tls.reset();  // closes its descriptor
        else if (m.fd >= 0)
            ::close(m.fd);
        m.fd = -1;
    }
    // Whether the server ended the connection (or answered); the session tickets after a handshake do not.
    bool cutOff(Member& m, short events) {
        if (kind_ == Kind::Reader)
            return events & (POLLRDHUP | POLLHUP | POLLERR);  // its answers are never read
        if (kind_ == Kind::Body || kind_ == Kind::SteadyBody) {
            bool closed = false;
            return !m.tls->readAll(1ms, &closed).empty() || closed;
        }
        char bytes[4096];
        const ssize_t n = ::recv(m.fd, bytes, sizeof bytes, MSG_DONTWAIT);
        if (kind_ == Kind::P384 && n > 0)
            return true;  // answered: the next replay
        return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
    }
    void drive() {
        const auto period = kind_ == Kind::SteadyBody ? std::chrono::milliseconds(50) : 1000ms;
        const std::string steady(8192, 'b');
        auto nextBytes = Clock::now() + period;
        while (!stop_) {
            std::vector<pollfd> fds;
            const short events = kind_ == Kind::Reader ? short(POLLRDHUP) : short(POLLIN);
            for (auto& m : members_) fds.push_back({m.fd, events, 0});
            ::poll(fds.data(), fds.size(), 50);
            for (size_t i = 0; i < members_.size() && !stop_; ++i) {
                if (!(fds[i].revents & (events | POLLHUP | POLLERR)) || !cutOff(members_[i], fds[i].revents))
                    continue;
                const int index = members_[i].index;
                close(members_[i]);  // straight back
                members_[i] = open(index);
                ++reconnects_;
            }
            if (kind_ == Kind::Silent || kind_ == Kind::Reader || kind_ == Kind::P384 ||
                Clock::now() < nextBytes)
                continue;
            nextBytes += period;
            for (auto& m : members_) {
                if (kind_ == Kind::Body)
                    m.tls->send("b");
                else if (kind_ == Kind::SteadyBody)
                    m.tls->send(steady);
                else
                    (void)!::send(m.fd, "x", 1, MSG_NOSIGNAL);
            }
        }
    }

    uint16_t port_;
    Kind kind_;
    std::vector<std::string> from_;
    std::vector<Member> members_;
    std::atomic<bool> stop_{false};
    std::atomic<int> reconnects_{0};
    std::thread driver_;
};

// How long a normal client takes, from its connect to the whole answer.
std::chrono::milliseconds normalExchange(uint16_t port, bool& answered) {
    const auto start = Clock::now();
    RawClient client(port);
    answered = client.ok() && client.exchange(kGet).find("HTTP/1.1 200 OK") != std::string::npos;
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
}

}  // namespace

TEST(TlsServer, SlowAndSilentCrowdsNeverKeepANormalClientWaiting) {
    struct Case {
        const char* what;
        Crowd::Kind kind;
        int count;
    };
    const std::vector<Case> cases = {
        {"16 ClientHellos a byte a second", Crowd::Kind::Hello, 16},
        {"64 ClientHellos a byte a second", Crowd::Kind::Hello, 64},
        {"16 request records a byte a second", Crowd::Kind::Record, 16},
        {"64 request records a byte a second", Crowd::Kind::Record, 64},
        {"32 bodies announced at 1 MiB, a byte a second", Crowd::Kind::Body, 32},
        {"1,000 silent connections opened again as soon as they close", Crowd::Kind::Silent, 1000},
    };
    auto options = quickOptions();  // 4 workers: any crowd that held one each would show at once
    options.headerTimeout = 5s;
    options.idle = 30s;
    options.requestDeadline = 60s;
    Counting counting;
    tls::TlsServer server(options, counting.handler());
    // What a normal exchange costs on this machine as it is now; the crowds may add less than a second.
    std::chrono::milliseconds alone{0};
    for (int i = 0; i < 3; ++i) {
        bool answered = false;
        alone = std::max(alone, normalExchange(server.port(), answered));
        ASSERT_TRUE(answered);
    }
    const auto bound = 1s + 2 * alone;
    const size_t threads = threadsOfThisProcess();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Crowd crowd(server.port(), c.kind, c.count);
        std::this_thread::sleep_for(1500ms);  // the crowd settles in with its first bytes
        std::chrono::milliseconds worst{0};
        for (int i = 0; i < 3; ++i) {
            bool answered = false;
            const auto took = normalExchange(server.port(), answered);
            EXPECT_TRUE(answered) << i;
            EXPECT_LT(took, bound) << i << ": " << took.count() << " ms, alone " << alone.count() << " ms";
            worst = std::max(worst, took);
        }
        std::printf("%s: a normal client answered in %lld ms at most (alone %lld ms), %d reconnects\n",
                    c.what, (long long)worst.count(), (long long)alone.count(), crowd.reconnects());
        EXPECT_EQ(threadsOfThisProcess(), threads + 1) << "the server's threads and the crowd's driver";
    }
}

// --- A flood in a process of its own ---------------------------------------------------------------------

namespace {

// The limits the attack table's server runs with: few workers (any attacker that held one would show at
// once), a cap of 128 connections that the crowds pass, bodies of 1 MiB at most (the demo service's) and
// 8 MiB for requests and answers held.
tls::TlsServer::Options attackOptions() {
    auto o = quickOptions();
    o.headerTimeout = 5s;
    o.idle = 30s;
    o.requestDeadline = 60s;
    o.maxConnections = 128;
    o.maxBody = 1024 * 1024;
    o.maxBuffered = 8 * 1024 * 1024;
    return o;
}

// "/big" is answered with 256 KiB, anything else as Counting does.
tls::TlsServer::Handler bigAnswers(Counting& counting) {
    return [inner = counting.handler()](tls::HttpRequest& r) {
        if (r.path == "/big")
            return tls::HttpReply::bytes(std::string(256 * 1024, 'v'), "video/webm");
        return inner(r);
    };
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers' allocator says what it has handed out (their malloc statistics are not glibc's).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

// The heap this process holds (what the allocator has handed out and not had back), sampled every few
// milliseconds on a thread of its own to keep the most.
class HeapWatch {
  public:
    static size_t held() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        return __sanitizer_get_current_allocated_bytes();
#else
        const auto info = ::mallinfo2();
        return info.uordblks + info.hblkhd;
#endif
    }
    void start() {
        thread_ = std::thread([this] {
            while (!stop_) {
                const size_t now = held();
                size_t was = peak_.load();
                while (now > was && !peak_.compare_exchange_weak(was, now)) {
                }
                std::this_thread::sleep_for(2ms);
            }
        });
    }
    void stop() {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    ~HeapWatch() {
        stop();
    }
    // The most held since the last call, and what is held now.
    std::pair<size_t, size_t> takePeak() {
        const size_t now = held();
        return {std::max(peak_.exchange(now), now), now};
    }

  private:
    std::atomic<bool> stop_{false};
    std::atomic<size_t> peak_{0};
    std::thread thread_;
};

}  // namespace

// The server process of the flood tests: started by them with COINWICK_FLOOD_CHILD set (skipped
// otherwise). Set to "attack", it serves with the attack table's limits and answers "mem" on its standard
// input with the most heap it held since the last "mem" and what it holds now. Otherwise it limits its
// descriptors to 64 (and, without AddressSanitizer, which reserves terabytes of address space up front,
// or ThreadSanitizer, whose allocator maps more as it goes, its address space to a little over what it uses,
// so no further thread could be made). It prints its port and serves until its standard input says "stop".
TEST(TlsServerFloodChild, ServesUntilTold) {
    const char* mode = std::getenv("COINWICK_FLOOD_CHILD");
    if (!mode)
        GTEST_SKIP() << "run by the flood tests of TlsServer";
    const bool attack = std::string(mode) == "attack";
    Counting counting;
    auto options = attack ? attackOptions() : quickOptions();
    // The idle flood must reach the server to use up its descriptors, not wait in the kernel for bytes.
    options.deferSilent = attack;
    tls::TlsServer server(options, attack ? bigAnswers(counting) : counting.handler());
    HeapWatch heap;
    if (!attack) {
        rlimit files{64, 64};
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &files), 0);
    }
    if (!attack && !kAddressSanitizer && !kThreadSanitizer) {
        std::ifstream status("/proc/self/status");
        std::string line;
        long kb = 0;
        while (std::getline(status, line)) {
            if (line.rfind("VmSize:", 0) == 0)
                kb = std::atol(line.c_str() + 7);
        }
        rlimit space{rlim_t(kb + 32 * 1024) * 1024, RLIM_INFINITY};
        ASSERT_EQ(::setrlimit(RLIMIT_AS, &space), 0);
    }
    if (attack)
        heap.start();
    std::printf("port %u\n", unsigned(server.port()));
    std::fflush(stdout);
    std::string word;
    while (std::cin >> word && word != "stop") {
        if (word == "mem") {
            const auto [peak, now] = heap.takePeak();
            std::printf("mem %zu %zu\n", peak, now);
            std::fflush(stdout);
        }
    }
    heap.stop();
    server.stop();
}

namespace {

// User and system CPU time of a process so far.
std::chrono::milliseconds cpuTime(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i >= 14)
            ticks += std::atol(field.c_str());
    }
    return std::chrono::milliseconds(ticks * 1000 / ::sysconf(_SC_CLK_TCK));
}

// This test program run again as TlsServerFloodChild.ServesUntilTold, in the mode given: its port, its
// words on standard input and the lines it prints.
class ServerProcess {
  public:
    explicit ServerProcess(const std::string& mode) {
        int toChild[2], fromChild[2];
        if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
        char self[4096] = {};
        if (::readlink("/proc/self/exe", self, sizeof self - 1) <= 0)
            return;
        std::string filter = "--gtest_filter=TlsServerFloodChild.ServesUntilTold";
        char* argv[] = {self, filter.data(), nullptr};
        std::vector<std::string> env = {"COINWICK_FLOOD_CHILD=" + mode};
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        if (::posix_spawn(&pid_, self, &actions, nullptr, argv, envp.data()) != 0)
            pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(toChild[0]);
        ::close(fromChild[1]);
        in_ = toChild[1];
        out_ = fromChild[0];
        const std::string line = readLine("port ", 60s);
        if (!line.empty())
            port_ = uint16_t(std::atoi(line.c_str() + 5));
    }
    ~ServerProcess() {
        if (in_ >= 0)
            ::close(in_);
        if (out_ >= 0)
            ::close(out_);
        int status = 0;
        if (pid_ > 0 && ::waitpid(pid_, &status, WNOHANG) == 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
        }
    }
    pid_t pid() const { return pid_; }
    uint16_t port() const { return port_; }
    const std::string& printed() const { return printed_; }
    void tell(const std::string& word) { (void)!::write(in_, word.data(), word.size()); }
    // The first whole line printed from now on that starts with the prefix ("" when none came in time).
    std::string readLine(const std::string& prefix, std::chrono::milliseconds limit) {
        for (auto end = Clock::now() + limit;;) {
            for (size_t at = 0; at < printed_.size();) {
                const size_t eol = printed_.find('\n', at);
                if (eol == std::string::npos)
                    break;
                std::string line = printed_.substr(at, eol - at);
                at = eol + 1;
                if (line.rfind(prefix, 0) == 0) {
                    printed_.erase(0, at);
                    return line;
                }
            }
            if (Clock::now() >= end)
                return "";
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, 1000) <= 0)
                continue;
            char chunk[512];
            const ssize_t n = ::read(out_, chunk, sizeof chunk);
            if (n <= 0)
                return "";
            printed_.append(chunk, size_t(n));
        }
    }
    // Asks it to stop and waits for its end; its exit status.
    int stop() {
        tell("stop\n");
        ::close(in_);
        in_ = -1;
        int status = -1;
        if (::waitpid(pid_, &status, 0) != pid_)
            return -1;
        pid_ = 0;
        return status;
    }

  private:
    pid_t pid_ = 0;
    uint16_t port_ = 0;
    int in_ = -1, out_ = -1;
    std::string printed_;
};

}  // namespace

TEST(TlsServer, AFloodOfIdleConnectionsNeitherSpinsNorEndsTheService) {
    ServerProcess server("1");
    const pid_t child = server.pid();
    const uint16_t port = server.port();
    ASSERT_NE(port, 0) << server.printed();

    std::vector<int> crowd;
    for (int i = 0; i < 300; ++i) crowd.push_back(tcpConnect(port, false));
    std::this_thread::sleep_for(100ms);
    // Out of descriptors with connections waiting: the service pauses, it does not spin. A spinning
    // service would spend the whole second; a waiting one a few milliseconds, however busy the machine.
    const auto before = cpuTime(child);
    std::this_thread::sleep_for(1000ms);
    const auto spent = cpuTime(child) - before;
    EXPECT_LT(spent, 400ms) << "CPU time in a second of waiting connections";
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, WNOHANG), 0) << "the service ended";

    // The idle crowd times out and a normal request gets its answer.
    {
        RawClient client(port);
        ASSERT_TRUE(client.ok());
        EXPECT_NE(client.exchange(kGet).find("HTTP/1.1 200 OK"), std::string::npos);
    }
    for (int fd : crowd) ::close(fd);
    std::this_thread::sleep_for(300ms);
    const auto idleBefore = cpuTime(child);
    std::this_thread::sleep_for(1000ms);
    EXPECT_LT(cpuTime(child) - idleBefore, 400ms) << "CPU time in a second of idling";
    EXPECT_EQ(::waitpid(child, &status, WNOHANG), 0) << "the service ended without being told";

    status = server.stop();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST(TlsServer, OffersOnlyTheFastKeyExchanges) {
    struct Case {
        const char* groups;  // all the client offers
        bool served;
    };
    const std::vector<Case> cases = {
        {"X25519", true}, {"P-256", true}, {"P-384", false}, {"P-521", false}, {"ffdhe2048", false},
    };
    Counting counting;
    tls::TlsServer server(quickOptions(), counting.handler());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groups);
        RawClient client(server.port(), nullptr, c.groups);
        EXPECT_EQ(client.ok(), c.served);
        if (c.served) {
            EXPECT_NE(client.exchange(kGet).find("HTTP/1.1 200 OK"), std::string::npos);
        }
    }
}

TEST(TlsServer, AttacksFromManyAddressesNeverStallANormalClientNorGrowTheHeap) {
    // The crowds write to connections the server has cut (no server in this process ignores it for them).
    std::signal(SIGPIPE, SIG_IGN);
    // The silent crowd needs a descriptor each, on top of what the program holds.
    rlimit files{};
    ::getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &files);
    const int silent = int(std::min<rlim_t>(5000, files.rlim_cur > 600 ? files.rlim_cur - 500 : 100));
    auto addresses = [](int first, int count) {
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i) out.push_back("127.0.0." + std::to_string(first + i));
        return out;
    };
    struct Case {
        std::string what;
        Crowd::Kind kind;
        int count;
        std::vector<std::string> from;
    };
    const std::vector<Case> cases = {
        {"192 bodies of 1 MiB at 160 KiB/s from 127.0.0.1 and 127.0.0.2",
         Crowd::Kind::SteadyBody,
         192,
         {"127.0.0.1", "127.0.0.2"}},
        {"64 readers asking for 32 answers of 256 KiB at once, reading none", Crowd::Kind::Reader, 64, {}},
        {"256 replayed ClientHellos asking for P-384", Crowd::Kind::P384, 256, {"127.0.0.3"}},
        {"600 ClientHellos a byte a second from 24 addresses", Crowd::Kind::Hello, 600, addresses(10, 24)},
        {std::to_string(silent) + " silent connections opened again as soon as they close",
         Crowd::Kind::Silent,
         silent,
         {}},
    };
    ServerProcess server("attack");
    ASSERT_NE(server.port(), 0) << server.printed();
    // The heap the server may add under any crowd: what it may hold for requests and answers, the TLS
    // state of each connection, and room for the allocator's own.
    const auto options = attackOptions();
    const size_t heapBound = options.maxBuffered + options.maxConnections * 96 * 1024 + 8 * 1024 * 1024;
    auto heap = [&server](size_t& peak, size_t& now) {
        server.tell("mem\n");
        const std::string line = server.readLine("mem ", 10s);
        return std::sscanf(line.c_str(), "mem %zu %zu", &peak, &now) == 2;
    };
    std::chrono::milliseconds alone{0};
    for (int i = 0; i < 3; ++i) {
        bool answered = false;
        alone = std::max(alone, normalExchange(server.port(), answered));
        ASSERT_TRUE(answered);
    }
    // A second over the quiet figure is what the attacks may add; a busy machine (a sanitizer's, loaded
    // by other builds) gets twice that before it counts as a stall.
    const auto bound = 2s + 2 * alone;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        size_t peak = 0, before = 0;
        ASSERT_TRUE(heap(peak, before));
        std::chrono::milliseconds worst{0};
        int answered = 0, reconnects = 0;
        {
            Crowd crowd(server.port(), c.kind, c.count, c.from);
            std::this_thread::sleep_for(1500ms);  // the crowd settles in, the bodies pile up
            for (int i = 0; i < 3; ++i) {
                bool ok = false;
                const auto took = normalExchange(server.port(), ok);
                answered += ok;
                EXPECT_TRUE(ok) << i;
                EXPECT_LT(took, bound)
                    << i << ": " << took.count() << " ms, alone " << alone.count() << " ms";
                worst = std::max(worst, took);
            }
            reconnects = crowd.reconnects();
        }
        size_t now = 0;
        ASSERT_TRUE(heap(peak, now));
        const size_t added = peak > before ? peak - before : 0;
        EXPECT_LT(added, heapBound) << "heap added under the crowd";
        std::printf(
            "%s: %d of 3 answered, in %lld ms at most (alone %lld ms); heap +%zu KiB at most; %d "
            "reconnects\n",
            c.what.c_str(), answered, (long long)worst.count(), (long long)alone.count(), added / 1024,
            reconnects);
    }
    const int status = server.stop();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST(TlsServer, AHeadOverItsLimitIsRefusedHoweverItArrives) {
    struct Case {
        size_t headBytes;  // the whole head, its blank line included, sent in one write
        bool served;
    };
    const std::vector<Case> cases = {
        {60 * 1024, true}, {64 * 1024, true}, {64 * 1024 + 1, false}, {70 * 1024, false}};
    auto options = quickOptions();
    options.headerTimeout = 5s;
    options.requestDeadline = 5s;
    Counting counting;
    tls::TlsServer server(options, counting.handler());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headBytes);
        const std::string start = "GET /a HTTP/1.1\r\nHost: x\r\nConnection: close\r\nX-Pad: ";
        const std::string head = start + std::string(c.headBytes - start.size() - 4, 'p') + "\r\n\r\n";
        ASSERT_EQ(head.size(), c.headBytes);
        RawClient client(server.port());
        ASSERT_TRUE(client.ok());
        const std::string answer = client.exchange(head);
        EXPECT_EQ(answer.rfind(c.served ? "HTTP/1.1 200" : "HTTP/1.1 400", 0), 0u) << answer.substr(0, 40);
    }
}

TEST(TlsServer, AReplyWaitingOnItsDelayOrItsReaderHoldsNoWorker) {
    auto options = quickOptions();
    options.workers = 1;
    options.headerTimeout = 10s;
    options.idle = 10s;
    options.requestDeadline = 10s;
    Counting counting;
    tls::TlsServer server(options, [&counting](tls::HttpRequest& r) {
        if (r.path == "/late") {
            tls::HttpReply reply = tls::HttpReply::json("{}");
            reply.delay = 4s;
            return reply;
        }
        if (r.path == "/big")
            return tls::HttpReply::bytes(std::string(4 * 1024 * 1024, 'v'), "video/webm");
        return counting.handler()(r);
    });
    // The one worker's requests: an answer held back for 4 s, and 4 MiB that nobody reads.
    RawClient late(server.port());
    RawClient stuck(server.port());
    ASSERT_TRUE(late.ok() && stuck.ok());
    ASSERT_TRUE(late.send("GET /late HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"));
    ASSERT_TRUE(stuck.send("GET /big HTTP/1.1\r\nHost: x\r\n\r\nGET /big HTTP/1.1\r\nHost: x\r\n\r\n"));
    std::this_thread::sleep_for(200ms);  // both handled, their replies waiting
    const auto start = Clock::now();
    RawClient client(server.port());
    ASSERT_TRUE(client.ok());
    EXPECT_NE(client.exchange(kGet).find("HTTP/1.1 200 OK"), std::string::npos);
    EXPECT_LT(Clock::now() - start, 3500ms) << "answered before the late reply's delay ended";
    EXPECT_NE(late.readAll(5s).find("HTTP/1.1 200 OK"), std::string::npos)
        << "the late one answered after all";
}
