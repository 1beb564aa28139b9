#include "engine/platform/HttpClient.h"

#include <curl/curl.h>
#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr size_t kMaxIdleHandles = 4;

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct BodySink {
    HttpResponse* response;
    size_t limit;
};

// Stops the transfer (libcurl sees a short write) before the body would pass its limit.
size_t appendBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    const size_t n = size * count;
    std::vector<char>& body = sink->response->body;
    if (n > sink->limit - body.size()) {
        sink->response->tooLarge = true;
        return 0;
    }
    body.insert(body.end(), data, data + n);
    sink->response->bytesReceived = body.size();
    return n;
}

std::string errorText(int code, const std::string& message) {
    return "code: " + std::to_string(code) + " error: " + message;
}

std::mutex& sharedMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<HttpClient>& sharedSlot() {
    static std::shared_ptr<HttpClient> slot;
    return slot;
}

}  // namespace

struct HttpClient::Handle {
    CURL* curl = nullptr;
};

HttpClient::HttpClient() {
    globalInit();
}

HttpClient::~HttpClient() {
    for (Handle* h : idle_) {
        curl_easy_cleanup(h->curl);
        delete h;
    }
}

std::shared_ptr<HttpClient> HttpClient::shared() {
    std::lock_guard<std::mutex> lock(sharedMutex());
    auto& slot = sharedSlot();
    if (!slot)
        slot = std::make_shared<HttpClient>();
    return slot;
}

std::shared_ptr<HttpClient> HttpClient::install(std::shared_ptr<HttpClient> client) {
    std::lock_guard<std::mutex> lock(sharedMutex());
    auto previous = std::move(sharedSlot());
    sharedSlot() = std::move(client);
    return previous;
}

void HttpClient::setSslVerification(const std::string& caFile) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (caFile == caPath_)
        return;
    caPath_ = caFile;
    caPemText_.clear();
    caLoaded_ = false;
}

std::string HttpClient::getSslVerification() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return caPath_;
}

void HttpClient::setConnectTimeout(double seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    connectTimeout_ = seconds;
}

void HttpClient::setTotalTimeout(double seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    totalTimeout_ = seconds;
}

void HttpClient::setMaxAnswerBytes(size_t bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    maxAnswerBytes_ = bytes;
}

void HttpClient::setMaxDownloadBytes(size_t bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    maxDownloadBytes_ = bytes;
}

size_t HttpClient::maxAnswerBytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return maxAnswerBytes_;
}

size_t HttpClient::maxDownloadBytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return maxDownloadBytes_;
}

double HttpClient::connectTimeout() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return connectTimeout_;
}

double HttpClient::totalTimeout() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return totalTimeout_;
}

std::string HttpClient::certificatesToPem(const std::vector<char>& bytes) {
    static const std::string kPemStart = "-----BEGIN CERTIFICATE-----";
    std::string pem;
    auto append = [&pem](X509* cert) {
        BIO* out = BIO_new(BIO_s_mem());
        if (out && PEM_write_bio_X509(out, cert) == 1) {
            char* data = nullptr;
            long n = BIO_get_mem_data(out, &data);
            pem.append(data, size_t(n));
        }
        BIO_free(out);
    };
    if (std::string(bytes.begin(), bytes.end()).find(kPemStart) != std::string::npos) {
        BIO* in = BIO_new_mem_buf(bytes.data(), int(bytes.size()));
        while (X509* cert = PEM_read_bio_X509(in, nullptr, nullptr, nullptr)) {
            append(cert);
            X509_free(cert);
        }
        BIO_free(in);
        return pem;
    }
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* end = p + bytes.size();
    while (p < end) {
        X509* cert = d2i_X509(nullptr, &p, long(end - p));
        if (!cert)
            break;
        append(cert);
        X509_free(cert);
    }
    return pem;
}

bool HttpClient::caPem(std::string& path, std::string& pem) {
    std::lock_guard<std::mutex> lock(mutex_);
    path = caPath_;
    if (caPath_.empty())
        return true;
    if (!caLoaded_) {
        std::ifstream in(caPath_, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        caPemText_ = certificatesToPem(bytes);
        caLoaded_ = !caPemText_.empty();
        if (!caLoaded_)
            log("Http: cannot read a CA certificate from %s", caPath_.c_str());
    }
    pem = caPemText_;
    return caLoaded_;
}

HttpClient::Handle* HttpClient::takeHandle() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!idle_.empty()) {
            Handle* h = idle_.back();
            idle_.pop_back();
            return h;
        }
    }
    CURL* curl = curl_easy_init();
    return curl ? new Handle{curl} : nullptr;
}

void HttpClient::returnHandle(Handle* handle) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (idle_.size() < kMaxIdleHandles) {
        idle_.push_back(handle);
        return;
    }
    curl_easy_cleanup(handle->curl);
    delete handle;
}

HttpResponse HttpClient::sendImmediate(const HttpRequest& request) {
    HttpResponse response;
    response.request = &request;
    auto finish = [&]() -> HttpResponse {
        if (request.callback)
            request.callback(this, &response);
        response.request = nullptr;
        return response;
    };

    std::string caPath, pem;
    if (!caPem(caPath, pem)) {
        response.errorText = errorText(CURLE_SSL_CACERT_BADFILE, "cannot read the CA certificate " + caPath);
        return finish();
    }
    double connectSeconds, totalSeconds;
    size_t limit = request.maxAnswerBytes;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        connectSeconds = connectTimeout_;
        totalSeconds = totalTimeout_;
        if (limit == 0)
            limit = request.serviceOnly ? maxAnswerBytes_ : maxDownloadBytes_;
    }
    Handle* handle = takeHandle();
    if (!handle) {
        response.errorText = errorText(CURLE_FAILED_INIT, "no curl");
        return finish();
    }
    CURL* curl = handle->curl;
    // Reset keeps the connection cache and TLS sessions, so a kept-alive connection is reused.
    curl_easy_reset(curl);
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    curl_slist* headers = nullptr;
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // The service's requests carry the login: never in the clear, never handed on to another address.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, request.serviceOnly ? "https" : "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Set here, the floor holds whatever a system OpenSSL configuration would allow.
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    // An announced length past the limit is refused before any of the body is read.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limit));
    // libcurl reads 0 as "no time-out", which must never happen: a worker would hang on a silent server.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, long(connectSeconds * 1000)));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, std::max(1L, long(totalSeconds * 1000)));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    BodySink sink{&response, limit};
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // The key exchange prefers the fast curves: a system list that puts P-384 first makes each new
    // connection spend milliseconds in its generic big-number code, and every write opens one.
    curl_easy_setopt(curl, CURLOPT_SSL_EC_CURVES, "X25519:P-256:P-384");
    if (!pem.empty()) {
        curl_blob blob{pem.data(), pem.size(), CURL_BLOB_COPY};
        curl_easy_setopt(curl, CURLOPT_CAINFO_BLOB, &blob);
        // Trust that CA only, not the system folder of CAs as well.
        curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
    }
    // When a reused connection closes before the first byte of the answer, libcurl sends the same request
    // again on a new connection by itself, even when the server had already done it (a deposit made
    // twice). It does that only for a reused connection, so a request that changes data takes a fresh
    // one: a close before the answer then comes back as the failure it is.
    curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT,
                     request.method == HttpMethod::Get || request.repeatable ? 0L : 1L);
    if (request.method == HttpMethod::Post) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
        headers = curl_slist_append(headers, "Content-Type: application/x-www-form-urlencoded");
        headers = curl_slist_append(headers, "Expect:");  // no 100-continue round trip for larger bodies
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }

    CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    response.statusCode = status;
    if (rc == CURLE_OK) {
        response.succeeded = true;
    } else {
        response.body.clear();
        if (response.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
            response.tooLarge = true;
            response.errorText =
                errorText(rc, "answer too large: more than " + std::to_string(limit) + " bytes");
        } else {
            response.errorText = errorText(rc, errorBuffer[0] ? errorBuffer : curl_easy_strerror(rc));
        }
    }
    // Drop the pointers into this call's stack before the handle goes back to the pool.
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    curl_slist_free_all(headers);
    returnHandle(handle);
    return finish();
}

}  // namespace engine
