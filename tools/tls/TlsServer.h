#pragma once
// The HTTPS server core shared by the loopback test service and the demo family service: it listens on
// 127.0.0.1 only (a free port, or the one asked for), speaks TLS 1.2 or later with the certificate and key
// it is given, reads HTTP/1.1 requests on kept-alive connections and hands each to a handler, whose reply
// it writes back (after an optional delay, or instead closing the connection).
//
// It serves on a fixed pool of worker threads, made when it starts: no thread is ever made per
// connection. One dispatcher thread accepts connections, reads requests and writes replies with whatever
// bytes the sockets give or take, never waiting on a client (the sockets are non-blocking); a connection
// goes to a worker only for work that costs the server, never for a wait: a step of its handshake (the
// key exchange's arithmetic; the workers take these a share at a time, and one address a smaller share)
// or, once a whole request is here, the handler, after which the dispatcher writes the reply as the
// client takes it. So a silent, trickling or slow client, reading or writing, costs a descriptor and its
// bytes, never a worker. The key exchanges offered are X25519 and P-256 only (the cheap ones). Every
// limit is a deadline on the connection's life in that state, whatever the bytes trickle: the handshake
// and the head within headerTimeout of accept (of a later request's first byte), the body at minBodyRate
// at least (after headerTimeout of grace), the whole request within requestDeadline, the whole reply
// within sendTimeout of its start; a head over 64 KiB is refused (400), a body announced over maxBody
// (413) before it is read, and a chunked one as soon as it passes the limit. At maxConnections open, or
// at one address's share of them, a connection gives way to the new one, in any state but at a worker:
// first a refused one, then one silent past the time to speak, then an idle one, then the oldest of the
// rest (the new one is closed only when none can); and when the requests and replies held pass
// maxBuffered, the same order closes those holding a good part of it. So what the server holds stays
// under maxBuffered plus, for each of maxConnections, its TLS state and one read round. Out of
// descriptors, the dispatcher pauses accepting instead of spinning.
//
//   tls::TlsServer server({certPem, keyPem}, [](tls::HttpRequest& request) {
//       return tls::HttpReply::json(R"({"status":"success"})");
//   });
//   ... talk to https://127.0.0.1:<server.port()> ...
//   server.stop();  // or the destructor: cuts delays short and closes every connection
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace tls {

// One request as it arrived.
struct HttpRequest {
    std::string method;                                        // "GET", "POST", ...
    std::string path;                                          // the target without its query, e.g. "/api"
    std::string query;                                         // the raw query text after '?', "" when none
    std::string version;                                       // "HTTP/1.1"
    std::vector<std::pair<std::string, std::string>> headers;  // names in lower case, in order
    std::string body;                                          // raw body bytes
    std::string peer;                                          // the client's address, "127.0.0.1"

    std::string header(const std::string& lowerCaseName) const;
};

// How a streamed reply went, filled by the connection's thread: the body bytes written, and whether the
// client closed the connection before the body's end. waitUntilEnded() blocks until the stream is over.
class StreamReport {
  public:
    size_t bytesSent() const;
    bool closedEarly() const;
    bool ended() const;
    // False when the stream had not ended after the safety limit (a stuck test, not a timing).
    bool waitUntilEnded(std::chrono::seconds limit = std::chrono::seconds(60)) const;

    void add(size_t bytes);
    void end(bool early);

  private:
    mutable std::mutex mutex_;
    mutable std::condition_variable cv_;
    size_t bytesSent_ = 0;
    bool closedEarly_ = false;
    bool ended_ = false;
};

// What the handler answers.
struct HttpReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::chrono::milliseconds delay{0};                        // wait this long before answering
    bool drop = false;                                         // close the connection instead of answering
    std::vector<std::pair<std::string, std::string>> headers;  // further header lines (a Location, ...)
    // A streamed body in place of `body`, made up as it is written (never held whole): streamBytes bytes
    // under their Content-Length or, when streamEndless, chunks until the client goes away. The report
    // (when set) counts what was written.
    size_t streamBytes = 0;
    bool streamEndless = false;
    std::shared_ptr<StreamReport> report;

    static HttpReply json(std::string body, int status = 200);
    static HttpReply bytes(std::string body, std::string contentType, int status = 200);
};

class TlsServer {
  public:
    struct Options {
        std::string certPem;  // the server certificate (and any chain after it), PEM
        std::string keyPem;   // its private key, PEM
        uint16_t port = 0;    // 0: a free port
        // A request whose body is larger is answered 413 with this body and closed, without reading it.
        size_t maxBody = 64 * 1024 * 1024;
        std::string tooLargeBody = R"({"status":"error","message":"Request too large."})";
        size_t workers = 16;          // requests served at once
        size_t maxConnections = 512;  // open at once, idle ones included
        size_t maxPerAddress = 0;     // of them from one address (0: half of maxConnections)
        // A connection is handed over by the kernel only once its first bytes came (or after a second):
        // TLS clients speak first, so a silent crowd never stands in the way of one that has spoken.
        bool deferSilent = true;
        // Bytes of requests and replies held at once, over every connection (at least maxBody's worth).
        size_t maxBuffered = 64 * 1024 * 1024;
        std::chrono::milliseconds idle{30000};  // a kept-alive connection silent this long is closed
        // From a connection's first bytes (the handshake included), its head must arrive within this,
        std::chrono::milliseconds headerTimeout{5000};
        // its body at this many bytes a second at least (after headerTimeout of grace),
        size_t minBodyRate = 16 * 1024;
        // and the whole request within this.
        std::chrono::milliseconds requestDeadline{60000};
        // The whole reply must be taken within this of its start (after its delay), or the connection ends.
        std::chrono::milliseconds sendTimeout{30000};
        // Speak TLS 1.0 and nothing newer (to show that clients refuse it); needs the old ciphers.
        bool tls10Only = false;
        // Tests: asked before each thread starts; false fails the start as a system out of threads would.
        std::function<bool()> mayStartThread;
    };
    using Handler = std::function<HttpReply(HttpRequest&)>;

    // Listening when constructed; throws std::runtime_error when the certificate or the port is unusable.
    TlsServer(Options options, Handler handler);
    ~TlsServer();
    TlsServer(const TlsServer&) = delete;
    TlsServer& operator=(const TlsServer&) = delete;

    uint16_t port() const { return port_; }
    // TLS connections accepted so far (a kept-alive connection counts once).
    size_t connections() const;
    // Waits for the delay; false when the server stopped meanwhile.
    bool waitUnlessStopped(std::chrono::milliseconds delay);
    bool stopping() const;
    void stop();

    // Threads serving requests (fewer than asked when some could not be made).
    size_t workers() const;

  private:
    struct Connection;
    void dispatchLoop();
    void workerLoop();
    // Accepts what waits; the errno that stopped it when out of descriptors or memory, else 0.
    int acceptAll(std::chrono::steady_clock::time_point now, bool& acceptedAny);
    // Makes room for one more connection from the address; false when none can give way.
    bool makeRoom(const std::string& peer, std::chrono::steady_clock::time_point now);
    // The dispatcher's connection to close first (of the address's own, of those holding atLeast bytes).
    Connection* nextToYield(std::chrono::steady_clock::time_point now, const std::string* peer,
                            size_t atLeast) const;
    void closeHeld(Connection* c);
    // Closes the connections that give way first until the bytes held are within maxBuffered.
    void keepToBudget(std::chrono::steady_clock::time_point now);
    std::chrono::milliseconds timeToSpeak() const;
    // Moves the connection on with what has arrived; false: it is done (closed or handed to a worker).
    bool advance(std::unique_ptr<Connection>& c, std::chrono::steady_clock::time_point now);
    // Hands the handshake's next step to a worker when its address's share allows; false: handed over.
    bool stepHandshake(std::unique_ptr<Connection>& c);
    bool handshakeShareFree(const std::string& peer) const;
    void toWorker(std::unique_ptr<Connection>& c, bool handshake);
    // On a worker: the handshake's next step, or the handler on the request and the start of its reply.
    void handshake(Connection& c);
    void serve(Connection& c);
    void closeConnection(std::unique_ptr<Connection> c);
    std::thread startThread(std::function<void()> body);

    struct Tls;
    std::unique_ptr<Tls> tls_;
    Options options_;
    Handler handler_;
    int listenFd_ = -1;
    int wakePipe_[2] = {-1, -1};
    uint16_t port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable stopCv_;   // delays waiting on stop
    std::condition_variable readyCv_;  // workers waiting for a connection
    bool stopping_ = false;
    size_t connections_ = 0;
    size_t open_ = 0;                                    // connections open, wherever they are
    std::map<std::string, size_t> openFrom_;             // of them, by address
    std::deque<std::unique_ptr<Connection>> ready_;      // a handshake step or a request, for a worker
    std::vector<std::unique_ptr<Connection>> returned_;  // back from a worker, for the dispatcher
    std::vector<int> busyFds_;                           // with a worker now (shut down on stop)
    // The dispatcher's own.
    std::vector<std::unique_ptr<Connection>> held_;
    size_t handshakes_ = 0;                         // handshake steps with the workers,
    std::map<std::string, size_t> handshakesFrom_;  // of them, by address
    size_t atWork_ = 0;                             // bytes held by connections with the workers
    uint64_t accepted_ = 0;
    std::thread dispatcher_;
    std::vector<std::thread> workers_;
    std::atomic<size_t> workersMade_{0};  // workers_.size(), for the dispatcher while they are made
};

// The reason phrase of an HTTP status ("OK", "Not Found", ...).
const char* reasonPhrase(int status);
// The content type a file name's extension suggests (image/png, image/jpeg, ...).
std::string contentTypeForPath(const std::string& path);

// A port on 127.0.0.1 that nothing listens on right now.
uint16_t unusedPort();

}  // namespace tls
