#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A value of an XML property list (the format of sprite-sheet files): dict, array, string,
// integer, real, true/false. Dates and data are kept as their text.
class PropertyList {
  public:
    enum class Kind { None, Dict, Array, String, Integer, Real, Bool };

    // Parses a whole document; returns a None value (and sets error) when the text is malformed.
    static PropertyList parse(const std::string& xml, std::string* error = nullptr);

    Kind kind() const { return kind_; }
    bool isNone() const { return kind_ == Kind::None; }
    bool isDict() const { return kind_ == Kind::Dict; }

    // Dict access; a missing key gives a None value.
    const PropertyList& operator[](const std::string& key) const;
    const std::map<std::string, PropertyList>& dict() const { return dict_; }
    const std::vector<PropertyList>& array() const { return array_; }

    std::string asString() const;  // strings, and numbers as written
    double asNumber(double fallback = 0) const;
    bool asBool(bool fallback = false) const;

  private:
    friend class PlistParser;
    Kind kind_ = Kind::None;
    std::string text_;
    bool flag_ = false;
    std::map<std::string, PropertyList> dict_;
    std::vector<PropertyList> array_;
};

}  // namespace engine
