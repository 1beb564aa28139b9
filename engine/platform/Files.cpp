/*
 * Finds, reads and writes the program's files. Reads and existence checks go through
 * fullPathFor(), which tries an ordered list of search folders, while writeBytes() and remove()
 * take a path as given. Folders are stored with a trailing slash, so a path is made by plain
 * joining. mutex_ guards the search list and the writable path and is held only to copy or change
 * them, not during disk access. The process-wide instance has a lock of its own.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {
namespace {

// An empty path stays empty, since a slash alone would turn it into the root folder.
std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

bool isFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// stat() follows symbolic links, so a link to a regular file passes; folders, pipes and devices do
// not.
bool statRegular(const std::string& path, struct stat& st) {
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Folders from COINWICK_ASSETS come first and so win over those near the executable. They are
// taken without a look at the disk, while the built-in ones are added only when they exist.
std::vector<std::string> defaultSearchPaths() {
    std::vector<std::string> paths;
    if (const char* env = std::getenv("COINWICK_ASSETS"); env && *env) {
        std::string list = env;
        size_t start = 0;
        // The last part has no colon after it, so `end` becomes size() and `start` then passes it,
        // which ends the loop. "a::b" gives "a/" and "b/"; the empty part is skipped.
        while (start <= list.size()) {
            size_t end = list.find(':', start);
            if (end == std::string::npos)
                end = list.size();
            std::string one = list.substr(start, end - start);
            if (!one.empty())
                paths.push_back(withSlash(one));
            start = end + 1;
        }
    }
    std::string exe = Files::executableFolder();
    if (!exe.empty()) {
        for (const char* rel : {"assets/", "../assets/"}) {
            if (isFolder(exe + rel))
                paths.push_back(exe + rel);
        }
    }
    return paths;
}

std::string defaultWritablePath() {
    // A relative XDG_DATA_HOME is ignored. The home folder comes from HOME, else from the user's
    // password entry, else /tmp stands in.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        return withSlash(xdg) + "coinwick/";
    }
    std::string home;
    if (const char* h = std::getenv("HOME"); h && *h) {
        home = h;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
        home = pw->pw_dir;
    } else {
        home = "/tmp";
    }
    return withSlash(home) + ".local/share/coinwick/";
}

// Makes outside text fit for a log line: at most 120 bytes, with control and non-ASCII bytes shown
// as '?'.
std::string printable(const std::string& text) {
    std::string out;
    for (unsigned char c : text.substr(0, 120)) out += (c >= 0x20 && c < 0x7f) ? char(c) : '?';
    return out;
}

std::mutex& sharedMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<Files>& sharedSlot() {
    static std::shared_ptr<Files> slot;
    return slot;
}

}  // namespace

Files::Files() : Files(defaultSearchPaths(), defaultWritablePath()) {}

Files::Files(std::vector<std::string> searchPaths, std::string writablePath) {
    for (auto& p : searchPaths) searchPaths_.push_back(withSlash(std::move(p)));
    writablePath_ = withSlash(std::move(writablePath));
}

std::shared_ptr<Files> Files::shared() {
    std::lock_guard<std::mutex> lock(sharedMutex());
    auto& slot = sharedSlot();
    if (!slot)
        slot = std::make_shared<Files>();
    return slot;
}

std::shared_ptr<Files> Files::install(std::shared_ptr<Files> files) {
    std::lock_guard<std::mutex> lock(sharedMutex());
    auto previous = std::move(sharedSlot());
    sharedSlot() = std::move(files);
    return previous;
}

std::vector<std::string> Files::searchPaths() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return searchPaths_;
}

void Files::setSearchPaths(std::vector<std::string> paths) {
    std::lock_guard<std::mutex> lock(mutex_);
    searchPaths_.clear();
    for (auto& p : paths) searchPaths_.push_back(withSlash(std::move(p)));
}

void Files::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A folder put in front is searched first, so its files hide those of the same name in later
    // folders.
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), withSlash(path));
    } else {
        searchPaths_.push_back(withSlash(path));
    }
}

std::string Files::fullPathFor(const std::string& name) const {
    // System calls stop at a zero byte, so a name holding one would be looked up as a shorter
    // name.
    if (name.empty() || name.find('\0') != std::string::npos)
        return {};
    struct stat st {};
    if (name.front() == '/')
        return statRegular(name, st) ? name : std::string();
    // searchPaths() returns a copy, so the lock is free during the disk look-ups. The first folder
    // that has the file wins.
    for (const auto& folder : searchPaths()) {
        std::string candidate = folder + name;
        if (statRegular(candidate, st))
            return candidate;
    }
    return {};
}

std::string Files::writablePath() const {
    std::string path;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        path = writablePath_;
    }
    // A failure is only logged; the caller gets the path all the same.
    if (!isFolder(path) && !makeFolders(path, 0700)) {
        log("Files: cannot create the writable folder %s: %s", path.c_str(), std::strerror(errno));
    }
    return path;
}

void Files::setWritablePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    writablePath_ = withSlash(path);
}

// The result is empty for a missing, an unreadable and a zero-length file alike.
std::vector<char> Files::readBytes(const std::string& pathOrName) const {
    std::string path = fullPathFor(pathOrName);
    if (path.empty())
        return {};
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::vector<char> data;
    struct stat st {};
    // The size is only a hint for the reservation. The loop reads to the end of the file, so one
    // that grows or shrinks meanwhile is still handled.
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
        data.reserve(size_t(st.st_size));
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // A part of the file is never returned, as the caller could not tell it from the
            // whole.
            data.clear();
            break;
        }
        if (n == 0)
            break;
        data.insert(data.end(), buffer, buffer + n);
    }
    ::close(fd);
    return data;
}

std::string Files::readText(const std::string& pathOrName) const {
    std::vector<char> bytes = readBytes(pathOrName);
    return std::string(bytes.begin(), bytes.end());
}

// Writes a temporary file next to the target and renames it over, so a reader finds the old
// contents or the new, not a mixture. The folder must already exist.
bool Files::writeBytes(const std::string& path, const void* data, size_t size) const {
    if (path.empty() || path.find('\0') != std::string::npos)
        return false;
    std::string tmp = path + ".tmp.XXXXXX";
    // mkstemp() creates the file with mode 0600, and the rename carries that mode over to the
    // target.
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        log("Files: cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    bool ok = true;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        p += n;
        left -= size_t(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(tmp.c_str(), path.c_str()) == 0)
        return true;
    log("Files: cannot write %s: %s", path.c_str(), std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
}

bool Files::exists(const std::string& pathOrName) const {
    return !fullPathFor(pathOrName).empty();
}

bool Files::existsNotEmpty(const std::string& pathOrName) const {
    std::string path = fullPathFor(pathOrName);
    struct stat st {};
    return !path.empty() && statRegular(path, st) && st.st_size > 0;
}

bool Files::remove(const std::string& path) const {
    if (path.empty() || path.find('\0') != std::string::npos)
        return false;
    // A file that is already gone counts as removed.
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool Files::isPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    // The length 3 keeps the zero byte in the set; without it the string would end before that
    // byte.
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string Files::safeJoin(const std::string& folder, const std::string& name) {
    if (!isPlainFileName(name)) {
        log("Files: refused the file name \"%s\" from outside input", printable(name).c_str());
        return {};
    }
    // A plain name has no separator and is not "..", so the result lies directly in `folder`.
    return withSlash(folder) + name;
}

bool Files::makeFolders(const std::string& path, unsigned mode) {
    if (path.empty())
        return false;
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 steps over a leading slash. "/a/b/" gives "/a", then "/a/b", then
        // the whole path, which exists by then.
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty() || isFolder(partial))
            continue;
        // EEXIST can mean that another process has just made the folder or that a plain file has
        // the name; the final isFolder() tells them apart.
        if (::mkdir(partial.c_str(), mode) != 0 && errno != EEXIST)
            return false;
    }
    return isFolder(path);
}

std::string Files::executableFolder() {
    char buffer[PATH_MAX];
    // readlink() adds no terminating zero, so the string is built from the returned length.
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return {};
    std::string exe(buffer, size_t(n));
    size_t slash = exe.rfind('/');
    return slash == std::string::npos ? std::string() : exe.substr(0, slash + 1);
}

}  // namespace engine
