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
};

}  // namespace engine
