/*
 * Turns property-list XML into a tree of values in one forward pass, then answers typed look-ups
 * on that tree. The parser moves a single byte offset through the text: an opening tag is read
 * first, and its name picks how the body is read, with dicts and arrays recursing for their
 * children. A failure records its reason and offset and unwinds as false, and the caller then gets
 * an empty value instead of a half-built tree. Numbers stay as text until they are asked for, so a
 * malformed one shows up as the caller's fallback and not as a parse error.
 */
#include "engine/render/PropertyList.h"

#include <cstdlib>

namespace engine {

// A small recursive-descent reader of the property-list XML subset; every step checks bounds so
// that truncated or hostile files fail cleanly.
class PlistParser {
  public:
    explicit PlistParser(const std::string& s) : s_(s) {}

    bool parseDocument(PropertyList& out) {
        for (;;) {
            skipSpace();
            if (startsWith("<?")) {
                if (!skipPast("?>"))
                    return fail("unterminated declaration");
                continue;
            }
            // Tested before "<!", which a comment also starts with: taken as a doctype, "<!-- a >
            // b -->" would end at its first '>'.
            if (startsWith("<!--")) {
                if (!skipPast("-->"))
                    return fail("unterminated comment");
                continue;
            }
            if (startsWith("<!")) {
                if (!skipPast(">"))
                    return fail("unterminated doctype");
                continue;
            }
            break;
        }
        std::string tag;
        bool selfClosing = false;
        if (!readOpenTag(tag, selfClosing))
            return fail("expected <plist>");
        // The plist wrapper is optional: a document whose root is itself a value, such as a bare
        // dict, is read directly.
        if (tag != "plist")
            return parseValueBody(tag, selfClosing, out, 0);
        if (selfClosing)
            return fail("empty plist");
        skipMisc();
        std::string inner;
        if (!readOpenTag(inner, selfClosing))
            return fail("expected a value");
        if (!parseValueBody(inner, selfClosing, out, 0))
            return false;
        skipMisc();
        return expectClose("plist");
    }

    std::string error;

  private:
    // Returns false so that callers can return its result directly. The first reason recorded is
    // kept, and the offset is where reading stood at that moment, which for a bad element is just
    // past its tag.
    bool fail(const char* why) {
        if (error.empty())
            error = std::string(why) + " at offset " + std::to_string(pos_);
        return false;
    }
    // Needs pos_ to be at most the text's size, since compare throws beyond it. Each advance of
    // pos_ keeps to that, and at the very end the comparison simply fails.
    bool startsWith(const char* t) const {
        return s_.compare(pos_, std::char_traits<char>::length(t), t) == 0;
    }
    bool skipPast(const char* t) {
        size_t p = s_.find(t, pos_);
        if (p == std::string::npos)
            return false;
        pos_ = p + std::char_traits<char>::length(t);
        return true;
    }
    void skipSpace() {
        while (pos_ < s_.size() &&
               (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r'))
            ++pos_;
    }
    void skipMisc() {
        for (;;) {
            skipSpace();
            if (startsWith("<!--")) {
                if (!skipPast("-->")) {
                    // An unterminated comment swallows the rest, so the caller's next read finds
                    // the end of the text and reports the failure.
                    pos_ = s_.size();
                    return;
                }
                continue;
            }
            return;
        }
    }
    // Reads one opening tag and drops its attributes: <plist version="1.0"> gives "plist", and
    // <true/> gives "true" with selfClosing set. It records no error itself, leaving the caller to
    // say what was expected. A closing tag is refused without being consumed.
    bool readOpenTag(std::string& tag, bool& selfClosing) {
        skipMisc();
        if (pos_ >= s_.size() || s_[pos_] != '<' || startsWith("</"))
            return false;
        size_t end = s_.find('>', pos_);
        if (end == std::string::npos)
            return false;
        std::string body = s_.substr(pos_ + 1, end - pos_ - 1);
        pos_ = end + 1;
        selfClosing = !body.empty() && body.back() == '/';
        if (selfClosing)
            body.pop_back();
        size_t sp = body.find_first_of(" \t\r\n");
        tag = body.substr(0, sp);
        return !tag.empty();
    }
    bool expectClose(const std::string& tag) {
        skipMisc();
        std::string want = "</" + tag;
        if (!startsWith(want.c_str()))
            return fail("expected closing tag");
        pos_ += want.size();
        // The match above covers only the start of the name, so "</dictx>" passes it when "dict"
        // is wanted; requiring '>' after optional space is what rejects it.
        skipSpace();
        if (pos_ >= s_.size() || s_[pos_] != '>')
            return fail("bad closing tag");
        ++pos_;
        return true;
    }
    // Text runs to the next '<' and keeps its spaces and line breaks. An element nested inside it
    // therefore fails as a missing closing tag.
    bool readText(const std::string& tag, std::string& out) {
        size_t end = s_.find('<', pos_);
        if (end == std::string::npos)
            return fail("unterminated text");
        out = unescape(s_.substr(pos_, end - pos_));
        pos_ = end;
        return expectClose(tag);
    }
    // Decodes in a single pass and never rescans its output, so "&amp;lt;" becomes "&lt;" and not
    // "<". Named entities it does not know are copied unchanged.
    static std::string unescape(const std::string& t) {
        std::string out;
        out.reserve(t.size());
        for (size_t i = 0; i < t.size(); ++i) {
            if (t[i] != '&') {
                out += t[i];
                continue;
            }
            size_t semi = t.find(';', i);
            // With no semicolon within 10 characters the ampersand is taken literally, and reading
            // goes on with the character after it.
            if (semi == std::string::npos || semi - i > 10) {
                out += t[i];
                continue;
            }
            std::string ent = t.substr(i + 1, semi - i - 1);
            if (ent == "amp")
                out += '&';
            else if (ent == "lt")
                out += '<';
            else if (ent == "gt")
                out += '>';
            else if (ent == "quot")
                out += '"';
            else if (ent == "apos")
                out += '\'';
            else if (!ent.empty() && ent[0] == '#') {
                long v = ent.size() > 1 && (ent[1] == 'x' || ent[1] == 'X')
                             ? std::strtol(ent.c_str() + 2, nullptr, 16)
                             : std::strtol(ent.c_str() + 1, nullptr, 10);
                if (v > 0 && v < 0x80)
                    out += static_cast<char>(v);
            } else {
                out += t.substr(i, semi - i + 1);
            }
            // Lands on the semicolon; the loop's increment then steps past it.
            i = semi;
        }
        return out;
    }

    // Expects the opening tag to be consumed already and, on success, leaves pos_ just past the
    // element's end. The caller passes a fresh value, since only the fields belonging to the kind
    // found are written.
    bool parseValueBody(const std::string& tag, bool selfClosing, PropertyList& out, int depth) {
        // Bounds the recursion, and with it the stack: the root is depth 0, so a value inside 64
        // containers is still read and one level more fails.
        if (depth > 64)
            return fail("nesting too deep");
        using K = PropertyList::Kind;
        if (tag == "true" || tag == "false") {
            out.kind_ = K::Bool;
            out.flag_ = tag == "true";
            return selfClosing || expectClose(tag);
        }
        if (tag == "dict") {
            out.kind_ = K::Dict;
            if (selfClosing)
                return true;
            // Reads key and value pairs until a closing tag. A truncated text cannot loop here,
            // because reading the next opening tag fails at its end.
            for (;;) {
                skipMisc();
                if (startsWith("</"))
                    return expectClose("dict");
                std::string t;
                bool sc = false;
                if (!readOpenTag(t, sc) || t != "key")
                    return fail("expected <key>");
                std::string key;
                if (!sc && !readText("key", key))
                    return false;
                std::string vt;
                if (!readOpenTag(vt, sc))
                    return fail("expected a value after a key");
                PropertyList v;
                if (!parseValueBody(vt, sc, v, depth + 1))
                    return false;
                // A repeated key replaces the earlier value.
                out.dict_[key] = std::move(v);
            }
        }
        if (tag == "array") {
            out.kind_ = K::Array;
            if (selfClosing)
                return true;
            for (;;) {
                skipMisc();
                if (startsWith("</"))
                    return expectClose("array");
                std::string t;
                bool sc = false;
                if (!readOpenTag(t, sc))
                    return fail("expected an array value");
                PropertyList v;
                if (!parseValueBody(t, sc, v, depth + 1))
                    return false;
                out.array_.push_back(std::move(v));
            }
        }
        if (tag == "string" || tag == "integer" || tag == "real" || tag == "date" || tag == "data") {
            // Dates and data become strings holding their text as written, with no date parsing or
            // decoding of the data. A self-closing element leaves the text empty.
            out.kind_ = tag == "integer" ? K::Integer : tag == "real" ? K::Real : K::String;
            if (selfClosing)
                return true;
            return readText(tag, out.text_);
        }
        return fail("unknown element");
    }

    // A reference and not a copy: the text must outlive the parser, which holds in parse(), where
    // the parser is a local.
    const std::string& s_;
    size_t pos_ = 0;
};

// Returns an empty value on failure, and `error` may be null. On success `error` is left
// untouched, so a caller reusing a string should clear it first.
PropertyList PropertyList::parse(const std::string& xml, std::string* error) {
    PlistParser p(xml);
    PropertyList out;
    if (!p.parseDocument(out)) {
        if (error)
            *error = p.error;
        return PropertyList();
    }
    return out;
}

// A missing key, or a value that is not a dict, yields one shared empty value, so look-ups can be
// chained, as in a["x"]["y"], without testing each step.
const PropertyList& PropertyList::operator[](const std::string& key) const {
    static const PropertyList none;
    auto it = dict_.find(key);
    return it == dict_.end() ? none : it->second;
}

std::string PropertyList::asString() const {
    if (kind_ == Kind::Bool)
        return flag_ ? "true" : "false";
    return text_;
}

double PropertyList::asNumber(double fallback) const {
    if (kind_ == Kind::Bool)
        return flag_ ? 1 : 0;
    if (text_.empty())
        return fallback;
    char* end = nullptr;
    double v = std::strtod(text_.c_str(), &end);
    // strtod leaves `end` at the start when it finds no number, which tells "abc" (the fallback)
    // from "0". Trailing text is ignored, so "12px" gives 12.
    return end == text_.c_str() ? fallback : v;
}

bool PropertyList::asBool(bool fallback) const {
    if (kind_ == Kind::Bool)
        return flag_;
    // Numbers count as true when nonzero. Strings are not interpreted: <string>true</string> gives
    // the fallback.
    if (kind_ == Kind::Integer || kind_ == Kind::Real)
        return asNumber() != 0;
    return fallback;
}

}  // namespace engine
