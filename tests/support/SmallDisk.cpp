/*
 * Mounts a size-limited tmpfs on a sub-folder of a temporary folder and fills it on demand through
 * one filler file. A refused mount does not throw; the reason is kept for the test to report.
 * Check available() before fill(): without the mount, the filler would grow on the disk that holds
 * the temporary folder.
 */
#include "support/SmallDisk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace testkit {

SmallDisk::SmallDisk(size_t bytes) : folder_("coinwick-disk") {
    path_ = folder_.sub("disk", true);
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    if (::mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0) {
        mounted_ = true;
    } else {
        why_ = std::string("cannot mount a small tmpfs here (") + std::strerror(errno) +
               "): a full disk needs root and a mount namespace that allows it";
    }
}

SmallDisk::~SmallDisk() {
    // Runs before folder_ is destroyed, so the mount is off its folder when the tree is removed.
    // MNT_DETACH detaches it even while files on it are open.
    if (mounted_)
        ::umount2(path_.c_str(), MNT_DETACH);
}

bool SmallDisk::fill() {
    const std::string filler = path_ + ".filler";
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // Big writes first, then single bytes, so the last partial page is taken too.
    std::vector<char> chunk(64 * 1024, 'x');
    for (size_t size = chunk.size(); size > 0; size /= 2) {
        while (::write(fd, chunk.data(), size) == static_cast<ssize_t>(size)) {
        }
    }
    // One more byte must fail, and with ENOSPC: the loops above also end on other errors or a
    // short write.
    const bool full = ::write(fd, chunk.data(), 1) < 0 && errno == ENOSPC;
    ::close(fd);
    return full;
}

void SmallDisk::unfill() {
    ::unlink((path_ + ".filler").c_str());
}

}  // namespace testkit
