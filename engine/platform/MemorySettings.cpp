/*
 * Keeps settings as text in one map guarded by mutex_. The typed setters and remove() all go
 * through put(), which alters the map and then tells a derived store through changed(); the typed
 * getters convert the text back and fall back to the caller's default.
 */
#include "engine/platform/MemorySettings.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace engine {

bool MemorySettings::getBool(const std::string& key, bool defaultValue) {
    // Runs before the lock is taken, so an override may lock mutex_ itself.
    beforeRead();
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end())
        return defaultValue;
    if (it->second == "true" || it->second == "1")
        return true;
    if (it->second == "false" || it->second == "0")
        return false;
    // Other text counts as unset: a stored "2" gives the default here, though getInt() returns 2.
    return defaultValue;
}

int MemorySettings::getInt(const std::string& key, int defaultValue) {
    beforeRead();
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end())
        return defaultValue;
    if (it->second == "true")
        return 1;
    if (it->second == "false")
        return 0;
    const char* text = it->second.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old ERANGE would be mistaken for a
    // new one.
    errno = 0;
    long v = std::strtol(text, &end, 10);
    // No digits at all gives the default, while "12abc" gives 12.
    if (end == text)
        return defaultValue;
    // Out-of-range numbers saturate: "3000000000" gives INT_MAX whether long has 32 bits (ERANGE)
    // or 64 (the comparison).
    if (errno == ERANGE || v > INT_MAX)
        return v > 0 ? INT_MAX : INT_MIN;
    if (v < INT_MIN)
        return INT_MIN;
    return int(v);
}

std::string MemorySettings::getString(const std::string& key, const std::string& defaultValue) {
    beforeRead();
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void MemorySettings::setBool(const std::string& key, bool value) {
    put(key, value ? "true" : "false");
}
void MemorySettings::setInt(const std::string& key, int value) {
    put(key, std::to_string(value));
}
void MemorySettings::setString(const std::string& key, const std::string& value) {
    put(key, value);
}

bool MemorySettings::contains(const std::string& key) {
    beforeRead();
    std::lock_guard<std::mutex> lock(mutex_);
    return values_.count(key) != 0;
}

void MemorySettings::remove(const std::string& key) {
    put(key, std::nullopt);
}

std::map<std::string, std::string> MemorySettings::values() const {
    // Returns a copy, so the caller can go through it without the lock. Unlike the getters, this
    // does not call beforeRead().
    std::lock_guard<std::mutex> lock(mutex_);
    return values_;
}

void MemorySettings::changed(const std::string&, const std::optional<std::string>&) {}

void MemorySettings::put(const std::string& key, std::optional<std::string> value) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (value) {
        values_[key] = *value;
    } else {
        values_.erase(key);
    }
    // Comes after the map is updated, also when the value is the same or the removed key was
    // absent. The mutex is not recursive, so an override that calls a getter or values() would
    // deadlock.
    changed(key, value);
}

}  // namespace engine
