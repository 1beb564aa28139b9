/*
 * Checks the exact errors json::Reader gives for bad text and the exact values for good text. The
 * helpers pass a string to Read_i: readObject and readArray fold an exception into an Outcome,
 * while arrayOf and stringIn let it escape and return values. Reading behaves as two stages,
 * scanning the whole text and then building the document, which decides which error wins and what
 * is left in the document after one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <iterator>
#include <locale>
#include <random>
#include <sstream>
#include <string>

#include "core/json/Json.h"

namespace {

using Location = json::Reader::Location;

// What reading a text gave: the exception's class, message and locations, or "ok".
struct Outcome {
    std::string kind = "ok";  // "ok", "scan" or "parse"
    std::string message;
    Location begin, end;  // a scan exception has one location, kept in begin and end
};

// Takes the document by reference, so a test can look at what an error left in it. The two
// exceptions carry different location members, one point against a token's begin and end, hence
// the separate handlers.
template <typename Document>
Outcome read(const std::string& text, Document& document) {
    Outcome outcome;
    try {
        json::Reader::Read_i(document, std::string_view(text));
    } catch (const json::Reader::ScanException& e) {
        outcome = {"scan", e.what(), e.location, e.location};
    } catch (const json::Reader::ParseException& e) {
        outcome = {"parse", e.what(), e.tokenBegin, e.tokenEnd};
    }
    return outcome;
}

Outcome readObject(const std::string& text) {
    json::Object object;
    return read(text, object);
}

Outcome readArray(const std::string& text) {
    json::Array array;
    return read(text, array);
}

json::Array arrayOf(const std::string& text) {
    json::Array array;
    json::Reader::Read_i(array, std::string_view(text));
    return array;
}

std::string stringIn(const std::string& text) {
    // The returned string is independent of the temporary array, which is gone after this
    // statement.
    return arrayOf(text)[0].CastTo<json::String>().Value();
}

Location at(int line, int column, int offset) {
    return {line, column, offset};
}

}  // namespace

// What a location means depends on the error. A parse exception spans the offending token, with
// end one past it; when the tokens run out it spans the last one, so "[1," gives the comma, 2 to
// 3. An unexpected character is located at itself, while a broken literal is located where
// scanning stopped: "tru" gives 3.
TEST(JsonReader, ReportsEveryErrorWithItsMessageAndLocation) {
    struct Case {
        std::string text;
        bool asObject;
        std::string kind, message;
        Location begin, end;
    } cases[] = {
        {"", true, "parse", "Unexpected end of token stream", at(0, 0, 0), at(0, 0, 0)},
        {" \t\r\n\v\f ", false, "parse", "Unexpected end of token stream", at(0, 0, 0), at(0, 0, 0)},
        {"[1]", true, "parse", "Unexpected token: [", at(0, 0, 0), at(0, 1, 1)},
        {"{}", false, "parse", "Unexpected token: {", at(0, 0, 0), at(0, 1, 1)},
        {"{}{}", true, "parse", "Expected End of token stream; found {", at(0, 2, 2), at(0, 3, 3)},
        {"{} x", true, "scan", "Unexpected character in stream: x", at(0, 3, 3), at(0, 3, 3)},
        {"{\"a\":1,}", true, "parse", "Unexpected token: }", at(0, 7, 7), at(0, 8, 8)},
        {"[1,]", false, "parse", "Unexpected token: ]", at(0, 3, 3), at(0, 4, 4)},
        {"{\"id\":1,\"id\":2}", true, "parse", "Duplicate object member token: id", at(0, 8, 8),
         at(0, 12, 12)},
        {"tru", true, "scan", "Expected string: true", at(0, 3, 3), at(0, 3, 3)},
        {"[fals]", false, "scan", "Expected string: false", at(0, 6, 6), at(0, 6, 6)},  // "]" was taken
        {"nulls", true, "scan", "Unexpected character in stream: s", at(0, 4, 4), at(0, 4, 4)},
        {"{id:1}", true, "scan", "Unexpected character in stream: i", at(0, 1, 1), at(0, 1, 1)},
        {"{name:1}", true, "scan", "Expected string: null", at(0, 3, 3), at(0, 3, 3)},
        {"{1:2}", true, "parse", "Unexpected token: 1", at(0, 1, 1), at(0, 2, 2)},
        {"[1.2.3]", false, "parse", "Unexpected character in NUMBER token: .", at(0, 1, 1), at(0, 6, 6)},
        {"[1-2]", false, "parse", "Unexpected character in NUMBER token: -", at(0, 1, 1), at(0, 4, 4)},
        {"[+1]", false, "scan", "Unexpected character in stream: +", at(0, 1, 1), at(0, 1, 1)},
        {"[.5]", false, "scan", "Unexpected character in stream: .", at(0, 1, 1), at(0, 1, 1)},
        {"[\"\\x\"]", false, "scan", "Unrecognized escape sequence found in string: \\x", at(0, 4, 4),
         at(0, 4, 4)},
        {"[\"\\u12\"]", false, "scan", "Unrecognized escape sequence found in string: \\u", at(0, 4, 4),
         at(0, 4, 4)},
        {"[\"\\u12G4\"]", false, "scan", "Unrecognized escape sequence found in string: \\u", at(0, 4, 4),
         at(0, 4, 4)},
        {"[\"\\u", false, "scan", "Unrecognized escape sequence found in string: \\u", at(0, 4, 4),
         at(0, 4, 4)},
        {"[\"\\\n\"]", false, "scan", "Unrecognized escape sequence found in string: \\\n", at(1, 0, 4),
         at(1, 0, 4)},
        {"[\"abc", false, "scan", "Expected string: \"", at(0, 5, 5), at(0, 5, 5)},
        {"[\"ab\\", false, "scan", "Expected string: \"", at(0, 5, 5), at(0, 5, 5)},
        {"{\n\n#}", true, "scan", "Unexpected character in stream: #", at(2, 0, 3), at(2, 0, 3)},
        {"[\"a\nb\", x]", false, "scan", "Unexpected character in stream: x", at(1, 4, 8), at(1, 4, 8)},
        {"[1,", false, "parse", "Unexpected end of token stream", at(0, 2, 2), at(0, 3, 3)},
        {"[", false, "parse", "Unexpected end of token stream", at(0, 0, 0), at(0, 1, 1)},
        {"{\"a\"", true, "parse", "Unexpected end of token stream", at(0, 1, 1), at(0, 4, 4)},
        {"{\"a\":}", true, "parse", "Unexpected token: }", at(0, 5, 5), at(0, 6, 6)},
        {"{\"a\":1 \"b\":2}", true, "parse", "Unexpected token: b", at(0, 7, 7), at(0, 10, 10)},
        {"[:]", false, "parse", "Unexpected token: :", at(0, 1, 1), at(0, 2, 2)},
        // Brackets, commas and colons taken straight from the text, with white space before them,
        // are located and reported as every other token.
        {"{ \"a\" : 1 , }", true, "parse", "Unexpected token: }", at(0, 12, 12), at(0, 13, 13)},
        {"[ 1 ,\n ", false, "parse", "Unexpected end of token stream", at(0, 4, 4), at(0, 5, 5)},
        {"{ \"a\" \n: ", true, "parse", "Unexpected end of token stream", at(1, 0, 7), at(1, 1, 8)},
        {"{ \"a\" , 1 }", true, "parse", "Unexpected token: ,", at(0, 6, 6), at(0, 7, 7)},
        {"[ 1 : 2 ]", false, "parse", "Unexpected token: :", at(0, 4, 4), at(0, 5, 5)},
        {"{ \"a\" : [ 1 ] ] }", true, "parse", "Unexpected token: ]", at(0, 14, 14), at(0, 15, 15)},
        {"[ [ ] , { } , [1] } ]", false, "parse", "Unexpected token: }", at(0, 18, 18), at(0, 19, 19)},
        {"{ } ]", true, "parse", "Expected End of token stream; found ]", at(0, 4, 4), at(0, 5, 5)},
        // Scanning comes first: the bad character at the end wins over the grammar error before it.
        {"]]]] @", false, "scan", "Unexpected character in stream: @", at(0, 5, 5), at(0, 5, 5)},
        // The duplicate is reported once its value is read, so an error inside the value comes first.
        {"{\"a\":1,\"a\":[1.2.3]}", true, "parse", "Unexpected character in NUMBER token: .", at(0, 12, 12),
         at(0, 17, 17)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        // The caller sets the document kind, not the text, so "{}" is an error when an array is
        // asked for.
        Outcome got = c.asObject ? readObject(c.text) : readArray(c.text);
        EXPECT_EQ(got.kind, c.kind);
        EXPECT_EQ(got.message, c.message);
        EXPECT_EQ(got.begin, c.begin);
        EXPECT_EQ(got.end, c.end);
    }
}

TEST(JsonReader, ReadsValuesOfEveryKindInOrder) {
    json::Object object;
    json::Reader::Read_i(object, std::string_view(R"({"s":"text","n":-2.5,"t":true,"f":false,"z":null,
        "o":{"inner":[]},"a":[1,"two",[3]]})"));
    // The expected names are not in alphabetical order, so a container that sorts its members
    // would fail.
    std::string names;
    for (const auto& member : object) names += member.name + " ";
    EXPECT_EQ(names, "s n t f z o a ");
    EXPECT_EQ(object["s"].CastTo<json::String>().Value(), "text");
    EXPECT_EQ(object["n"].CastTo<json::Number>().Value(), -2.5);
    EXPECT_TRUE(object["t"].CastTo<json::Boolean>().Value());
    EXPECT_FALSE(object["f"].CastTo<json::Boolean>().Value());
    EXPECT_TRUE(object["z"].Is<json::Null>());
    EXPECT_TRUE(object["o"]["inner"].CastTo<json::Array>().Empty());
    EXPECT_EQ(object["a"][2][0].CastTo<json::Number>().Value(), 3);
}

TEST(JsonReader, ConvertsNumbersLikeTheStreamExtraction) {
    struct Case {
        const char* text;
        // Incomplete numbers such as "-" and "1e" count as 0 instead of being refused, and values
        // too large for a double are held at DBL_MAX with their sign. The "-0" row cannot tell the
        // zeros apart, since -0.0 == 0.0.
        double value;
    } cases[] = {
        {"-5", -5},
        {"01", 1},
        {"1.5e3", 1500},
        {"-", 0},
        {"1e", 0},
        {"2e+", 0},
        {"-.5", -0.5},
        {"5.", 5},
        {"1E-2", 0.01},
        {"0", 0},
        {"-0", 0},
        {"1e400", DBL_MAX},
        {"-1e400", -DBL_MAX},
        {"1e-400", 0},
        {"4.9406564584124654e-324", 4.9406564584124654e-324},
        {"1.7976931348623157e308", DBL_MAX},
        {"123456789012345678901234567890", 1.2345678901234568e29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(arrayOf(std::string("[") + c.text + "]")[0].CastTo<json::Number>().Value(), c.value);
    }
}

TEST(JsonReader, NumbersAgreeWithTheStreamOnRandomTexts) {
    // Any run of the fifteen number characters that starts like a number: the reader must take as
    // many characters and give the same value as the classic-locale extraction of a double.
    const std::string alphabet = "0123456789.eE-+";
    // A fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 random(20261227);
    for (int i = 0; i < 20000; ++i) {
        // Starts with a digit or a minus, because the scanner refuses a leading plus or dot before
        // any number is formed.
        std::string text(1, "-0123456789"[random() % 11]);
        // Even rounds draw from the whole alphabet. Odd rounds draw from "01234", and the replace
        // below turns each 4 after the first character into e: "7142" becomes "71e2", which is
        // 7100.
        for (size_t n = random() % 10; n > 0; --n) text += alphabet[random() % (i % 2 ? 5 : alphabet.size())];
        if (i % 2)
            std::replace(text.begin() + 1, text.end(), '4', 'e');  // more exponents

        std::istringstream stream(text);
        // The extraction takes its decimal point and grouping from the stream's locale, so a
        // different global locale must not leak in.
        stream.imbue(std::locale::classic());
        std::ios_base::iostate state = std::ios_base::goodbit;
        double expected = 0;
        std::istreambuf_iterator<char> rest =
            std::use_facet<std::num_get<char>>(std::locale::classic())
                .get(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>(), stream, state,
                     expected);
        // The characters taken are the length less what is left: for "1.2.3" extraction stops at
        // the second dot, 2 remain, used is 3, and text[3] is the dot the error must name.
        size_t used = text.size() - std::distance(rest, std::istreambuf_iterator<char>());

        SCOPED_TRACE(text);
        Outcome got = readArray("[" + text + "]");
        if (used < text.size()) {
            EXPECT_EQ(got.message, std::string("Unexpected character in NUMBER token: ") + text[used]);
        } else {
            ASSERT_EQ(got.kind, "ok");
            // A failed extraction counts as 0, except on overflow, where the value stays at
            // DBL_MAX or -DBL_MAX although failbit is set.
            if (state & std::ios_base::failbit && std::abs(expected) != DBL_MAX)
                expected = 0;
            EXPECT_EQ(arrayOf("[" + text + "]")[0].CastTo<json::Number>().Value(), expected);
        }
    }
}

TEST(JsonReader, DecodesEscapes) {
    struct Case {
        std::string text;
        // Rows holding a NUL byte give their length, because a std::string built from a bare
        // literal stops at the first NUL. The last row decodes to 16 bytes; two brackets and two
        // quotes make the 20 of its input.
        std::string decoded;
    } cases[] = {
        {R"(["\/"])", "/"},
        {R"(["\\ \" \/ \b \f \n \r \t"])", "\\ \" / \b \f \n \r \t"},
        {R"(["\u00E9\u00e9"])", "\xC3\xA9\xC3\xA9"},
        {R"(["\u0041\u07FF\u0800\uFFFF"])", "A\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
        {R"(["\ud83d\ude00"])", "\xF0\x9F\x98\x80"},
        {R"(["\u0000"])", std::string("\0", 1)},
        // A surrogate outside a high-low pair becomes U+FFFD.
        {R"(["\ud83d"])", "\xEF\xBF\xBD"},
        {R"(["\ude00"])", "\xEF\xBF\xBD"},
        {R"(["\ud83dx"])", "\xEF\xBF\xBDx"},
        {R"(["\ud83d\u0041"])",
         "\xEF\xBF\xBD"
         "A"},
        {R"(["\ud83d\ud83d\ude00"])", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
        {R"(["\ude00\ud83d"])", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        // Bytes other than the quote and the backslash are taken as they are.
        {std::string("[\"tab\tline\nnul\0\x01\xff\xc3\"]", 20),
         std::string("tab\tline\nnul\0\x01\xff\xc3", 16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(stringIn(c.text), c.decoded);
    }
}

TEST(JsonReader, FindsTheQuoteAndEscapesWhereverTheyFall) {
    // String bytes are looked at in groups: the end, an escape and a missing quote must be found at
    // every position within a group, next to plain letters, UTF-8, bytes with the high bit or none
    // set, and near misses of '"' and '\\' (one bit off, or with the high bit added).
    const std::string fillers[] = {"a", "\xC3\xA9", std::string("\x80\xff\x01\x00", 4), "#]!^\xa2\xdc"};
    for (const std::string& filler : fillers) {
        for (size_t length = 0; length < 20; ++length) {
            std::string plain;
            while (plain.size() < length) plain += filler;
            // Cuts even inside a character: length 3 of the two-byte filler leaves C3 A9 C3, which
            // must come back unchanged.
            plain.resize(length);
            SCOPED_TRACE(testing::PrintToString(plain));
            EXPECT_EQ(stringIn("[\"" + plain + "\"]"), plain);
            EXPECT_EQ(stringIn("[\"" + plain + "\\\"" + plain + "\"]"), plain + "\"" + plain);
            // The closing quote comes directly after the escape, and the string that follows must
            // not run into this one.
            EXPECT_EQ(stringIn("[\"" + plain + "\\n\"," + "\"x\"]"), plain + "\n");

            const std::string open = "[\"" + plain;
            Outcome got = readArray(open);
            EXPECT_EQ(got.message, "Expected string: \"");
            // A missing quote is located at the end of the text: with length 0 the text is [" and
            // the offset is 2.
            EXPECT_EQ(got.begin.offset, static_cast<int>(open.size()));
        }
    }
}

TEST(JsonReader, ManyEscapedStringsKeepTheirOwnText) {
    // Decoded strings share one buffer; each must keep its own bytes.
    std::string text = "[";
    for (int i = 0; i < 200; ++i) text += (i ? ",\"" : "\"") + std::to_string(i) + "\\n\\u00e9\"";
    text += "]";
    json::Array array = arrayOf(text);
    ASSERT_EQ(array.Size(), 200u);
    // Compared only after the whole array is read, so a later string overwriting an earlier one
    // would show.
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(array[i].CastTo<json::String>().Value(), std::to_string(i) + "\n\xC3\xA9");
}

TEST(JsonReader, AScanErrorLeavesNothingAGrammarErrorKeepsWhatCameBefore) {
    json::Object object;
    EXPECT_EQ(read(R"({"a":1,"b":[2,3],"c":@})", object).kind, "scan");
    EXPECT_TRUE(object.Empty());
    // The missing value after "c" lies before the @, yet the @ is reported, because no member is
    // added until the whole text has been scanned.
    EXPECT_EQ(read(R"({"a":1,"b":[2,3],"c":} @)", object).kind, "scan");  // the later scan error wins
    EXPECT_TRUE(object.Empty());

    json::Array array;
    EXPECT_EQ(read(R"([1,"x",{"a":[]},"\q"])", array).kind, "scan");
    EXPECT_TRUE(array.Empty());

    // Here scanning succeeds, so building starts and fails at the last brace, with "a" and "b"
    // already added. The size check is a lower bound and leaves open whether "c" is present too.
    EXPECT_EQ(read(R"({"a":1,"b":[2,3],"c":})", object).kind, "parse");
    ASSERT_GE(object.Size(), 2u);
    EXPECT_EQ(object["b"][1].CastTo<json::Number>().Value(), 3);
}

TEST(JsonReader, RefusesNestingPastTheLimitWithoutCrashing) {
    const int limit = json::Reader::MAX_DEPTH;
    // Exactly MAX_DEPTH nested arrays must still be accepted.
    std::string deepest = std::string(limit, '[') + std::string(limit, ']');
    EXPECT_EQ(readArray(deepest).kind, "ok");

    struct Case {
        std::string text;
        int tooDeepAt;  // offset of the bracket past the limit
    } cases[] = {
        {std::string(limit + 1, '[') + std::string(limit + 1, ']'), limit},
        {std::string(100000, '['), limit},
        {[] {
             // Each five-character repeat opens an array and an object, two levels, so 512 levels
             // take 256 repeats and the next bracket is at 5 * 256 = 1280.
             std::string s;
             while (s.size() < 250000) s += "[{\"\":";
             return s;
         }(),
         5 * (limit / 2)},
    };
    for (const Case& c : cases) {
        Outcome got = readArray(c.text);
        EXPECT_EQ(got.kind, "parse");
        EXPECT_EQ(got.message, "Document nested deeper than 512 levels");
        EXPECT_EQ(got.begin.offset, c.tooDeepAt);
    }
}

TEST(JsonReader, LargeObjectsStillRefuseDuplicates) {
    std::string text = "{";
    for (int i = 0; i < 5000; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += "\"k1234\":0}";
    Outcome got = readObject(text);
    EXPECT_EQ(got.message, "Duplicate object member token: k1234");

    // rfind picks the k1234 added last, not the one from the loop; with it renamed the object has
    // 5000 + 1 members.
    text.replace(text.rfind("k1234"), 5, "fresh");
    json::Object object;
    ASSERT_EQ(read(text, object).kind, "ok");
    EXPECT_EQ(object.Size(), 5001u);
    EXPECT_EQ(object["k4999"].CastTo<json::Number>().Value(), 4999);
}

TEST(JsonReader, ReadsAStreamToItsEndWithoutFailing) {
    std::istringstream stream(" {\"a\" : [1, 2]}  ");
    json::Object object;
    json::Reader::Read_i(object, stream);
    EXPECT_EQ(object["a"][1].CastTo<json::Number>().Value(), 2);
    // Taking the text to its end sets eof, but fail must stay clear for callers who test the
    // stream afterwards.
    EXPECT_TRUE(stream.eof());
    EXPECT_FALSE(stream.fail());

    std::istringstream empty("");
    json::Array array;
    EXPECT_THROW(json::Reader::Read_i(array, empty), json::Reader::ParseException);

    std::istringstream broken("[1, @]");
    try {
        json::Reader::Read_i(array, broken);
        // Reached only if nothing was thrown; without it, a reader that accepted the text would
        // pass unnoticed.
        FAIL();
    } catch (const json::Exception& e) {  // both exception classes are json::Exception
        EXPECT_STREQ(e.what(), "Unexpected character in stream: @");
    }
}

TEST(JsonReader, ReadsALongStreamWhole) {
    // Longer than the first read, so the text grows while it is taken from the stream.
    std::string text = "[";
    // The numbers take 88890 digits; with quotes, commas and brackets the text is 148891
    // characters long.
    for (int i = 0; i < 20000; ++i) text += (i ? ",\"" : "\"") + std::to_string(i) + "\"";
    text += "]";
    std::istringstream stream(text);
    json::Array array;
    json::Reader::Read_i(array, stream);
    ASSERT_EQ(array.Size(), 20000u);
    EXPECT_EQ(array[19999].CastTo<json::String>().Value(), "19999");
}
