#pragma once
// The HTTP/1.1 side of one TLS connection of the server, kept for the connection's life. The socket is
// non-blocking: the dispatcher moves the handshake and the reading of a request on with whatever bytes
// have arrived, never waiting, and asks when the step in progress is late (the handshake and the head
// within headerTimeout of the request's start, the body above minBodyRate after that much grace, the
// whole request within requestDeadline). A worker then writes the reply, waiting for the socket at most
// sendTimeout at a time.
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
        Pending,      // more bytes are needed
        Request,      // the handshake is done, or a whole request is here (its body decoded)
        Closed,       // the client went away (or the connection failed)
        TimedOut,     // the head, the body or the whole request was too slow
        TooLarge,     // the body is over the limit; nothing more of it was read
        Bad,          // not a usable request (a broken head, length or chunk)
        Unsupported,  // a transfer coding other than chunked
    };

    TlsExchange(SSL* ssl, const TlsServer::Options& limits, Clock::time_point accepted);

    // Moves the handshake on: Pending until it is done (Request) or failed (Closed).
    Read handshake();
    bool secured() const { return secured_; }
    // Whether the step in progress waits for the socket to take bytes rather than give them.
    bool wantsWrite() const { return wantWrite_; }
    // Bytes the client has sent on this connection, the handshake included.
    size_t bytesFromClient() const;

    // The next request's clock starts now (its first bytes came); the first request's started at accept.
    void begin(Clock::time_point start);
    // Reads what has arrived, without waiting, and moves the request on.
    Read readAvailable(Clock::time_point now);
    // When the handshake or the request in progress is late if nothing more comes.
    Clock::time_point deadline() const;
    // Bytes of a next request already read (or decrypted and waiting in the TLS layer).
    bool hasBuffered() const;
    HttpRequest& request() { return request_; }
    // Ready for the next request on the connection (the bytes read past this one stay).
    void next();

    // The reply as the handler made it; false when the client went away or the server stopped first.
    bool writeReply(const HttpReply& reply, bool closeAfter, const std::function<bool()>& stopping);
    // A short answer that ends the connection (408, 413, 501, ...), written only if the socket takes it
    // at once: the dispatcher never waits on a client.
    void refuse(int status, const std::string& body = "");
    // Reads and drops what has arrived (a refused body); false once the client closed.
    bool discardAvailable();

  private:
    Read parse(Clock::time_point now);
    Read parseChunks();
    // SSL_write of all of data, waiting for the socket up to sendTimeout at a time (0: not at all).
    bool writeAll(const std::string& data, std::chrono::milliseconds wait);
    bool writeStream(const HttpReply& reply, const std::function<bool()>& stopping);
    // After an SSL call that returned r: true when it only waits for the socket (wantWrite_ says which way).
    bool retryable(int r);

    SSL* ssl_;
    const TlsServer::Options& limits_;
    std::string buffer_;  // bytes read and not yet parsed; bytes past a request stay for the next
    HttpRequest request_;
    bool secured_ = false;
    bool wantWrite_ = false;
    Clock::time_point start_;
    // The request in progress.
    bool headDone_ = false;
    bool chunked_ = false;
    size_t length_ = 0;
    Clock::time_point bodyStart_;
    size_t bodyBytes_ = 0;  // raw bytes of the body so far (for its rate)
    enum class Chunk { Size, Data, DataEnd, Trailer } chunk_ = Chunk::Size;
    size_t chunkLeft_ = 0;
};

}  // namespace tls
