/*
 * Turns a JSON tree into text by walking it depth first and appending to one string. ToString
 * starts the walk with a short-lived Writer over a local string; a container writes its own
 * brackets and passes its children to Accept, which comes back through Visit to the matching
 * Write_i. The whole walk shares out_ and depth_, so a container must leave depth_ as it found it.
 * Write lets ToString finish before it touches the stream.
 */
#include "core/json/Writer.h"

#include <charconv>
#include <ostream>

namespace json {

namespace {

template <typename ElementTypeT>
void writeTo(const ElementTypeT& element, std::ostream& output) {
    std::string text = Writer::ToString(element);
    output.precision(20);  // the stream is left with the precision numbers were written with
    output.write(text.data(), static_cast<std::streamsize>(text.size()));
    output.flush();
}

// Bytes that the writer escapes: the quote, the backslash and five control characters.
constexpr bool needsEscape(unsigned char c) {
    // Keep this list in step with the switch in WriteString: a byte added here without a case
    // there is written as itself after the backslash, which is right only for the quote and the
    // backslash.
    return c == '"' || c == '\\' || c == '\b' || c == '\f' || c == '\n' || c == '\r' || c == '\t';
}

}  // namespace

void Writer::Write(const Object& object, std::ostream& output) {
    writeTo(object, output);
}
void Writer::Write(const Array& array, std::ostream& output) {
    writeTo(array, output);
}
void Writer::Write(const UnknownElement& element, std::ostream& output) {
    writeTo(element, output);
}

std::string Writer::ToString(const Object& object) {
    std::string out;
    Writer(out).Write_i(object);
    return out;
}
std::string Writer::ToString(const Array& array) {
    std::string out;
    Writer(out).Write_i(array);
    return out;
}
std::string Writer::ToString(const UnknownElement& element) {
    std::string out;
    Writer writer(out);
    element.Accept(writer);
    return out;
}

void Writer::Indent() {
    out_.append(static_cast<size_t>(depth_), '\t');
}

void Writer::Write_i(const Object& object) {
    if (object.Empty()) {
        out_ += "{}";
        return;
    }
    out_ += "{\n";
    ++depth_;
    // Counts down to leave out the last comma: with two members it is 1 after the first, which
    // gets a comma, and 0 after the second.
    size_t left = object.Size();
    for (const Object::Member& member : object) {
        Indent();
        WriteString(member.name);
        out_ += " : ";
        member.element.Accept(*this);
        if (--left)
            out_ += ',';
        out_ += '\n';
    }
    // Lowered before Indent, so the closing brace lines up with the line that opened the object.
    --depth_;
    Indent();
    out_ += '}';
}

void Writer::Write_i(const Array& array) {
    if (array.Empty()) {
        out_ += "[]";
        return;
    }
    out_ += "[\n";
    ++depth_;
    size_t left = array.Size();
    for (const UnknownElement& element : array) {
        Indent();
        element.Accept(*this);
        if (--left)
            out_ += ',';
        out_ += '\n';
    }
    --depth_;
    Indent();
    out_ += ']';
}

void Writer::Write_i(const String& string) {
    WriteString(string.Value());
}

void Writer::WriteString(std::string_view text) {
    out_ += '"';
    const char* run = text.data();
    const char* const end = run + text.size();
    for (const char* p = run; p != end; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (!needsEscape(c))
            continue;
        // Copies the plain bytes gathered since the last escape in one append. For a"b this adds
        // a, then the backslash and the quote, and run moves on to b, which the append after the
        // loop adds.
        out_.append(run, p);
        out_ += '\\';
        switch (c) {
            case '\b':
                out_ += 'b';
                break;
            case '\f':
                out_ += 'f';
                break;
            case '\n':
                out_ += 'n';
                break;
            case '\r':
                out_ += 'r';
                break;
            case '\t':
                out_ += 't';
                break;
            default:
                out_ += static_cast<char>(c);
                break;
        }
        run = p + 1;
    }
    out_.append(run, end);
    out_ += '"';
}

void Writer::Visit(const Array& array) {
    Write_i(array);
}
void Writer::Visit(const Object& object) {
    Write_i(object);
}
void Writer::Visit(const String& string) {
    Write_i(string);
}

void Writer::Visit(const Number& number) {
    // to_chars with a precision is "%.20g" in the classic locale, whatever the stream's or the C locale is.
    char buffer[64];
    // Trailing zeros are dropped, so 0.5 stays "0.5", while 0.1 shows its stored value,
    // "0.10000000000000000555". Twenty digits with sign, point and exponent fit well within the
    // buffer, so the result's error code is not looked at.
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, number.Value(), std::chars_format::general, 20);
    out_.append(buffer, result.ptr);
}

void Writer::Visit(const Boolean& boolean) {
    out_ += boolean.Value() ? "true" : "false";
}

void Writer::Visit(const Null&) {
    out_ += "null";
}

}  // namespace json
