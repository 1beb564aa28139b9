// A gallery page draws widgets only: whatever its widgets queue, no request leaves the host, whatever
// service is configured.
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/TempFolder.h"

namespace {

// A loopback port that only counts the connections made to it.
class CountingPort {
  public:
    CountingPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(fd_, 64) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            return;
        port_ = ntohs(addr.sin_port);
        ::fcntl(fd_, F_SETFL, O_NONBLOCK);
    }
    ~CountingPort() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int port() const { return port_; }
    // The connections waiting in the backlog, taken now.
    int connections() {
        int n = 0;
        for (int c; (c = ::accept(fd_, nullptr, nullptr)) >= 0; ++n) ::close(c);
        return n;
    }

  private:
    int fd_ = -1;
    int port_ = 0;
};

TEST(HeadlessGallery, TheSheetsPageSendsNothing) {
    const std::string host = testkit::binaryDir() + "/coinwick_headless";
    if (!std::filesystem::exists(host))
        GTEST_SKIP() << "coinwick_headless is not built";
    CountingPort service;
    ASSERT_GT(service.port(), 0);
    testkit::TempFolder out;
    // The certificate closes at 3 s and queues its reward: all three sheets have come and gone by 10 s.
    const std::string command =
        "ASAN_OPTIONS=detect_leaks=0 COINWICK_API_URL=https://127.0.0.1:" + std::to_string(service.port()) +
        "/api/ " + host + " --gallery sheets --fps 10 --seconds 10 --out " + out.path() + " > /dev/null 2>&1";
    const int rc = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0);
    EXPECT_EQ(service.connections(), 0);
}

}  // namespace
