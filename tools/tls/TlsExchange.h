#pragma once
// The HTTP/1.1 side of one TLS connection of the server, kept for the connection's life. The socket is
// non-blocking and no call here ever waits on it: each moves the handshake, the reading of a request or
// the writing of its reply on with what the socket gives or takes now, and the server asks when the step
// in progress is late (the handshake and the head within headerTimeout of the request's start, the body
// above minBodyRate after that much grace, the whole request within requestDeadline, the whole reply
// within sendTimeout of its start).
#include <openssl/ssl.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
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
    enum class Write {
        Pending,   // the socket takes no more now (or the reply's delay is not over)
        Done,      // the whole reply is out
        Closed,    // the client went away (or the connection failed)
        TimedOut,  // the client did not take the reply within sendTimeout
    };

    TlsExchange(SSL* ssl, const TlsServer::Options& limits, Clock::time_point accepted);
    // A streamed reply cut short by the connection's end is reported as ended early.
    ~TlsExchange();
    TlsExchange(const TlsExchange&) = delete;
    TlsExchange& operator=(const TlsExchange&) = delete;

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

    // Takes the reply as the handler made it, to be written from now (after its delay) on.
    void startReply(HttpReply reply, bool closeAfter, Clock::time_point now);
    // Whether the reply's delay is over, so its bytes may go.
    bool replyDue(Clock::time_point now) const { return now >= due_; }
    // Writes what the socket takes now (a round of it at most, so one fast reader does not keep the
    // others waiting), TimedOut once the reply is late.
    Write writeAvailable(Clock::time_point now);
    // Whether the connection ends once the reply is out.
    bool closesAfterReply() const { return closeAfter_; }
    // Bytes held for the request and the reply (what the server counts against maxBuffered).
    size_t held() const;
    // A short answer that ends the connection (408, 413, 501, ...), written only if the socket takes it
    // at once: the dispatcher never waits on a client.
    void refuse(int status, const std::string& body = "");
    // Reads and drops what has arrived (a refused body); false once the client closed.
    bool discardAvailable();

  private:
    Read parse(Clock::time_point now);
    Read parseChunks();
    // SSL_write of all of data if the socket takes it at once; false otherwise.
    bool writeNow(const std::string& data);
    // The next piece of a streamed body into out_; false when the stream is over.
    bool nextPiece();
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
    size_t headScanned_ = 0;  // bytes of buffer_ already searched for the head's end
    bool chunked_ = false;
    size_t length_ = 0;
    Clock::time_point bodyStart_;
    size_t bodyBytes_ = 0;  // raw bytes of the body so far (for its rate)
    enum class Chunk { Size, Data, DataEnd, Trailer } chunk_ = Chunk::Size;
    size_t chunkLeft_ = 0;
    // The reply in progress: out_ from outAt_ on is still to go, then the stream's further pieces.
    bool writing_ = false;
    bool started_ = false;  // its delay is over
    std::string out_;
    size_t outAt_ = 0;
    size_t outBody_ = 0;  // of out_, bytes of a streamed body (counted in the report once written)
    bool closeAfter_ = false;
    bool streamed_ = false;
    bool endless_ = false;
    size_t streamLeft_ = 0;
    std::shared_ptr<StreamReport> report_;
    Clock::time_point due_;       // when its bytes may go (after the handler's delay)
    Clock::time_point writeEnd_;  // when it is late
};

}  // namespace tls
