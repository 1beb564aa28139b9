#include "tools/tls/TlsExchange.h"

#include <openssl/err.h>
#include <poll.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tls {
namespace {

constexpr size_t kMaxHeader = 64 * 1024;
constexpr size_t kMaxLine = 1024;  // a chunk's size line or a trailer line
// Read from one connection in one go, so a fast sender does not keep the dispatcher from the others.
constexpr size_t kReadPerRound = 256 * 1024;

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

// A Content-Length: digits only (an overflow counts as too large, not as small).
bool parseLength(const std::string& text, size_t& length) {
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

TlsExchange::TlsExchange(SSL* ssl, const TlsServer::Options& limits, Clock::time_point accepted)
    : ssl_(ssl), limits_(limits), start_(accepted) {}

bool TlsExchange::retryable(int r) {
    const int error = SSL_get_error(ssl_, r);
    if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) {
        wantWrite_ = error == SSL_ERROR_WANT_WRITE;
        return true;
    }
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
    const Clock::time_point whole = start_ + limits_.requestDeadline;
    if (!secured_ || !headDone_)
        return std::min(whole, start_ + limits_.headerTimeout);
    // The body earns time as it comes: after the grace, each byte buys 1/minBodyRate of a second.
    const auto earned =
        std::chrono::milliseconds(bodyBytes_ * 1000 / std::max<size_t>(1, limits_.minBodyRate));
    return std::min(whole, bodyStart_ + limits_.headerTimeout + earned);
}

bool TlsExchange::hasBuffered() const {
    return !buffer_.empty() || SSL_has_pending(ssl_) == 1;
}

void TlsExchange::next() {
    request_ = HttpRequest{};
    headDone_ = chunked_ = false;
    length_ = bodyBytes_ = chunkLeft_ = 0;
    chunk_ = Chunk::Size;
    wantWrite_ = false;
}

TlsExchange::Read TlsExchange::readAvailable(Clock::time_point now) {
    bool closed = false;
    for (size_t round = 0; round < kReadPerRound;) {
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
    const Read step = parse(now);
    if (step != Read::Pending)
        return step;
    if (closed)
        return Read::Closed;
    return now >= deadline() ? Read::TimedOut : Read::Pending;
}

TlsExchange::Read TlsExchange::parse(Clock::time_point now) {
    if (!headDone_) {
        const size_t headerEnd = buffer_.find("\r\n\r\n");
        if (headerEnd == std::string::npos)
            return buffer_.size() >= kMaxHeader ? Read::Bad : Read::Pending;
        if (!parseHead(buffer_.substr(0, headerEnd), request_))
            return Read::Bad;
        buffer_.erase(0, headerEnd + 4);
        headDone_ = true;
        bodyStart_ = now;
        bodyBytes_ = buffer_.size();

        const std::string coding = lower(request_.header("transfer-encoding"));
        chunked_ = coding == "chunked";
        if (!coding.empty() && !chunked_)
            return Read::Unsupported;
        const std::string lengthText = request_.header("content-length");
        if (!chunked_ && !lengthText.empty() && !parseLength(lengthText, length_))
            return lengthText.size() > 19 && lengthText.find_first_not_of("0123456789") == std::string::npos
                       ? Read::TooLarge
                       : Read::Bad;
        // Refused from the announced length alone: not a byte of it is read.
        if (length_ > limits_.maxBody)
            return Read::TooLarge;
        if (lower(request_.header("expect")) == "100-continue" && (chunked_ || buffer_.size() < length_)) {
            if (!writeAll("HTTP/1.1 100 Continue\r\n\r\n", std::chrono::milliseconds(0)))
                return Read::Closed;
        }
    }
    if (chunked_)
        return parseChunks();
    if (buffer_.size() < length_)
        return Read::Pending;
    request_.body = buffer_.substr(0, length_);
    buffer_.erase(0, length_);
    return Read::Request;
}

// Decodes what has come of a chunked body, refusing it as soon as it passes the limit.
TlsExchange::Read TlsExchange::parseChunks() {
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
        if (line.empty() || line.size() > 15 ||
            line.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return Read::Bad;
        const size_t size = std::strtoull(line.c_str(), nullptr, 16);
        if (size == 0) {
            chunk_ = Chunk::Trailer;
            continue;
        }
        if (size > limits_.maxBody - std::min(limits_.maxBody, request_.body.size()))
            return Read::TooLarge;
        chunkLeft_ = size;
        chunk_ = Chunk::Data;
    }
}

bool TlsExchange::writeAll(const std::string& data, std::chrono::milliseconds wait) {
    size_t done = 0;
    while (done < data.size()) {
        size_t n = 0;
        const int r = SSL_write_ex(ssl_, data.data() + done, data.size() - done, &n);
        if (r == 1) {
            done += n;
            continue;
        }
        if (!retryable(r) || wait.count() <= 0)
            return false;
        // No progress for `wait`: the client is not taking the reply.
        pollfd p{SSL_get_fd(ssl_), short(wantWrite_ ? POLLOUT : POLLIN), 0};
        if (::poll(&p, 1, int(wait.count())) <= 0 || (p.revents & (POLLERR | POLLNVAL)))
            return false;
    }
    wantWrite_ = false;
    return true;
}

// Writes the reply's streamed body; false when the client went away first.
bool TlsExchange::writeStream(const HttpReply& reply, const std::function<bool()>& stopping) {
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
            ok = writeAll(size + kFiller.substr(0, n) + "\r\n", limits_.sendTimeout);
        } else {
            ok = writeAll(kFiller.substr(0, n), limits_.sendTimeout);
        }
        if (!ok)
            return false;
        left -= reply.streamEndless ? 0 : n;
        if (reply.report)
            reply.report->add(n);
    }
}

bool TlsExchange::writeReply(const HttpReply& reply, bool closeAfter, const std::function<bool()>& stopping) {
    const bool streamed = reply.streamBytes > 0 || reply.streamEndless;
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonPhrase(reply.status) + "\r\n";
    out += "Content-Type: " + reply.contentType + "\r\n";
    for (const auto& [name, value] : reply.headers) out += name + ": " + value + "\r\n";
    if (reply.streamEndless)
        out += "Transfer-Encoding: chunked\r\n";
    else
        out += "Content-Length: " + std::to_string(streamed ? reply.streamBytes : reply.body.size()) + "\r\n";
    out += closeAfter ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n";
    if (!streamed)
        out += reply.body;
    bool written = writeAll(out, limits_.sendTimeout);
    if (written && streamed)
        written = writeStream(reply, stopping);
    if (streamed && reply.report)
        reply.report->end(!written);
    return written;
}

void TlsExchange::refuse(int status, const std::string& body) {
    writeAll("HTTP/1.1 " + std::to_string(status) + " " + reasonPhrase(status) +
                 "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                 "\r\nConnection: close\r\n\r\n" + body,
             std::chrono::milliseconds(0));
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
    return true;
}

}  // namespace tls
