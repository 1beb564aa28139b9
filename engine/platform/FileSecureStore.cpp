/*
 * Keeps named credentials in a map in memory and mirrors them to one private file. The first
 * get(), set() or remove() loads the file; later reads come from the map alone. A change is made
 * on a copy of the map, written out in full, and becomes the map only once the file is in place,
 * so a failed write leaves memory as it was. The public methods take mutex_, and the helpers
 * ending in Locked rely on it being held.
 */
#include "engine/platform/FileSecureStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

// decode() demands exactly this first line; a file that starts otherwise counts as damaged.
constexpr char kMagic[] = "coinwick-credentials 1\n";
constexpr char kTempPrefix[] = "credentials.tmp.";

// The lengths come before the bytes, so names and values may hold spaces, newlines or zero bytes
// without escaping. The entry "ab" = "xyz" becomes "2 3\nabxyz\n".
std::string encode(const std::map<std::string, std::string>& entries) {
    std::string out = kMagic;
    for (const auto& [name, value] : entries) {
        out += std::to_string(name.size()) + " " + std::to_string(value.size()) + "\n";
        out += name;
        out += value;
        out += "\n";
    }
    return out;
}

// Reads decimal digits from `pos` up to the character `end` and leaves `pos` just past it. At
// least one digit is needed. On false `pos` may have moved, so the caller has to give up.
bool parseSize(const std::string& text, size_t& pos, char end, size_t& value) {
    size_t start = pos;
    value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        // At most nine digits keep a length below 1,000,000,000, so the sum of two lengths in
        // decode() cannot overflow.
        if (pos - start >= 9)
            return false;  // no entry is anywhere near a gigabyte
        value = value * 10 + size_t(text[pos++] - '0');
    }
    if (pos == start || pos >= text.size() || text[pos] != end)
        return false;
    ++pos;
    return true;
}

bool decode(const std::string& text, std::map<std::string, std::string>& entries) {
    const size_t magicLen = sizeof kMagic - 1;
    if (text.compare(0, magicLen, kMagic) != 0)
        return false;
    size_t pos = magicLen;
    while (pos < text.size()) {
        size_t nameLen, valueLen;
        if (!parseSize(text, pos, ' ', nameLen) || !parseSize(text, pos, '\n', valueLen))
            return false;
        // `pos` never exceeds text.size() here, so the subtraction cannot wrap. The size test
        // comes first to keep the index of the closing newline in range: lengths 2 and 3 need six
        // bytes left.
        if (text.size() - pos < nameLen + valueLen + 1 || text[pos + nameLen + valueLen] != '\n')
            return false;
        entries[text.substr(pos, nameLen)] = text.substr(pos + nameLen, valueLen);
        pos += nameLen + valueLen + 1;
    }
    return true;
}

bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        // write() may take fewer bytes than asked, so each round goes on from `done`.
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

}  // namespace

FileSecureStore::FileSecureStore(std::string folder) : folder_(std::move(folder)) {
    if (!folder_.empty() && folder_.back() != '/')
        folder_ += '/';
}

bool FileSecureStore::ensureFolderLocked() {
    // Without the trailing slash lstat() sees a symbolic link itself, not the folder it points to,
    // so a link is refused below.
    std::string path = folder_.substr(0, folder_.size() - 1);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (!Files::makeFolders(path, 0700)) {
            log("SecureStore: cannot create its folder %s: %s", path.c_str(), std::strerror(errno));
            return false;
        }
        // The umask can take bits away from the mode given to mkdir(), so it is set outright.
        return ::chmod(path.c_str(), 0700) == 0;
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) {
        log("SecureStore: %s is not a folder of this user; refusing to use it", path.c_str());
        return false;
    }
    if ((st.st_mode & 0777) != 0700)
        ::chmod(path.c_str(), 0700);
    return true;
}

void FileSecureStore::loadLocked() {
    if (loaded_)
        return;
    // Set before the work, so the file is read at most once per store; a failure below leaves the
    // map empty.
    loaded_ = true;
    if (!ensureFolderLocked())
        return;
    // A write interrupted by a crash leaves its temporary file behind; the store file itself is whole.
    if (DIR* dir = ::opendir(folder_.c_str())) {
        while (dirent* e = ::readdir(dir)) {
            if (std::strncmp(e->d_name, kTempPrefix, sizeof kTempPrefix - 1) == 0) {
                ::unlink((folder_ + e->d_name).c_str());
            }
        }
        ::closedir(dir);
    }
    std::string path = filePath();
    // Without blocking: a FIFO or a device under the file's name must not hang the first read.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        if (errno != ENOENT)  // ENOENT: nothing stored yet
            log("SecureStore: cannot open the credential file %s: %s", path.c_str(), std::strerror(errno));
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        log("SecureStore: the credential file %s is not a regular file; it is not read", path.c_str());
        ::close(fd);
        return;
    }
    // Reads of a regular file never block; the flag only mattered for the open.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if ((st.st_mode & 0077) != 0)
        ::fchmod(fd, 0600);
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
        if (n > 0)
            text.append(buffer, size_t(n));
    }
    ::close(fd);
    // Decoded into a separate map, because decode() may have added some entries before it finds
    // the damage.
    std::map<std::string, std::string> entries;
    if (decode(text, entries)) {
        entries_ = std::move(entries);
    } else {
        log("SecureStore: the credential file %s is damaged; its entries are dropped", path.c_str());
    }
}

bool FileSecureStore::replaceFile(const std::string& tempPath, const std::string& finalPath) {
    return ::rename(tempPath.c_str(), finalPath.c_str()) == 0;
}

bool FileSecureStore::writeLocked(const std::map<std::string, std::string>& entries) {
    if (!ensureFolderLocked())
        return false;
    // rename() works only within one file system, hence a temporary file next to the store file.
    std::string temp = folder_ + kTempPrefix + "XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);  // created 0600
    if (fd < 0) {
        log("SecureStore: cannot write in %s: %s", folder_.c_str(), std::strerror(errno));
        return false;
    }
    // The sync has to come before the rename; otherwise a power cut could leave the final name on
    // a file whose data never reached the disk.
    bool ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, encode(entries)) && ::fsync(fd) == 0;
    // close() comes first in the expression so that it runs even after a failure, and its own
    // error counts too.
    ok = (::close(fd) == 0) && ok;
    if (ok && replaceFile(temp, filePath())) {
        // Sync the folder too, so the rename itself survives a power cut.
        int dirFd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd >= 0) {
            ::fsync(dirFd);
            ::close(dirFd);
        }
        return true;
    }
    log("SecureStore: writing the credential file failed");
    ::unlink(temp.c_str());
    return false;
}

std::string FileSecureStore::get(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    loadLocked();
    auto it = entries_.find(name);
    // A name that is not stored and a stored empty value look the same to the caller.
    return it == entries_.end() ? std::string() : it->second;
}

bool FileSecureStore::set(const std::string& name, const std::string& value) {
    std::lock_guard<std::mutex> lock(mutex_);
    loadLocked();
    auto it = entries_.find(name);
    // An unchanged value costs no disk write.
    if (it != entries_.end() && it->second == value)
        return true;
    auto next = entries_;
    next[name] = value;
    if (!writeLocked(next))
        return false;
    entries_ = std::move(next);
    return true;
}

bool FileSecureStore::remove(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    loadLocked();
    // Removing a name that is not stored counts as success and leaves the file alone.
    if (entries_.count(name) == 0)
        return true;
    auto next = entries_;
    next.erase(name);
    if (!writeLocked(next))
        return false;
    entries_ = std::move(next);
    return true;
}

}  // namespace engine
