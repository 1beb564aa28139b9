#pragma once
// The HTTPS server core shared by the loopback test service and the demo family service: it listens on
// 127.0.0.1 only (a free port, or the one asked for), speaks TLS 1.2 or later with the certificate and key
// it is given, reads HTTP/1.1 requests on kept-alive connections (one thread per connection) and hands
// each to a handler, whose reply it writes back (after an optional delay, or instead closing the
// connection).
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
#include <functional>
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
        // A request whose body is larger is not read: the connection is closed.
        size_t maxBody = 64 * 1024 * 1024;
        std::chrono::seconds idle{30};  // a connection silent this long is closed
        // Speak TLS 1.0 and nothing newer (to show that clients refuse it); needs the old ciphers.
        bool tls10Only = false;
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

  private:
    void acceptLoop();
    void serveConnection(int fd);

    struct Tls;
    std::unique_ptr<Tls> tls_;
    Options options_;
    Handler handler_;
    int listenFd_ = -1;
    int wakePipe_[2] = {-1, -1};
    uint16_t port_ = 0;

    // One connection's thread; finished ones are joined as new connections come, so a server that runs
    // for hours does not keep a thread per connection it ever had.
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    void reapFinishedLocked();

    mutable std::mutex mutex_;
    std::condition_variable stopCv_;
    bool stopping_ = false;
    size_t connections_ = 0;
    std::vector<int> openFds_;
    std::vector<Worker> workers_;
    std::thread acceptThread_;
};

// The reason phrase of an HTTP status ("OK", "Not Found", ...).
const char* reasonPhrase(int status);
// The content type a file name's extension suggests (image/png, image/jpeg, ...).
std::string contentTypeForPath(const std::string& path);

// A port on 127.0.0.1 that nothing listens on right now.
uint16_t unusedPort();

}  // namespace tls
