#pragma once
// A byte-for-byte TCP proxy on 127.0.0.1 in front of a loopback server, which can cut one answer short:
// armed with a condition, it closes the connection (both sides) in place of passing on the first bytes
// the server sends once the condition holds. With "the service has done the write" as the condition,
// the client sees its connection close after the server did the work and before a byte of the answer,
// as a restart or a middlebox would leave it. TLS passes through untouched.
//
//   testkit::LoopbackProxy proxy(demo->port());
//   GlobalConfigs::API_URL = proxy.url("/api");
//   proxy.cutAnswerOnceWhen([&] { return depositsNoted() > 0; });
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testkit {

class LoopbackProxy {
  public:
    explicit LoopbackProxy(uint16_t targetPort);
    ~LoopbackProxy();
    LoopbackProxy(const LoopbackProxy&) = delete;
    LoopbackProxy& operator=(const LoopbackProxy&) = delete;

    uint16_t port() const { return port_; }
    std::string url(const std::string& path) const;  // "https://127.0.0.1:<port>" + path

    // The next server bytes seen while `condition` holds close their connection instead; once.
    void cutAnswerOnceWhen(std::function<bool()> condition);
    size_t cuts() const { return cuts_; }
    size_t connections() const { return connections_; }

  private:
    void acceptLoop();
    void relay(int client);
    bool shouldCut();

    uint16_t targetPort_;
    uint16_t port_ = 0;
    int listener_ = -1;
    std::atomic<bool> stopping_{false};
    std::atomic<size_t> cuts_{0};
    std::atomic<size_t> connections_{0};
    std::mutex mutex_;
    std::function<bool()> condition_;
    std::vector<std::thread> relays_;
    std::thread acceptor_;
};

}  // namespace testkit
