#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"

namespace engine {

// The HTTPS client (libcurl with OpenSSL).
//
//   engine::HttpRequest request;
//   request.method = engine::HttpMethod::Post;
//   request.url = apiUrl;
//   request.body = "action=login&email=...";
//   request.tag = "login";
//   request.callback = [](engine::HttpClient* client, engine::HttpResponse* response) { ... };
//   engine::HttpClient::shared()->sendImmediate(request);  // the callback has run when this returns
//
// The server's certificate chain and host name are always verified; there is no way to turn that off.
// The trusted CA is the file named by setSslVerification (DER, as the asset "cacert.der", or PEM); it is
// converted to PEM in memory and handed to libcurl as a blob. Without one the system's CA store is used.
// A CA file that is named but cannot be read fails every request rather than trusting anything else.
// TLS 1.2 is the least protocol version accepted, whatever the system's OpenSSL configuration allows.
// Redirects are never followed; a service request (HttpRequest::serviceOnly) speaks https only.
//
// Sends from several threads may run at the same time. Finished connections are kept in a small pool of
// libcurl handles, so the next read from the same server reuses the connection and its TLS session. A
// request that changes data (a POST not marked repeatable) always opens a fresh connection (resuming the
// TLS session), so the transport never sends it twice.
class HttpClient {
  public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    static std::shared_ptr<HttpClient> shared();
    // Replaces the process-wide client and returns the previous one; nullptr restores a default client.
    static std::shared_ptr<HttpClient> install(std::shared_ptr<HttpClient> client);

    // The CA certificate file that verifies servers ("" for the system store).
    void setSslVerification(const std::string& caFile);
    std::string getSslVerification() const;

    // Connect time-out and time-out of the whole exchange, in seconds (defaults 10 and 30). A server that
    // never answers becomes a failed response once they pass.
    void setConnectTimeout(double seconds);
    void setTotalTimeout(double seconds);
    double connectTimeout() const;
    double totalTimeout() const;

    // The most bytes of an answer kept in memory: a longer answer (announced or streamed) is cut off and
    // the request fails with "answer too large: more than N bytes". Service requests default to 32 MB,
    // other downloads (pictures) to 16 MB; a request may name its own limit.
    static constexpr size_t kDefaultMaxAnswerBytes = size_t(32) << 20;
    static constexpr size_t kDefaultMaxDownloadBytes = size_t(16) << 20;
    void setMaxAnswerBytes(size_t bytes);
    void setMaxDownloadBytes(size_t bytes);
    size_t maxAnswerBytes() const;
    size_t maxDownloadBytes() const;

    // Sends the request and waits for the answer; the request's callback (when set) has run, on this
    // thread, before this returns. The response is also returned.
    HttpResponse sendImmediate(const HttpRequest& request);

    // Converts one or more DER certificates (or PEM text, passed through) to PEM; empty when the bytes
    // hold no certificate.
    static std::string certificatesToPem(const std::vector<char>& bytes);

  private:
    struct Handle;
    Handle* takeHandle();
    void returnHandle(Handle* handle);
    // The PEM text of the CA and whether it is usable; reloads when the file could not be read before.
    bool caPem(std::string& path, std::string& pem);

    mutable std::mutex mutex_;
    std::string caPath_;
    std::string caPemText_;
    bool caLoaded_ = false;
    double connectTimeout_ = 10;
    double totalTimeout_ = 30;
    size_t maxAnswerBytes_ = kDefaultMaxAnswerBytes;
    size_t maxDownloadBytes_ = kDefaultMaxDownloadBytes;
    std::vector<Handle*> idle_;
};

}  // namespace engine
