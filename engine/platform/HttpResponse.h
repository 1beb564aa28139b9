#pragma once
#include <string>
#include <vector>

namespace engine {

struct HttpRequest;

struct HttpResponse {
    const HttpRequest* request = nullptr;  // valid while the callback runs
    // An HTTP answer arrived, whatever its status; false when the exchange itself failed (no connection,
    // certificate refused, time-out, connection dropped).
    bool succeeded = false;
    long statusCode = 0;     // the HTTP status, 0 when none arrived
    std::vector<char> body;  // every byte of the answer, NULs included; empty when not succeeded
    std::string errorText;   // when not succeeded: "code: <libcurl code> error: <libcurl's message>"
    // Answer bytes taken in (kept in body until a failure emptied it); never more than the request's limit.
    size_t bytesReceived = 0;
    bool tooLarge = false;  // failed because the answer ran past the limit

    std::string bodyText() const { return std::string(body.begin(), body.end()); }
};

}  // namespace engine
