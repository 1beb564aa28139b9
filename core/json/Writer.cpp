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
    m_out.append(static_cast<size_t>(m_depth), '\t');
}

void Writer::Write_i(const Object& object) {
    if (object.Empty()) {
        m_out += "{}";
        return;
    }
    m_out += "{\n";
    ++m_depth;
    size_t left = object.Size();
    for (const Object::Member& member : object) {
        Indent();
        WriteString(member.name);
        m_out += " : ";
        member.element.Accept(*this);
        if (--left)
            m_out += ',';
        m_out += '\n';
    }
    --m_depth;
    Indent();
    m_out += '}';
}

void Writer::Write_i(const Array& array) {
    if (array.Empty()) {
        m_out += "[]";
        return;
    }
    m_out += "[\n";
    ++m_depth;
    size_t left = array.Size();
    for (const UnknownElement& element : array) {
        Indent();
        element.Accept(*this);
        if (--left)
            m_out += ',';
        m_out += '\n';
    }
    --m_depth;
    Indent();
    m_out += ']';
}

void Writer::Write_i(const String& string) {
    WriteString(string.Value());
}

void Writer::WriteString(std::string_view text) {
    m_out += '"';
    const char* run = text.data();
    const char* const end = run + text.size();
    for (const char* p = run; p != end; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (!needsEscape(c))
            continue;
        m_out.append(run, p);
        m_out += '\\';
        switch (c) {
            case '\b':
                m_out += 'b';
                break;
            case '\f':
                m_out += 'f';
                break;
            case '\n':
                m_out += 'n';
                break;
            case '\r':
                m_out += 'r';
                break;
            case '\t':
                m_out += 't';
                break;
            default:
                m_out += static_cast<char>(c);
                break;
        }
        run = p + 1;
    }
    m_out.append(run, end);
    m_out += '"';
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
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, number.Value(), std::chars_format::general, 20);
    m_out.append(buffer, result.ptr);
}

void Writer::Visit(const Boolean& boolean) {
    m_out += boolean.Value() ? "true" : "false";
}

void Writer::Visit(const Null&) {
    m_out += "null";
}

}  // namespace json
