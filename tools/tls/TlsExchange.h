#pragma once
// One HTTP/1.1 exchange on a TLS connection of the server: the handshake, reading a request under its
// deadlines and limits, and writing the reply (whole, streamed or chunked without end). The connection's
// socket is blocking; every read waits at most until the deadline at hand (SO_RCVTIMEO), every write at
// most sendTimeout.
#include <openssl/ssl.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

#include "tools/tls/TlsServer.h"

namespace tls {

class TlsExchange {
  public:
    using Clock = std::chrono::steady_clock;
    enum class Read {
        Request,      // a whole request, its body decoded
        Closed,       // the client went away (or the connection failed)
        TimedOut,     // the head, the body or the whole request was too slow
        TooLarge,     // the body is over the limit; nothing more of it was read
        Bad,          // not a usable request (a broken head, length or chunk)
        Unsupported,  // a transfer coding other than chunked
    };

    TlsExchange(SSL* ssl, int fd, std::string& buffer, const TlsServer::Options& limits)
        : ssl_(ssl), fd_(fd), buffer_(buffer), limits_(limits) {}

    // The TLS handshake, done within headerTimeout of start.
    bool handshake(Clock::time_point start);
    // One request whose first bytes came at start.
    Read readRequest(HttpRequest& request, Clock::time_point start);
    // The reply as the handler made it; false when the client went away or the server stopped first.
    bool writeReply(const HttpReply& reply, bool closeAfter, const std::function<bool()>& stopping);
    // A short answer that ends the connection (408, 413, 501, ...).
    void refuse(int status, const std::string& body = "");
    // Reads and drops what the client still sends (a refused body) for a short while, so that closing
    // does not reset the connection before the client has read the refusal.
    void drain();

  private:
    // More bytes into the buffer, waiting no later than the deadline.
    bool readMore(Clock::time_point deadline);
    bool readChunked(HttpRequest& request, Clock::time_point deadline, Read& outcome);
    bool readLine(std::string& line, Clock::time_point deadline);
    bool writeAll(const std::string& data);
    bool writeStream(const HttpReply& reply, const std::function<bool()>& stopping);

    SSL* ssl_;
    int fd_;
    std::string& buffer_;  // bytes read past the previous request stay for the next
    const TlsServer::Options& limits_;
    bool timedOut_ = false;
};

}  // namespace tls
