#pragma once
#include <string>
#include <vector>

#include "core/json/Json.h"

// Reads JSON asset files. Never fails: a missing or broken file gives what could be read of it.
class JsonFileReader {
  public:
    // The file's top-level object; empty when the file is missing, empty or fails in scanning, and the
    // members completed before a later grammar error.
    static json::Object objectFromFile(const std::string& fileName);
    // The texts of the array under `key` (an element of another kind gives an empty text); empty
    // without the key or when the value is not an array.
    static std::vector<std::string> strVecFromFileAndKey(const std::string& fileName, const std::string& key);
};
