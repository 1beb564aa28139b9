#include "core/json/Reader.h"

#include <bit>
#include <charconv>
#include <cstring>
#include <istream>
#include <limits>
#include <locale>
#include <optional>
#include <sstream>
#include <unordered_set>

namespace json {

namespace {

enum CharClass : unsigned char {
    kPlain = 0,
    kStringStop = 1,  // ends a run of plain string bytes: '"' or '\\'
    kNumberChar = 2,  // one of "0123456789.eE-+"
    kWhiteSpace = 4,  // space, \t, \n, \v, \f, \r
};

struct CharTable {
    unsigned char classes[256] = {};
    constexpr CharTable() {
        classes[static_cast<unsigned char>('"')] |= kStringStop;
        classes[static_cast<unsigned char>('\\')] |= kStringStop;
        for (char c : std::string_view("0123456789.eE-+"))
            classes[static_cast<unsigned char>(c)] |= kNumberChar;
        for (char c : std::string_view(" \t\n\v\f\r")) classes[static_cast<unsigned char>(c)] |= kWhiteSpace;
    }
    bool is(char c, CharClass cls) const { return classes[static_cast<unsigned char>(c)] & cls; }
};
constexpr CharTable kChars;

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The UTF-16 code unit of the four hexadecimal digits at p, or -1 when they are not four such digits.
int codeUnitAt(const char* p, const char* end) {
    if (end - p < 4)
        return -1;
    int unit = 0;
    for (int i = 0; i < 4; ++i) {
        int digit = hexValue(p[i]);
        if (digit < 0)
            return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

char* appendUtf8(char* out, uint32_t codePoint) {
    if (codePoint < 0x80) {
        *out++ = static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        *out++ = static_cast<char>(0xC0 | (codePoint >> 6));
        *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (codePoint >> 12));
        *out++ = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (codePoint >> 18));
        *out++ = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return out;
}

// How many leading characters of a number token the standard stream extraction of a double takes:
// an optional sign, digits with at most one decimal point, then, once a digit has been seen, an
// "e" or "E" with an optional sign right after it and more digits.
size_t extractedLength(std::string_view text) {
    size_t i = 0;
    const size_t n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    bool digits = false, point = false, exponent = false;
    while (i < n) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.') {
            if (point || exponent)
                break;
            point = true;
        } else if ((c == 'e' || c == 'E') && digits && !exponent) {
            exponent = true;
            if (i + 1 < n && (text[i + 1] == '+' || text[i + 1] == '-'))
                ++i;
        } else {
            break;
        }
        ++i;
    }
    return i;
}

// The value the standard extraction gives for the characters it took: 0 when they do not form a
// number (a lone sign, an exponent without digits), the largest double when it overflows.
double convertExtracted(std::string_view taken) {
    double value = 0;
    auto [end, error] = std::from_chars(taken.data(), taken.data() + taken.size(), value);
    if (error == std::errc::invalid_argument || end != taken.data() + taken.size())
        return 0;
    if (error == std::errc::result_out_of_range) {
        // Rare: let the stream itself tell overflow (largest double) from underflow.
        std::istringstream stream{std::string(taken)};
        stream.imbue(std::locale::classic());
        stream >> value;
    }
    return value;
}

// The first byte from p on that is '"' or '\\', or end. Eight bytes are looked at together while
// eight remain: a byte equal to the one sought turns zero after the xor, and the borrow trick finds
// the lowest zero byte (later ones may be misreported, which does not matter).
const char* skipPlainStringBytes(const char* p, const char* end) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
        while (end - p >= 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            const uint64_t quote = word ^ (kOnes * '"'), backslash = word ^ (kOnes * '\\');
            const uint64_t found =
                ((quote - kOnes) & ~quote & kHighs) | ((backslash - kOnes) & ~backslash & kHighs);
            if (found)
                return p + std::countr_zero(found) / 8;
            p += 8;
        }
    }
    while (p != end && !kChars.is(*p, kStringStop)) ++p;
    return p;
}

[[gnu::cold, gnu::noinline]] std::string unexpectedToken(std::string_view text) {
    return "Unexpected token: " + std::string(text);
}

[[gnu::cold, gnu::noinline]] std::string unexpectedCharacter(char c) {
    return std::string("Unexpected character in stream: ") + c;
}

// Plain decimals ("-12", "3.25") of at most 15 digits, the most common numbers by far: their digits
// as an integer and the power of ten are both exact in a double, so one division gives the
// correctly rounded value, the one the full conversion gives. False for any other text.
bool convertPlain(std::string_view text, double& value) {
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p != end && *p == '-';
    if (negative)
        ++p;
    if (p == end || static_cast<unsigned char>(*p - '0') > 9)
        return false;
    uint64_t digits = 0;
    int count = 0, fraction = 0;
    for (; p != end && static_cast<unsigned char>(*p - '0') <= 9; ++p, ++count)
        digits = digits * 10 + (*p - '0');
    if (p != end && *p == '.') {
        for (++p; p != end && static_cast<unsigned char>(*p - '0') <= 9; ++p, ++count, ++fraction) {
            digits = digits * 10 + (*p - '0');
        }
    }
    if (p != end || count > 15)
        return false;
    value = static_cast<double>(digits);
    if (fraction > 0)
        value /= kPowersOfTen[fraction];
    if (negative)
        value = -value;
    return true;
}

}  // namespace

// The text being scanned and the position of the next character.
class Reader::InputStream {
  public:
    explicit InputStream(std::string_view text)
        : begin_(text.data()), cur_(text.data()), end_(text.data() + text.size()) {}

    bool EOS() const { return cur_ == end_; }
    char Peek() const { return *cur_; }
    char Get() { return *cur_++; }
    int32_t Offset() const { return static_cast<int32_t>(cur_ - begin_); }

    const char* begin_;
    const char* cur_;
    const char* end_;
};

// The tokens of the text, scanned one at a time as the parser takes them.
class Reader::TokenStream {
  public:
    TokenStream(Reader& reader, std::string_view text) : reader_(reader), input_(text) {}

    // The next token, scanned when it was not yet, or null at the end of the text. It stays valid
    // (and next) until Take, and its text until the next token is scanned.
    const Token* Next() {
        if (!hasCurrent_) {
            if (!reader_.ScanToken<true>(input_, current_))
                return nullptr;
            hasCurrent_ = true;
            hasScanned_ = true;
        }
        return &current_;
    }
    void Take() { hasCurrent_ = false; }
    // Takes the next token when it is a string (a member name), scanned straight from the text; null
    // when the next token is anything else, which is then left to be scanned as usual.
    const Token* TakeStringIf() {
        if (hasCurrent_) {
            if (current_.type != Token::TOKEN_STRING)
                return nullptr;
            hasCurrent_ = false;
            return &current_;
        }
        const char* p = input_.cur_;
        const char* const end = input_.end_;
        while (p != end && kChars.is(*p, kWhiteSpace)) ++p;
        input_.cur_ = p;
        if (p == end || *p != '"')
            return nullptr;
        current_.beginOffset = input_.Offset();
        current_.type = Token::TOKEN_STRING;
        current_.text = reader_.MatchString<true>(input_);
        current_.endOffset = input_.Offset();
        hasScanned_ = true;
        return &current_;
    }
    // Takes the next token when it is the one-character token `c` of that type (a bracket, comma or
    // colon), read straight from the text: these are half of all tokens, and the general scan's
    // dispatch costs more than they do. It records the token as the last one scanned, as Next would.
    bool TakeIf(char c, Token::Type type) {
        if (hasCurrent_) {
            if (current_.type != type)
                return false;
            hasCurrent_ = false;
            return true;
        }
        const char* p = input_.cur_;
        const char* const end = input_.end_;
        while (p != end && kChars.is(*p, kWhiteSpace)) ++p;
        input_.cur_ = p;
        if (p == end || *p != c)
            return false;
        current_.type = type;
        current_.text = std::string_view(p, 1);
        current_.beginOffset = input_.Offset();
        current_.endOffset = current_.beginOffset + 1;
        ++input_.cur_;
        hasScanned_ = true;
        return true;
    }
    // The last token scanned (at the end of the text, the last token of the text), or null when
    // there was none.
    const Token* Last() const { return hasScanned_ ? &current_ : nullptr; }
    // Checks the tokens not yet scanned; throws the first scanning error among them.
    void CheckRest() {
        Token token;
        while (reader_.ScanToken<false>(input_, token)) {
        }
    }

  private:
    Reader& reader_;
    InputStream input_;
    Token current_{};
    bool hasCurrent_ = false;
    bool hasScanned_ = false;
};

Reader::Reader(std::string_view text) : text_(text) {}
Reader::~Reader() = default;

void Reader::Read_i(Object& object, std::istream& input) {
    ReadDocument(object, input);
}
void Reader::Read_i(Array& array, std::istream& input) {
    ReadDocument(array, input);
}
void Reader::Read_i(Object& object, std::string_view text) {
    ReadDocument(object, text);
}
void Reader::Read_i(Array& array, std::string_view text) {
    ReadDocument(array, text);
}

template <typename ElementTypeT>
void Reader::ReadDocument(ElementTypeT& element, std::istream& input) {
    // The whole stream is taken into memory first: scanning from a buffer is many times faster
    // than taking characters from the stream one by one. It is read straight into the string,
    // doubling its room, with no buffer on the stack (workers may have small stacks).
    std::string text(16 * 1024, '\0');
    size_t used = 0;
    for (;;) {
        input.read(text.data() + used, static_cast<std::streamsize>(text.size() - used));
        used += static_cast<size_t>(input.gcount());
        if (used < text.size() || !input)
            break;
        text.resize(text.size() * 2);
    }
    text.resize(used);
    if (input.eof())
        input.clear(std::ios::eofbit);  // reaching the end is not a failure
    ReadDocument(element, std::string_view(text));
}

template <typename ElementTypeT>
void Reader::ReadDocument(ElementTypeT& element, std::string_view text) {
    // Locations are 32-bit counters.
    if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        throw ScanException("Document too large: " + std::to_string(text.size()) + " bytes", Location());
    }
    Reader reader(text);
    TokenStream tokenStream(reader, text);
    reader.tokens_ = &tokenStream;
    try {
        reader.Parse(element, tokenStream, 1);
        if (const Token* token = tokenStream.Next()) {
            reader.ThrowParse("Expected End of token stream; found " + std::string(token->text), token);
        }
    } catch (const ScanException&) {
        // A text that does not scan gives nothing, as if it had been checked before any was read.
        element.Clear();
        throw;
    }
}

template <bool Decode>
bool Reader::ScanToken(InputStream& inputStream, Token& token) {
    EatWhiteSpace(inputStream);
    if (inputStream.EOS())
        return false;

    token.beginOffset = inputStream.Offset();
    const char c = inputStream.Peek();
    auto single = [&](Token::Type type) {
        token.type = type;
        token.text = std::string_view(inputStream.cur_, 1);
        ++inputStream.cur_;
    };
    switch (c) {
        case '{':
            single(Token::TOKEN_OBJECT_BEGIN);
            break;
        case '}':
            single(Token::TOKEN_OBJECT_END);
            break;
        case '[':
            single(Token::TOKEN_ARRAY_BEGIN);
            break;
        case ']':
            single(Token::TOKEN_ARRAY_END);
            break;
        case ',':
            single(Token::TOKEN_NEXT_ELEMENT);
            break;
        case ':':
            single(Token::TOKEN_MEMBER_ASSIGN);
            break;
        case '"':
            token.type = Token::TOKEN_STRING;
            token.text = MatchString<Decode>(inputStream);
            break;
        case '-':
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9':
            token.type = Token::TOKEN_NUMBER;
            token.text = MatchNumber(inputStream);
            break;
        case 't':
            token.type = Token::TOKEN_BOOLEAN;
            token.text = MatchExpectedString(inputStream, "true");
            break;
        case 'f':
            token.type = Token::TOKEN_BOOLEAN;
            token.text = MatchExpectedString(inputStream, "false");
            break;
        case 'n':
            token.type = Token::TOKEN_NULL;
            token.text = MatchExpectedString(inputStream, "null");
            break;
        default:
            ThrowScan(unexpectedCharacter(c), inputStream);
    }
    token.endOffset = inputStream.Offset();
    return true;
}

void Reader::EatWhiteSpace(InputStream& inputStream) {
    const char* p = inputStream.cur_;
    const char* const end = inputStream.end_;
    while (p != end && kChars.is(*p, kWhiteSpace)) ++p;
    inputStream.cur_ = p;
}

std::string_view Reader::MatchExpectedString(InputStream& inputStream, std::string_view expected) {
    const char* start = inputStream.cur_;
    for (char c : expected) {
        // The character that differs is taken too, so the location is just after it.
        if (inputStream.EOS() || inputStream.Get() != c) {
            ThrowScan("Expected string: " + std::string(expected), inputStream);
        }
    }
    return std::string_view(start, expected.size());
}

template <bool Decode>
std::string_view Reader::MatchString(InputStream& inputStream) {
    InputStream& in = inputStream;
    ++in.cur_;  // the opening quote
    const char* const end = in.end_;
    const char* runStart = in.cur_;

    // A string without escapes is a view of the text itself; the first escape moves the string to
    // the decoded buffer, where the rest of it is written. The parser takes each string before it
    // scans the next one, so one buffer serves them all. The checking pass writes each escape's
    // character into a scratch buffer and keeps nothing.
    char scratch[4];
    char* out = nullptr;
    bool decoded = false;
    auto flushRun = [&](const char* runEnd) {
        if (Decode && decoded)
            decoded_.append(runStart, runEnd);
    };

    for (;;) {
        const char* p = in.cur_;
        p = skipPlainStringBytes(p, end);
        in.cur_ = p;
        if (p == end)
            break;

        const char c = *p;
        if (c == '"')
            break;
        // A backslash: a backslash that ends the text is an ordinary byte (the missing quote is reported
        // next).
        if (p + 1 == end) {
            ++in.cur_;
            break;
        }
        if constexpr (Decode) {
            if (!decoded) {
                decoded_.clear();
                decoded = true;
            }
            flushRun(p);
        }
        out = scratch;
        ++in.cur_;  // the backslash
        const char escaped = in.Get();
        switch (escaped) {
            case '"':
            case '/':
            case '\\':
                *out++ = escaped;
                break;
            case 'b':
                *out++ = '\b';
                break;
            case 'f':
                *out++ = '\f';
                break;
            case 'n':
                *out++ = '\n';
                break;
            case 'r':
                *out++ = '\r';
                break;
            case 't':
                *out++ = '\t';
                break;
            case 'u': {
                // A "\u" without four hexadecimal digits is refused like any unknown escape. A
                // surrogate that is not part of a high-low pair becomes U+FFFD, the replacement character.
                int unit = codeUnitAt(in.cur_, end);
                if (unit < 0) {
                    ThrowScan("Unrecognized escape sequence found in string: \\u", in);
                }
                in.cur_ += 4;
                uint32_t codePoint = static_cast<uint32_t>(unit);
                if (unit >= 0xD800 && unit <= 0xDBFF) {
                    int low = (end - in.cur_ >= 6 && in.cur_[0] == '\\' && in.cur_[1] == 'u')
                                  ? codeUnitAt(in.cur_ + 2, end)
                                  : -1;
                    if (low >= 0xDC00 && low <= 0xDFFF) {
                        codePoint = 0x10000 + ((static_cast<uint32_t>(unit) - 0xD800) << 10) +
                                    (static_cast<uint32_t>(low) - 0xDC00);
                        in.cur_ += 6;
                    } else {
                        codePoint = 0xFFFD;
                    }
                } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
                    codePoint = 0xFFFD;
                }
                out = appendUtf8(out, codePoint);
                break;
            }
            default:
                ThrowScan(std::string("Unrecognized escape sequence found in string: \\") + escaped, in);
        }
        if (Decode)
            decoded_.append(scratch, out);
        runStart = in.cur_;
    }

    if (in.EOS())
        ThrowScan("Expected string: \"", in);
    std::string_view text;
    if (!Decode) {
        // Only checked.
    } else if (decoded) {
        flushRun(in.cur_);
        text = decoded_;
    } else {
        text = std::string_view(runStart, in.cur_ - runStart);
    }
    ++in.cur_;  // the closing quote
    return text;
}

std::string_view Reader::MatchNumber(InputStream& inputStream) {
    const char* start = inputStream.cur_;
    const char* p = start;
    while (p != inputStream.end_ && kChars.is(*p, kNumberChar)) ++p;
    inputStream.cur_ = p;
    return std::string_view(start, p - start);
}

// Taking a token of the expected type is the parser's most frequent step: it is inlined, and the
// building of an error message stays out of its way.
[[gnu::always_inline]] inline const Reader::Token& Reader::ExpectToken(Token::Type type,
                                                                       TokenStream& tokenStream) {
    const Token* token = tokenStream.Next();
    if (!token)
        ThrowParse("Unexpected end of token stream", tokenStream.Last());
    if (token->type != type)
        ThrowParse(unexpectedToken(token->text), token);
    tokenStream.Take();
    return *token;
}

void Reader::Parse(UnknownElement& element, TokenStream& tokenStream, int depth) {
    const Token* token = tokenStream.Next();
    if (!token)
        ThrowParse("Unexpected end of token stream", tokenStream.Last());
    switch (token->type) {
        case Token::TOKEN_OBJECT_BEGIN:
            if (depth >= MAX_DEPTH)
                ThrowParse("Document nested deeper than " + std::to_string(MAX_DEPTH) + " levels", token);
            Parse(element.InitObject(), tokenStream, depth + 1);
            break;
        case Token::TOKEN_ARRAY_BEGIN:
            if (depth >= MAX_DEPTH)
                ThrowParse("Document nested deeper than " + std::to_string(MAX_DEPTH) + " levels", token);
            Parse(element.InitArray(), tokenStream, depth + 1);
            break;
        case Token::TOKEN_STRING:
            tokenStream.Take();
            element.InitString(token->text);
            break;
        case Token::TOKEN_NUMBER:
            tokenStream.Take();
            element.InitNumber(ConvertNumber(*token));
            break;
        case Token::TOKEN_BOOLEAN:
            tokenStream.Take();
            element.InitBoolean(token->text.size() == 4);  // "true" or "false"
            break;
        case Token::TOKEN_NULL:
            tokenStream.Take();
            break;
        default:
            ThrowParse(unexpectedToken(token->text), token);
    }
}

void Reader::Parse(Object& object, TokenStream& tokenStream, int depth) {
    ExpectToken(Token::TOKEN_OBJECT_BEGIN, tokenStream);

    // Duplicate names are looked for linearly in small objects; a large one gets a set of names, so
    // that a document with a huge object cannot make the check quadratic.
    constexpr size_t kLinearLimit = 16;
    std::optional<std::unordered_set<std::string_view>> names;  // made only for large objects

    if (tokenStream.TakeIf('}', Token::TOKEN_OBJECT_END))
        return;
    for (bool more = true; more;) {
        // A copy: the stream moves on.
        const Token* name = tokenStream.TakeStringIf();
        const Token nameToken = name ? *name : ExpectToken(Token::TOKEN_STRING, tokenStream);
        if (!tokenStream.TakeIf(':', Token::TOKEN_MEMBER_ASSIGN))
            ExpectToken(Token::TOKEN_MEMBER_ASSIGN, tokenStream);

        // The name may be the reader's decoded string, valid only until the next string is scanned;
        // the member's own copy is what is kept.
        const bool linear = object.Size() < kLinearLimit;
        bool duplicate = linear && object.Find(nameToken.text) != object.end();
        Object::Member& member = object.AppendUnchecked(nameToken.text);
        if (!linear) {
            if (!names) {
                names.emplace();
                for (auto it = object.begin(); &*it != &member; ++it) names->insert(it->name);
            }
            duplicate = !names->insert(member.name).second;
        }

        // The value is read before a duplicate name is reported, so errors inside it come first.
        Parse(member.element, tokenStream, depth);
        if (duplicate) {
            ThrowParse("Duplicate object member token: " + member.name, &nameToken);
        }

        more = tokenStream.TakeIf(',', Token::TOKEN_NEXT_ELEMENT);
    }
    if (!tokenStream.TakeIf('}', Token::TOKEN_OBJECT_END))
        ExpectToken(Token::TOKEN_OBJECT_END, tokenStream);
}

void Reader::Parse(Array& array, TokenStream& tokenStream, int depth) {
    ExpectToken(Token::TOKEN_ARRAY_BEGIN, tokenStream);

    if (tokenStream.TakeIf(']', Token::TOKEN_ARRAY_END))
        return;
    for (bool more = true; more;) {
        UnknownElement& element = *array.Insert(UnknownElement());
        Parse(element, tokenStream, depth);

        more = tokenStream.TakeIf(',', Token::TOKEN_NEXT_ELEMENT);
    }
    if (!tokenStream.TakeIf(']', Token::TOKEN_ARRAY_END))
        ExpectToken(Token::TOKEN_ARRAY_END, tokenStream);
}

double Reader::ConvertNumber(const Token& token) const {
    const std::string_view text = token.text;
    double value;
    if (convertPlain(text, value))
        return value;
    size_t used = extractedLength(text);
    if (used < text.size()) {
        ThrowParse(std::string("Unexpected character in NUMBER token: ") + text[used], &token);
    }
    return convertExtracted(text);
}

Reader::Location Reader::LocationAt(int32_t offset) const {
    Location location;
    location.offset = offset;
    const char* const begin = text_.data();
    const char* const at = begin + offset;
    const char* lineStart = begin;
    for (const char* p = begin; p < at;) {
        p = static_cast<const char*>(std::memchr(p, '\n', at - p));
        if (!p)
            break;
        ++location.line;
        lineStart = ++p;
    }
    location.column = static_cast<int32_t>(at - lineStart);
    return location;
}

void Reader::ThrowScan(const std::string& message, const InputStream& inputStream) const {
    throw ScanException(message, LocationAt(inputStream.Offset()));
}

void Reader::ThrowParse(const std::string& message, const Token* token) const {
    const bool located = token != nullptr;
    const int32_t begin = located ? token->beginOffset : 0, end = located ? token->endOffset : 0;
    tokens_->CheckRest();  // may overwrite the token
    if (!located)
        throw ParseException(message, Location(), Location());
    throw ParseException(message, LocationAt(begin), LocationAt(end));
}

}  // namespace json
