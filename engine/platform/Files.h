#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// File access: the asset search paths, the app's writable folder, and whole-file reads and writes.
//
// Asset names are resolved against the search paths in order; by default these are the folders named
// by COINWICK_ASSETS (':'-separated) and the "assets" folder beside the executable (or one level up).
// The writable folder is $XDG_DATA_HOME/coinwick/, else ~/.local/share/coinwick/, and always ends with
// '/'. Tests install their own instance on temporary folders with Files::install.
//
// Every member is safe to call from any thread.
class Files {
  public:
    Files();  // default search paths and writable folder
    Files(std::vector<std::string> searchPaths, std::string writablePath);
    virtual ~Files() = default;
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;

    // The process-wide instance, created with the defaults on first use.
    static std::shared_ptr<Files> shared();
    // Replaces the process-wide instance and returns the previous one; nullptr restores the default.
    static std::shared_ptr<Files> install(std::shared_ptr<Files> files);

    std::vector<std::string> searchPaths() const;
    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(const std::string& path, bool front = false);

    // The full path of an asset: an absolute path is returned as it is when the file exists; a relative
    // name is looked up in each search path in turn. Empty when no file is found.
    std::string fullPathFor(const std::string& name) const;

    // The writable folder with a trailing '/'; created (0700) when missing.
    std::string writablePath() const;
    void setWritablePath(const std::string& path);

    // Whole-file reads: a relative name is resolved through fullPathFor first. Empty on any failure.
    std::vector<char> readBytes(const std::string& pathOrName) const;
    std::string readText(const std::string& pathOrName) const;

    // Writes the whole file atomically (temporary file in the same folder, then rename).
    bool writeBytes(const std::string& path, const void* data, size_t size) const;
    bool writeText(const std::string& path, const std::string& text) const {
        return writeBytes(path, text.data(), text.size());
    }

    // Whether a regular file exists at the path (a relative name is resolved through fullPathFor).
    bool exists(const std::string& pathOrName) const;
    // Whether it exists and holds at least one byte.
    bool existsNotEmpty(const std::string& pathOrName) const;
    // Removes a file; true when it is gone afterwards (also when it never existed).
    bool remove(const std::string& path) const;

    // Joins a folder and a name that comes from outside input (a server answer, a URL part). Returns the
    // empty text, and logs, when the name could leave the folder or is not a plain file name: empty,
    // "." or "..", containing '/' or '\\', or containing a NUL byte.
    static std::string safeJoin(const std::string& folder, const std::string& name);
    // Whether a name passes safeJoin's checks.
    static bool isPlainFileName(const std::string& name);

    // Creates a folder and its parents (each new one with the given mode); true when it exists after.
    static bool makeFolders(const std::string& path, unsigned mode = 0700);
    // The folder of the running executable, with a trailing '/'.
    static std::string executableFolder();

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> searchPaths_;  // each with a trailing '/'
    std::string writablePath_;              // with a trailing '/'
};

}  // namespace engine
