// coinwick_demo_service: the local stand-in for the family service that the run command starts.
//   coinwick_demo_service [--data DIR] [--port N] [--token-seconds N] [--reset] [--url-file FILE]
//                         [--cloud-host HOST] [--videos DIR] [--pictures DIR] [--today YYYY-MM-DD] [--log]
// --today (or COINWICK_DEMO_TODAY) runs the service as another date, to see the family days later.
// It listens on 127.0.0.1 only, prints its address and the demo sign-in, writes its API address to the
// --url-file once it answers, and stops cleanly on SIGINT or SIGTERM.
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tools/demo-service/DemoSeed.h"
#include "tools/demo-service/DemoService.h"

namespace {

std::string defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/coinwick/demo/";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/share/coinwick/demo/";
}

bool whole(const char* text, long low, long high, long& out) {
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return end && *end == '\0' && end != text && out >= low && out <= high;
}

void usage() {
    std::fprintf(stderr,
                 "usage: coinwick_demo_service [--data DIR] [--port N] [--token-seconds N] [--reset]\n"
                 "                             [--url-file FILE] [--cloud-host HOST] [--videos DIR] "
                 "[--pictures DIR]\n"
                 "                             [--today YYYY-MM-DD] [--log]\n");
}

}  // namespace

int main(int argc, char** argv) {
    demo::DemoOptions options;
    options.dataDir = defaultDataDir();
    if (const char* today = std::getenv("COINWICK_DEMO_TODAY"); today && *today)
        options.today = today;
    std::string urlFile;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        long n = 0;
        if (a == "--reset") {
            options.reset = true;
        } else if (a == "--log") {
            options.log = true;
        } else if (a == "--data" && v) {
            options.dataDir = v;
            ++i;
        } else if (a == "--url-file" && v) {
            urlFile = v;
            ++i;
        } else if (a == "--videos" && v) {
            options.videoDir = v;
            ++i;
        } else if (a == "--pictures" && v) {
            options.pictureDir = v;
            ++i;
        } else if (a == "--today" && v) {
            options.today = v;
            ++i;
        } else if (a == "--cloud-host" && v) {
            options.cloudHost = v;
            ++i;
        } else if (a == "--port" && v && whole(v, 1, 65535, n)) {
            options.port = uint16_t(n);
            ++i;
        } else if (a == "--token-seconds" && v && whole(v, 1, 365L * 24 * 3600, n)) {
            options.tokenSeconds = n;
            ++i;
        } else {
            usage();
            return 2;
        }
    }

    // The signals are taken by sigwait below, not by whichever thread they happen to hit.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        demo::DemoService service(options);
        const auto& login = demo::DemoSeed::parentLogin();
        std::printf("Coinwick demo service on %s\n", service.apiUrl().c_str());
        std::printf("Sign in with %s / %s (a local demo login only)\n", login.email.c_str(),
                    login.password.c_str());
        std::printf("Data folder: %s (start with --reset to seed it afresh)\n",
                    service.options().dataDir.c_str());
        if (!service.options().today.empty())
            std::printf("Running as %s\n", service.today().c_str());
        std::fflush(stdout);
        if (!urlFile.empty()) {
            const std::string temp = urlFile + ".tmp";
            {
                std::ofstream out(temp, std::ios::trunc);
                out << service.apiUrl() << "\n";
            }
            if (std::rename(temp.c_str(), urlFile.c_str()) != 0) {
                std::fprintf(stderr, "coinwick_demo_service: cannot write %s\n", urlFile.c_str());
                return 1;
            }
        }
        int signal = 0;
        sigwait(&stopSignals, &signal);
        service.stop();
        if (!urlFile.empty())
            ::unlink(urlFile.c_str());
        std::printf("Coinwick demo service stopped\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "coinwick_demo_service: %s\n", e.what());
        return 1;
    }
    return 0;
}
