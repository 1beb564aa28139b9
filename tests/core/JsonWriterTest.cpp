/*
 * Checks the text json::Writer produces, byte for byte, and that json::Reader turns it back into
 * an equal document. Documents are built mostly through writable indexing, then written with
 * ToString or to a stream, and both ways must give the same text. The last test compares the tree
 * read back as well as its second writing.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <locale>
#include <sstream>
#include <string>

#include "core/json/Json.h"

namespace {

json::Object objectOf(const std::string& text) {
    json::Object object;
    json::Reader::Read_i(object, std::string_view(text));
    return object;
}

}  // namespace

TEST(JsonWriter, WritesTheExactLayout) {
    json::Object nested;
    nested["a"][0] = json::Number(1);
    nested["a"][1] = json::Number(2);
    nested["b"] = json::Object();
    json::Object one;
    one["n"] = json::Number(3);
    json::Array arrays;
    arrays[0][0] = json::Number(1);
    arrays[1] = json::Array();
    arrays[2]["k"] = json::Boolean(false);
    arrays[3] = json::Null();

    struct Case {
        json::UnknownElement document;
        // One tab per level, " : " after a name and a line for each item; an empty container stays
        // on one line, even inside another.
        std::string text;
    } cases[] = {
        {json::Object(), "{}"},
        {json::Array(), "[]"},
        {one, "{\n\t\"n\" : 3\n}"},
        {nested, "{\n\t\"a\" : [\n\t\t1,\n\t\t2\n\t],\n\t\"b\" : {}\n}"},
        {arrays, "[\n\t[\n\t\t1\n\t],\n\t[],\n\t{\n\t\t\"k\" : false\n\t},\n\tnull\n]"},
    };
    for (const Case& c : cases) {
        std::ostringstream stream;
        json::Writer::Write(c.document, stream);
        EXPECT_EQ(stream.str(), c.text);
        EXPECT_EQ(json::Writer::ToString(c.document), c.text);
    }
}

TEST(JsonWriter, EscapesOnlyTheShortEscapes) {
    struct Case {
        // Besides the quote and the backslash, only the five control characters with a letter
        // escape change. Other control bytes, NUL and invalid UTF-8 are written raw, and the
        // reader takes them raw too.
        std::string value, written;
    } cases[] = {
        {"\t\"/", "\"\\t\\\"/\""},
        {"\\\b\f\n\r", "\"\\\\\\b\\f\\n\\r\""},
        {std::string("\x01\x1f\0\x7f", 4), std::string("\"\x01\x1f\0\x7f\"", 6)},
        {"\xC3\xA9\xF0\x9F\x98\x80\xff", "\"\xC3\xA9\xF0\x9F\x98\x80\xff\""},
        {"", "\"\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(json::Writer::ToString(json::String(c.value)), c.written);
        json::Array array;
        array[0] = json::String(c.value);
        EXPECT_EQ(json::Writer::ToString(array), "[\n\t" + c.written + "\n]");
    }
    json::Object named;
    named["a\"b"] = json::Null();
    EXPECT_EQ(json::Writer::ToString(named), "{\n\t\"a\\\"b\" : null\n}");
}

TEST(JsonWriter, WritesNumbersWithTwentySignificantDigits) {
    struct Case {
        double value;
        // Trailing zeros are dropped, so 12 stays short. The exponent form starts once the
        // exponent reaches the precision: 1e21 has 21, not below 20, while 123456789012345678 has
        // 17 and is written in full as its nearest double.
        const char* written;
    } cases[] = {
        {12, "12"},
        {12.5, "12.5"},
        {0.1, "0.10000000000000000555"},
        {1e21, "1e+21"},
        {-0.0, "-0"},
        {1e-7, "9.9999999999999995475e-08"},
        {123456789012345678.0, "123456789012345680"},
        {DBL_MAX, "1.7976931348623157081e+308"},
        {4.9406564584124654e-324, "4.9406564584124654418e-324"},
    };
    for (const Case& c : cases) EXPECT_EQ(json::Writer::ToString(json::Number(c.value)), c.written);
}

TEST(JsonWriter, IgnoresTheStreamsFormatAndLeavesPrecisionTwenty) {
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    std::ostringstream stream;
    // The locale owns the facet and deletes it, so new needs no matching delete.
    stream.imbue(std::locale(std::locale::classic(), new Comma));
    // If this flag were obeyed, precision 20 would give 12.50000000000000000000.
    stream << std::fixed;
    json::Array array;
    array[0] = json::Number(12.5);
    json::Writer::Write(array, stream);
    EXPECT_EQ(stream.str(), "[\n\t12.5\n]");
    EXPECT_EQ(stream.precision(), 20);
}

TEST(JsonWriter, WriteThenReadGivesAnEqualDocument) {
    json::Object edges;
    const double numbers[] = {0,       -0.0,
                              1,       -1,
                              0.1,     1.0 / 3,
                              DBL_MAX, -DBL_MAX,
                              DBL_MIN, 4.9406564584124654e-324,
                              1e21,    9007199254740993.0,
                              123.456, 1e-300};
    // The first pass turns the null into an array; later ones find that kind already there and
    // append.
    for (double n : numbers) edges["numbers"].ConvertTo<json::Array>().Insert(json::Number(n));
    edges["nul inside"] = json::String(std::string("a\0b\0", 4));
    edges[std::string("key\0with nul", 12)] = json::String("v");
    edges["escapes \" \\ / \b \f \n \r \t \x01"] = json::String("\" \\ / \b \f \n \r \t \x7f");
    edges["non-ascii"] = json::String("Grüße, 日本, 😀, \xff\xfe");
    edges["empty"]["object"] = json::Object();
    edges["empty"]["array"] = json::Array();
    edges["empty"]["string"] = json::String("");
    edges["flags"][0] = json::Boolean(true);
    edges["flags"][1] = json::Boolean(false);
    edges["flags"][2] = json::Null();

    json::UnknownElement deep = json::Array();
    // At the start of each pass deep has i levels. A pass adds an object and, when i is divisible
    // by 3, also an array, which the extra ++i counts: 3 becomes 5. The last pass starts at 510
    // and ends at 512 levels, exactly the reader's limit.
    for (int i = 1; i < json::Reader::MAX_DEPTH; ++i) {
        json::UnknownElement outer;
        // Moving avoids a deep copy of the growing tree on each pass.
        outer[i % 2 ? std::string("k") : std::string()] = std::move(deep);
        if (i % 3 == 0) {
            json::UnknownElement wrapped;
            wrapped[0] = std::move(outer);
            outer = std::move(wrapped);
            ++i;
        }
        deep = std::move(outer);
    }

    const json::UnknownElement documents[] = {
        edges,
        objectOf(
            R"({"status":"success","players":[{"id":"1","accounts":[{"type":"Spending","balance":"12.50"}]}]})"),
        deep,
    };
    for (const json::UnknownElement& document : documents) {
        std::string text = json::Writer::ToString(document);
        json::UnknownElement back;
        // Read_i fills an object or an array, so back must first be converted to the kind of the
        // original.
        if (document.Is<json::Object>()) {
            json::Reader::Read_i(back.ConvertTo<json::Object>(), std::string_view(text));
        } else {
            json::Reader::Read_i(back.ConvertTo<json::Array>(), std::string_view(text));
        }
        EXPECT_TRUE(back == document);
        // Catches what equality cannot: -0.0 equals 0, but they are written as -0 and 0.
        EXPECT_EQ(json::Writer::ToString(back), text);
    }
}
