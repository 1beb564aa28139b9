#pragma once
#include <functional>
#include <string>

namespace engine {

class HttpClient;
struct HttpResponse;

enum class HttpMethod { Get, Post };

// Runs when a request has finished, on the thread that sent it. The response is never null when it comes
// from HttpClient::sendImmediate.
using HttpCallback = std::function<void(HttpClient* client, HttpResponse* response)>;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::string body;  // POST only: sent as application/x-www-form-urlencoded
    std::string tag;   // a diagnostic label; the client never sends or logs it
    HttpCallback callback;
    // Requests to the service carry credentials: https only, no redirect followed. Otherwise (pictures)
    // http and https are both allowed, still without following redirects.
    bool serviceOnly = false;
    // The most answer bytes kept; a longer answer fails the request. 0: the client's limit for the kind
    // (HttpClient::maxAnswerBytes for service requests, maxDownloadBytes for the others).
    size_t maxAnswerBytes = 0;
    // The request changes nothing at the server (a read), so it may go on a kept-alive connection. Every
    // other POST goes on a fresh connection, where a close before the answer is a failure the caller
    // sees, never a second send. A GET is always taken as a read.
    bool repeatable = false;
};

}  // namespace engine
