#pragma once
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "core/json/Elements.h"
#include "core/json/Exception.h"

namespace json {

// Reads one object (or one array) and nothing after it. A scanning error anywhere in the text is
// reported before any grammar error. Every problem is thrown as a ScanException or a
// ParseException, which carry where it was.
//
// The text is read in one pass: the parser takes the tokens one at a time as they are scanned and
// builds the tree as it checks. On a grammar error the rest of the text is only scanned, so that a
// scanning error after it still wins. The reader keeps no token list: its memory is the text and
// the tree, and the text is held in memory rather than taken character by character from the stream.
class Reader {
  public:
    // A position in the text, counted from 0: line feeds taken, characters since the last line
    // feed, and characters taken in all.
    struct Location {
        int32_t line = 0;
        int32_t column = 0;
        int32_t offset = 0;

        bool operator==(const Location&) const = default;
    };

    class ScanException : public Exception {
      public:
        ScanException(const std::string& message, const Location& location)
            : Exception(message), location(location) {}
        Location location;
    };

    class ParseException : public Exception {
      public:
        ParseException(const std::string& message, const Location& tokenBegin, const Location& tokenEnd)
            : Exception(message), tokenBegin(tokenBegin), tokenEnd(tokenEnd) {}
        Location tokenBegin;
        Location tokenEnd;
    };

    // Objects and arrays nested deeper than this are refused with a ParseException, so that no
    // document can exhaust the stack of the reader, the writer or the tree's destructor.
    static constexpr int MAX_DEPTH = 512;

    // Reads into the given empty object (array): after a ScanException it is empty, after a
    // ParseException it may hold the part read before the error. The stream is read to its end.
    static void Read_i(Object& object, std::istream& input);
    static void Read_i(Array& array, std::istream& input);
    static void Read_i(Object& object, std::string_view text);
    static void Read_i(Array& array, std::string_view text);

    struct Token {
        enum Type : uint8_t {
            TOKEN_OBJECT_BEGIN,   // {
            TOKEN_OBJECT_END,     // }
            TOKEN_ARRAY_BEGIN,    // [
            TOKEN_ARRAY_END,      // ]
            TOKEN_NEXT_ELEMENT,   // ,
            TOKEN_MEMBER_ASSIGN,  // :
            TOKEN_STRING,         // the decoded content, without quotes
            TOKEN_NUMBER,         // the characters as written
            TOKEN_BOOLEAN,        // true or false
            TOKEN_NULL,           // null
        };

        // Only offsets are kept, which keeps tokens small; an exception turns them into full
        // locations (the line and column follow from the text before the offset).
        Type type;
        int32_t beginOffset;    // just before the first character
        int32_t endOffset;      // just after the last character
        std::string_view text;  // points into the text being read or the reader's decoded string
    };

    class InputStream;
    class TokenStream;

  private:
    explicit Reader(std::string_view text);
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    template <typename ElementTypeT>
    static void ReadDocument(ElementTypeT& element, std::string_view text);
    template <typename ElementTypeT>
    static void ReadDocument(ElementTypeT& element, std::istream& input);

    // The next token, or false at the end of the text; Decode false only checks a string's escapes.
    template <bool Decode>
    bool ScanToken(InputStream& inputStream, Token& token);
    void EatWhiteSpace(InputStream& inputStream);
    std::string_view MatchExpectedString(InputStream& inputStream, std::string_view expected);
    template <bool Decode>
    std::string_view MatchString(InputStream& inputStream);
    std::string_view MatchNumber(InputStream& inputStream);

    // Each reads into an element or container that is still empty (null).
    void Parse(UnknownElement& element, TokenStream& tokenStream, int depth);
    void Parse(Object& object, TokenStream& tokenStream, int depth);
    void Parse(Array& array, TokenStream& tokenStream, int depth);
    // Takes the next token, which must be of that type.
    const Token& ExpectToken(Token::Type type, TokenStream& tokenStream);
    // The value of a number token as the standard stream extraction gives it.
    double ConvertNumber(const Token& token) const;

    Location LocationAt(int32_t offset) const;
    [[noreturn]] void ThrowScan(const std::string& message, const InputStream& inputStream) const;
    // Located at the token, or at zeros when there is none; a scanning error in the rest of the
    // text is thrown instead.
    [[noreturn]] void ThrowParse(const std::string& message, const Token* token) const;

    std::string_view text_;
    TokenStream* tokens_ = nullptr;
    // The last string that held escapes, decoded; a string token's text points here until the
    // next string is scanned.
    std::string decoded_;
};

}  // namespace json
