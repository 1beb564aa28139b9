#pragma once
#include <iosfwd>
#include <string>
#include <string_view>

#include "core/json/Elements.h"
#include "core/json/Visitor.h"

namespace json {

// Writes a document as indented text: one member or element a line, TAB indentation, numbers with
// 20 significant digits ("%.20g"), strings with the short escapes only and every other byte as it is.
// Nothing follows the closing bracket, not even a line feed.
class Writer : private ConstVisitor {
  public:
    static void Write(const Object& object, std::ostream& output);
    static void Write(const Array& array, std::ostream& output);
    static void Write(const UnknownElement& element, std::ostream& output);

    // The same text, returned.
    static std::string ToString(const Object& object);
    static std::string ToString(const Array& array);
    static std::string ToString(const UnknownElement& element);

  private:
    explicit Writer(std::string& out) : out_(out) {}

    void Write_i(const Object& object);
    void Write_i(const Array& array);
    void Write_i(const String& string);
    void WriteString(std::string_view text);
    void Indent();

    void Visit(const Array& array) override;
    void Visit(const Object& object) override;
    void Visit(const Number& number) override;
    void Visit(const String& string) override;
    void Visit(const Boolean& boolean) override;
    void Visit(const Null& null) override;

    // The text is built in memory and handed to the stream in one write.
    std::string& out_;
    int depth_ = 0;
};

}  // namespace json
