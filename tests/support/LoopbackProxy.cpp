#include "support/LoopbackProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testkit {
namespace {

// Bounds each wait in the loops, so an idle thread sees stopping_ within about 20 ms.
constexpr int kPollMs = 20;

int connectTo(uint16_t port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer into an
// error return instead of a SIGPIPE that would end the process.
bool sendAll(int fd, const char* data, size_t n) {
    while (n > 0) {
        ssize_t sent = ::send(fd, data, n, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        n -= size_t(sent);
    }
    return true;
}

}  // namespace

LoopbackProxy::LoopbackProxy(uint16_t targetPort) : targetPort_(targetPort) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // The address leaves its port at 0, so the system picks a free one and getsockname reads it
    // back. On failure port_ stays 0 and no thread starts.
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
        ::listen(listener_, 64) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        return;
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

LoopbackProxy::~LoopbackProxy() {
    stopping_ = true;
    // The acceptor ends first, so no relay can be added after the list is taken.
    if (acceptor_.joinable())
        acceptor_.join();
    std::vector<std::thread> relays;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        relays.swap(relays_);
    }
    // Joined without the mutex, because a relay may still need it in shouldCut.
    for (auto& t : relays) t.join();
    if (listener_ >= 0)
        ::close(listener_);
}

std::string LoopbackProxy::url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackProxy::cutAnswerOnceWhen(std::function<bool()> condition) {
    std::lock_guard<std::mutex> lock(mutex_);
    condition_ = std::move(condition);
}

bool LoopbackProxy::shouldCut() {
    std::function<bool()> condition;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        condition = condition_;
    }
    // The caller's condition runs on a copy, outside the lock. Two relays may both find it true,
    // so condition_ is checked again under the lock and only the first to clear it cuts.
    if (!condition || !condition())
        return false;
    std::lock_guard<std::mutex> lock(mutex_);
    if (!condition_)
        return false;  // another connection took the one cut
    condition_ = nullptr;
    ++cuts_;
    return true;
}

void LoopbackProxy::acceptLoop() {
    while (!stopping_) {
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, kPollMs) <= 0)
            continue;
        int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        ++connections_;
        std::lock_guard<std::mutex> lock(mutex_);
        relays_.emplace_back([this, client] { relay(client); });
    }
}

void LoopbackProxy::relay(int client) {
    int server = connectTo(targetPort_);
    if (server < 0) {
        ::close(client);
        return;
    }
    char buffer[16384];
    bool open = true;
    while (open && !stopping_) {
        pollfd fds[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        if (::poll(fds, 2, kPollMs) <= 0)
            continue;
        for (int side = 0; side < 2 && open; ++side) {
            // A hang-up or error also leads to recv, which hands over bytes still waiting before
            // it reports the end.
            if (!(fds[side].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            const int from = fds[side].fd;
            const int to = side == 0 ? server : client;
            ssize_t n = ::recv(from, buffer, sizeof buffer, 0);
            if (n <= 0) {
                open = false;
                break;
            }
            // The server has answered: drop the answer and the connection instead of passing it on.
            if (from == server && shouldCut()) {
                open = false;
                break;
            }
            open = sendAll(to, buffer, size_t(n));
        }
    }
    ::close(client);
    ::close(server);
}

}  // namespace testkit
