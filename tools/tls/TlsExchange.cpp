/*
 * Carries one TLS connection through its handshake, its requests and their replies, each call
 * doing only what the non-blocking socket allows at that moment. Decrypted bytes gather in
 * buffer_, from which the parser takes a head and then a plain or chunked body, leaving what
 * follows for the next request. A reply is set up first and then written over as many calls as it
 * needs, a streamed body being made piece by piece. After a finished reply, next() must clear the
 * request's state before begin() and further reading. Failed SSL calls pass through retryable(),
 * which separates waiting from failure and records the direction to poll for.
 */
#include "tools/tls/TlsExchange.h"

#include <openssl/err.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tls {
namespace {

constexpr size_t kMaxHeader = 64 * 1024;
constexpr size_t kMaxLine = 1024;  // a chunk's size line or a trailer line
// Read from (or written to) one connection in one go, so a fast client does not keep the dispatcher from
// the others.
constexpr size_t kReadPerRound = 256 * 1024;
constexpr size_t kWritePerRound = 256 * 1024;
// A streamed body is made up this much at a time.
constexpr size_t kStreamPiece = 16 * 1024;

std::string lower(std::string s) {
    // The cast matters: std::tolower is undefined for a negative char, which a byte above 127 can
    // be.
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

// Splits the request line and the header lines; false when the request line is not usable.
bool parseHead(const std::string& head, HttpRequest& req) {
    size_t lineEnd = head.find("\r\n");
    std::string requestLine = head.substr(0, lineEnd);
    // The first and the last space delimit the target, so any spaces between them stay part of it.
    // With a single space both searches meet at the same place and the line is refused.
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
        // A line without a colon is skipped, not refused. Names are stored in lower case because
        // HttpRequest::header compares them exactly.
        if (colon != std::string::npos) {
            req.headers.emplace_back(lower(trim(line.substr(0, colon))), trim(line.substr(colon + 1)));
        }
        pos = next + 2;
    }
    return true;
}

// A Content-Length: digits only (an overflow counts as too large, not as small).
bool parseLength(const std::string& text, size_t& length) {
    // Nineteen digits are at most 9999999999999999999, which fits in 64 bits, so the sum below
    // cannot wrap where size_t is that wide.
    if (text.empty() || text.size() > 19)
        return false;
    length = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
        length = length * 10 + size_t(c - '0');
    }
    return true;
}

}  // namespace

// The limits are held by reference and must outlive this object. The SSL object is not freed here;
// its owner does that.
TlsExchange::TlsExchange(SSL* ssl, const TlsServer::Options& limits, Clock::time_point accepted)
    : ssl_(ssl), limits_(limits), start_(accepted) {}

TlsExchange::~TlsExchange() {
    // writing_ is still set only when the reply did not finish, so a report already ended by
    // writeAvailable is not ended a second time.
    if (writing_ && report_)
        report_->end(true);
}

bool TlsExchange::retryable(int r) {
    const int error = SSL_get_error(ssl_, r);
    if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) {
        wantWrite_ = error == SSL_ERROR_WANT_WRITE;
        return true;
    }
    // OpenSSL's error queue belongs to the thread, not the connection: an entry left here could
    // make SSL_get_error misjudge a later call for another client.
    ERR_clear_error();
    return false;
}

size_t TlsExchange::bytesFromClient() const {
    BIO* in = SSL_get_rbio(ssl_);
    return in ? size_t(BIO_number_read(in)) : 0;
}

TlsExchange::Read TlsExchange::handshake() {
    const int r = SSL_accept(ssl_);
    if (r == 1) {
        secured_ = true;
        wantWrite_ = false;
        return Read::Request;
    }
    return retryable(r) ? Read::Pending : Read::Closed;
}

void TlsExchange::begin(Clock::time_point start) {
    start_ = start;
}

TlsExchange::Clock::time_point TlsExchange::deadline() const {
    // During the reply's delay this is the moment the delay ends, so the server wakes to start
    // writing; after that it is the send limit.
    if (writing_)
        return started_ ? writeEnd_ : due_;
    const Clock::time_point whole = start_ + limits_.requestDeadline;
    if (!secured_ || !headDone_)
        return std::min(whole, start_ + limits_.headerTimeout);
    // The body earns time as it comes: after the grace, each byte buys 1/minBodyRate of a second.
    const auto earned =
        std::chrono::milliseconds(bodyBytes_ * 1000 / std::max<size_t>(1, limits_.minBodyRate));
    return std::min(whole, bodyStart_ + limits_.headerTimeout + earned);
}

bool TlsExchange::hasBuffered() const {
    // Bytes already inside the TLS layer no longer make the socket readable, so polling alone
    // would miss a request waiting there.
    return !buffer_.empty() || SSL_has_pending(ssl_) == 1;
}

size_t TlsExchange::held() const {
    // Capacity rather than size, since erasing from a string does not give its memory back.
    return buffer_.capacity() + request_.body.capacity() + out_.capacity();
}

// buffer_ and secured_ are kept on purpose, as they belong to the connection. The request's start
// time is set separately by begin().
void TlsExchange::next() {
    request_ = HttpRequest{};
    headDone_ = chunked_ = false;
    length_ = bodyBytes_ = chunkLeft_ = headScanned_ = 0;
    chunk_ = Chunk::Size;
    wantWrite_ = false;
}

TlsExchange::Read TlsExchange::readAvailable(Clock::time_point now) {
    bool closed = false;
    for (size_t round = 0; round < kReadPerRound;) {
        // A TLS record carries at most 16 KiB of plaintext, so one read can empty a whole record.
        char chunk[16 * 1024];
        size_t n = 0;
        const int r = SSL_read_ex(ssl_, chunk, sizeof chunk, &n);
        if (r == 1) {
            buffer_.append(chunk, n);
            if (headDone_)
                bodyBytes_ += n;
            round += n;
            continue;
        }
        closed = !retryable(r);
        break;
    }
    // Parsing comes before the checks for closing and lateness, so a request that is complete is
    // still answered when the client closed right behind it or its last bytes came late.
    const Read step = parse(now);
    if (step != Read::Pending)
        return step;
    if (closed)
        return Read::Closed;
    return now >= deadline() ? Read::TimedOut : Read::Pending;
}

TlsExchange::Read TlsExchange::parse(Clock::time_point now) {
    if (!headDone_) {
        // Searched from where the last search stopped, so a head trickled in tiny records costs no more
        // than one sent whole.
        const size_t headerEnd = buffer_.find("\r\n\r\n", headScanned_);
        if (headerEnd == std::string::npos) {
            // The last three bytes are searched again because the blank line may be split between
            // reads: after 100 bytes without it, the next search starts at 97.
            headScanned_ = buffer_.size() < 3 ? 0 : buffer_.size() - 3;
            return buffer_.size() >= kMaxHeader ? Read::Bad : Read::Pending;
        }
        // However much arrived in one read, a head past the limit is refused.
        if (headerEnd + 4 > kMaxHeader)
            return Read::Bad;
        if (!parseHead(buffer_.substr(0, headerEnd), request_))
            return Read::Bad;
        buffer_.erase(0, headerEnd + 4);
        headDone_ = true;
        bodyStart_ = now;
        // Body bytes that arrived along with the head count towards the rate too; readAvailable
        // adds only those read later.
        bodyBytes_ = buffer_.size();

        const std::string coding = lower(request_.header("transfer-encoding"));
        chunked_ = coding == "chunked";
        if (!coding.empty() && !chunked_)
            return Read::Unsupported;
        const std::string lengthText = request_.header("content-length");
        // With chunked coding Content-Length is ignored and length_ stays 0, so the size check
        // below passes and parseChunks applies the limit instead.
        if (!chunked_ && !lengthText.empty() && !parseLength(lengthText, length_))
            return lengthText.size() > 19 && lengthText.find_first_not_of("0123456789") == std::string::npos
                       ? Read::TooLarge
                       : Read::Bad;
        // Refused from the announced length alone: not a byte of it is read.
        if (length_ > limits_.maxBody)
            return Read::TooLarge;
        if (lower(request_.header("expect")) == "100-continue" && (chunked_ || buffer_.size() < length_)) {
            // What writeNow could not send is not kept, so an interim answer that does not go out
            // whole ends the connection.
            if (!writeNow("HTTP/1.1 100 Continue\r\n\r\n"))
                return Read::Closed;
        }
    }
    if (chunked_)
        return parseChunks();
    // Without a Content-Length length_ is 0, and the request is complete at once with an empty
    // body.
    if (buffer_.size() < length_)
        return Read::Pending;
    request_.body = buffer_.substr(0, length_);
    buffer_.erase(0, length_);
    return Read::Request;
}

// Decodes what has come of a chunked body, refusing it as soon as it passes the limit.
TlsExchange::Read TlsExchange::parseChunks() {
    // chunk_ and chunkLeft_ carry the position between calls. For "5\r\nhello\r\n0\r\n\r\n", Size
    // reads 5, Data takes "hello", DataEnd drops the line break, Size reads 0 and Trailer ends at
    // the empty line.
    for (;;) {
        if (chunk_ == Chunk::Data) {
            const size_t n = std::min(chunkLeft_, buffer_.size());
            request_.body.append(buffer_, 0, n);
            buffer_.erase(0, n);
            chunkLeft_ -= n;
            if (chunkLeft_ > 0)
                return Read::Pending;
            chunk_ = Chunk::DataEnd;
            continue;
        }
        if (chunk_ == Chunk::DataEnd) {
            if (buffer_.size() < 2)
                return Read::Pending;
            if (buffer_.compare(0, 2, "\r\n") != 0)
                return Read::Bad;
            buffer_.erase(0, 2);
            chunk_ = Chunk::Size;
            continue;
        }
        const size_t end = buffer_.find("\r\n");
        if (end == std::string::npos)
            return buffer_.size() > kMaxLine ? Read::Bad : Read::Pending;
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 2);
        if (chunk_ == Chunk::Trailer) {
            if (line.empty())
                return Read::Request;  // trailer lines are dropped
            continue;
        }
        line = trim(line.substr(0, line.find(';')));
        // Fifteen hexadecimal digits are 60 bits, so strtoull cannot overflow. Anything after ";"
        // was cut off above.
        if (line.empty() || line.size() > 15 ||
            line.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return Read::Bad;
        const size_t size = std::strtoull(line.c_str(), nullptr, 16);
        if (size == 0) {
            chunk_ = Chunk::Trailer;
            continue;
        }
        // With maxBody 100 and 80 bytes held, a chunk of 20 passes and one of 21 is refused before
        // its data is stored. The min keeps the unsigned subtraction from wrapping.
        if (size > limits_.maxBody - std::min(limits_.maxBody, request_.body.size()))
            return Read::TooLarge;
        chunkLeft_ = size;
        chunk_ = Chunk::Data;
    }
}

bool TlsExchange::writeNow(const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        size_t n = 0;
        const int r = SSL_write_ex(ssl_, data.data() + done, data.size() - done, &n);
        if (r != 1) {
            // Called for its effects only: it notes the direction waited for or clears the error
            // queue. Some of data may already be sent when this returns false.
            retryable(r);
            return false;
        }
        done += n;
    }
    wantWrite_ = false;
    return true;
}

void TlsExchange::startReply(HttpReply reply, bool closeAfter, Clock::time_point now) {
    streamed_ = reply.streamBytes > 0 || reply.streamEndless;
    endless_ = reply.streamEndless;
    streamLeft_ = reply.streamBytes;
    report_ = streamed_ ? reply.report : nullptr;
    // An endless stream ends only with the connection.
    closeAfter_ = closeAfter || endless_;
    out_ = "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonPhrase(reply.status) + "\r\n";
    out_ += "Content-Type: " + reply.contentType + "\r\n";
    for (const auto& [name, value] : reply.headers) out_ += name + ": " + value + "\r\n";
    if (endless_)
        out_ += "Transfer-Encoding: chunked\r\n";
    else
        out_ +=
            "Content-Length: " + std::to_string(streamed_ ? reply.streamBytes : reply.body.size()) + "\r\n";
    out_ += closeAfter ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n";
    if (!streamed_)
        out_ += reply.body;
    outAt_ = outBody_ = 0;
    // A negative delay counts as none. The send limit runs from due_, so a 2 s delay with a 10 s
    // sendTimeout makes the reply late 12 s from now.
    due_ = now + std::max(std::chrono::milliseconds(0), reply.delay);
    writeEnd_ = due_ + limits_.sendTimeout;
    wantWrite_ = true;
    writing_ = true;
    started_ = false;
}

// Overwrites out_, so it may run only once everything in out_ has been written.
bool TlsExchange::nextPiece() {
    if (!streamed_ || (!endless_ && streamLeft_ == 0))
        return false;
    static const std::string kFiller(kStreamPiece, 'x');
    // A stream of 40000 bytes goes out as pieces of 16384, 16384 and 7232.
    const size_t n = endless_ ? kStreamPiece : std::min(streamLeft_, kStreamPiece);
    if (endless_) {
        char size[32];
        // The size line is hexadecimal: a full piece of 16384 bytes is announced as "4000".
        std::snprintf(size, sizeof size, "%zx\r\n", n);
        out_ = size + kFiller.substr(0, n) + "\r\n";
    } else {
        out_.assign(kFiller, 0, n);
        streamLeft_ -= n;
    }
    outAt_ = 0;
    // Only the filler is counted, not the chunk framing around it.
    outBody_ = n;
    return true;
}

TlsExchange::Write TlsExchange::writeAvailable(Clock::time_point now) {
    if (!writing_)
        return Write::Done;
    if (now < due_)
        return Write::Pending;
    started_ = true;
    for (size_t round = 0; round < kWritePerRound;) {
        if (outAt_ == out_.size()) {
            // A piece is reported once its last byte was taken, so one cut off midway adds nothing
            // to the report.
            if (report_ && outBody_ > 0)
                report_->add(outBody_);
            outBody_ = 0;
            if (!nextPiece()) {
                // Assigning a new string releases the memory, which clear() would keep and held()
                // would go on counting.
                out_ = std::string();
                outAt_ = 0;
                writing_ = false;
                wantWrite_ = false;
                if (report_)
                    report_->end(false);
                report_.reset();
                return Write::Done;
            }
        }
        size_t n = 0;
        // OpenSSL expects a write that had to wait to be repeated with the same bytes, so out_ and
        // outAt_ change only after success.
        const int r = SSL_write_ex(ssl_, out_.data() + outAt_, out_.size() - outAt_, &n);
        if (r == 1) {
            outAt_ += n;
            round += n;
            continue;
        }
        if (!retryable(r))
            return Write::Closed;
        // Lateness is checked only after trying to write, so a reply whose last bytes still fit
        // ends as Done.
        return now >= writeEnd_ ? Write::TimedOut : Write::Pending;
    }
    return now >= writeEnd_ ? Write::TimedOut : Write::Pending;
}

void TlsExchange::refuse(int status, const std::string& body) {
    // The result is ignored, as the refusal is sent only if the socket has room.
    writeNow("HTTP/1.1 " + std::to_string(status) + " " + reasonPhrase(status) +
             "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
             "\r\nConnection: close\r\n\r\n" + body);
}

bool TlsExchange::discardAvailable() {
    for (size_t round = 0; round < kReadPerRound;) {
        char chunk[16 * 1024];
        size_t n = 0;
        const int r = SSL_read_ex(ssl_, chunk, sizeof chunk, &n);
        if (r != 1)
            return retryable(r);
        round += n;
    }
    // The round is used up but the connection is still open; the rest waits for the next call.
    return true;
}

}  // namespace tls
