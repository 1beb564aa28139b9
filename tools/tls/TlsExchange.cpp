#include "tools/tls/TlsExchange.h"

#include <sys/socket.h>
#include <sys/time.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tls {
namespace {

constexpr size_t kMaxHeader = 64 * 1024;
constexpr size_t kMaxLine = 1024;  // a chunk's size line or a trailer line
// How long, and how much, a refused body is read and dropped before the connection closes.
constexpr std::chrono::milliseconds kDrainTime{1000};
constexpr size_t kDrainBytes = 64 * 1024 * 1024;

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

void setTimeout(int fd, int option, std::chrono::milliseconds wait) {
    wait = std::max(wait, std::chrono::milliseconds(1));
    timeval tv{long(wait.count() / 1000), long(wait.count() % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, option, &tv, sizeof tv);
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

bool TlsExchange::readMore(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
        timedOut_ = true;
        return false;
    }
    setTimeout(fd_, SO_RCVTIMEO, left);
    char chunk[16 * 1024];
    size_t n = 0;
    errno = 0;
    if (SSL_read_ex(ssl_, chunk, sizeof chunk, &n) != 1) {
        timedOut_ = errno == EAGAIN || errno == EWOULDBLOCK || Clock::now() >= deadline;
        return false;
    }
    buffer_.append(chunk, n);
    return true;
}

bool TlsExchange::handshake(Clock::time_point start) {
    setTimeout(fd_, SO_SNDTIMEO, limits_.sendTimeout);
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(start + limits_.headerTimeout - Clock::now());
    if (left.count() <= 0)
        return false;
    setTimeout(fd_, SO_RCVTIMEO, left);
    return SSL_accept(ssl_) == 1;
}

bool TlsExchange::readLine(std::string& line, Clock::time_point deadline) {
    size_t end;
    while ((end = buffer_.find("\r\n")) == std::string::npos) {
        if (buffer_.size() > kMaxLine || !readMore(deadline))
            return false;
    }
    line = buffer_.substr(0, end);
    buffer_.erase(0, end + 2);
    return true;
}

// Decodes a chunked body into the request, refusing it as soon as it passes the limit.
bool TlsExchange::readChunked(HttpRequest& request, Clock::time_point deadline, Read& outcome) {
    for (;;) {
        std::string line;
        if (!readLine(line, deadline))
            return false;
        line = trim(line.substr(0, line.find(';')));
        size_t size = 0;
        if (line.empty() || line.size() > 15 ||
            line.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
            outcome = Read::Bad;
            return false;
        }
        size = std::strtoull(line.c_str(), nullptr, 16);
        if (size == 0)
            break;
        if (size > limits_.maxBody - std::min(limits_.maxBody, request.body.size())) {
            outcome = Read::TooLarge;
            return false;
        }
        while (buffer_.size() < size + 2) {
            if (!readMore(deadline))
                return false;
        }
        if (buffer_.compare(size, 2, "\r\n") != 0) {
            outcome = Read::Bad;
            return false;
        }
        request.body.append(buffer_, 0, size);
        buffer_.erase(0, size + 2);
    }
    // Trailer lines (dropped) up to the empty one.
    for (std::string line = "x"; !line.empty();) {
        if (!readLine(line, deadline))
            return false;
    }
    outcome = Read::Request;
    return true;
}

TlsExchange::Read TlsExchange::readRequest(HttpRequest& req, Clock::time_point start) {
    timedOut_ = false;
    const Clock::time_point whole = start + limits_.requestDeadline;
    const Clock::time_point headDeadline = std::min(whole, start + limits_.headerTimeout);
    auto failed = [this] { return timedOut_ ? Read::TimedOut : Read::Closed; };
    size_t headerEnd;
    while ((headerEnd = buffer_.find("\r\n\r\n")) == std::string::npos) {
        if (buffer_.size() >= kMaxHeader)
            return Read::Bad;
        if (!readMore(headDeadline))
            return failed();
    }
    if (!parseHead(buffer_.substr(0, headerEnd), req))
        return Read::Bad;
    buffer_.erase(0, headerEnd + 4);

    const std::string coding = lower(req.header("transfer-encoding"));
    const bool chunked = coding == "chunked";
    if (!coding.empty() && !chunked)
        return Read::Unsupported;
    size_t length = 0;
    const std::string lengthText = req.header("content-length");
    if (!chunked && !lengthText.empty() && !parseLength(lengthText, length))
        return lengthText.size() > 19 && lengthText.find_first_not_of("0123456789") == std::string::npos
                   ? Read::TooLarge
                   : Read::Bad;
    // Refused from the announced length alone: not a byte of it is read.
    if (length > limits_.maxBody)
        return Read::TooLarge;
    if (lower(req.header("expect")) == "100-continue" && (chunked || buffer_.size() < length)) {
        if (!writeAll("HTTP/1.1 100 Continue\r\n\r\n"))
            return Read::Closed;
    }
    // The body comes at the minimum rate at least, after the head's grace, within the whole deadline.
    const auto atRate = std::chrono::milliseconds(length * 1000 / std::max<size_t>(1, limits_.minBodyRate));
    const Clock::time_point bodyDeadline = std::min(whole, Clock::now() + limits_.headerTimeout + atRate);
    if (chunked) {
        Read outcome = Read::Closed;
        if (!readChunked(req, bodyDeadline, outcome))
            return outcome == Read::Closed ? failed() : outcome;
        return Read::Request;
    }
    while (buffer_.size() < length) {
        if (!readMore(bodyDeadline))
            return failed();
    }
    req.body = buffer_.substr(0, length);
    buffer_.erase(0, length);
    return Read::Request;
}

bool TlsExchange::writeAll(const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        size_t n = 0;
        if (SSL_write_ex(ssl_, data.data() + done, data.size() - done, &n) != 1)
            return false;
        done += n;
    }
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
            ok = writeAll(size) && writeAll(kFiller.substr(0, n)) && writeAll("\r\n");
        } else {
            ok = writeAll(kFiller.substr(0, n));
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
    bool written = writeAll(out);
    if (written && streamed)
        written = writeStream(reply, stopping);
    if (streamed && reply.report)
        reply.report->end(!written);
    return written;
}

void TlsExchange::refuse(int status, const std::string& body) {
    writeAll("HTTP/1.1 " + std::to_string(status) + " " + reasonPhrase(status) +
             "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
             "\r\nConnection: close\r\n\r\n" + body);
}

void TlsExchange::drain() {
    const Clock::time_point until = Clock::now() + std::min(kDrainTime, limits_.headerTimeout);
    size_t dropped = 0;
    buffer_.clear();
    while (dropped < kDrainBytes && readMore(until)) {
        dropped += buffer_.size();
        buffer_.clear();
    }
}

}  // namespace tls
