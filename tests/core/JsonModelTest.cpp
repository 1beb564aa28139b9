/*
 * Exercises the json value types without parsing any text: conversion, casting, lookup, equality,
 * copying, moving and visiting. Writable access through operator[] or ConvertTo creates what is
 * missing, while const access throws a json::Exception, and several tests pin down both sides of
 * that split. messageOf turns the exception into its text, so a refusal is checked by its exact
 * wording and the value can be inspected afterwards. Each test builds its own documents and shares
 * no state with the others.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/json/Json.h"

namespace {

// The marker returned when nothing is thrown equals no expected message, so a call that wrongly
// succeeds fails the comparison. An exception of another type passes through and fails the test.
template <typename F>
std::string messageOf(F&& f) {
    try {
        f();
    } catch (const json::Exception& e) {
        return e.what();
    }
    return "(no exception)";
}

}  // namespace

TEST(JsonModel, DefaultElementIsNullAndConvertsOnWritableAccessOnly) {
    json::UnknownElement element;
    EXPECT_TRUE(element.Is<json::Null>());
    EXPECT_EQ(messageOf([&] { std::as_const(element).CastTo<json::Object>(); }), "Bad cast");
    EXPECT_TRUE(element.Is<json::Null>());  // a failed cast changes nothing

    json::Object& object = element.ConvertTo<json::Object>();
    EXPECT_TRUE(object.Empty());
    EXPECT_TRUE(element.Is<json::Object>());
}

TEST(JsonModel, ConvertToAnotherKindReplacesTheValueWithTheDefault) {
    json::UnknownElement element = json::Number(5);
    // The old value is not kept for later: 5 becomes "", and going back to a number gives 0.
    EXPECT_EQ(element.ConvertTo<json::String>().Value(), "");
    EXPECT_FALSE(element.Is<json::Number>());
    EXPECT_EQ(element.ConvertTo<json::Number>().Value(), 0);

    json::UnknownElement text = json::String("abc");
    EXPECT_EQ(text.ConvertTo<json::String>().Value(), "abc");  // same kind: unchanged
    EXPECT_FALSE(text.ConvertTo<json::Boolean>().Value());
}

TEST(JsonModel, CastToRefusesEveryOtherKind) {
    // The position is the key for the checks below. For i = 2, the number, CastTo<json::Number>
    // yields "(no exception)", so the comparison is false, and so is i != 2.
    const json::UnknownElement kinds[] = {json::Object(),    json::Array(),       json::Number(1),
                                          json::String("s"), json::Boolean(true), json::Null()};
    for (size_t i = 0; i < std::size(kinds); ++i) {
        SCOPED_TRACE(i);
        const json::UnknownElement& e = kinds[i];
        EXPECT_EQ(e.Is<json::Object>(), i == 0);
        EXPECT_EQ(messageOf([&] { e.CastTo<json::Object>(); }) == "Bad cast", i != 0);
        EXPECT_EQ(messageOf([&] { e.CastTo<json::Array>(); }) == "Bad cast", i != 1);
        EXPECT_EQ(messageOf([&] { e.CastTo<json::Number>(); }) == "Bad cast", i != 2);
        EXPECT_EQ(messageOf([&] { e.CastTo<json::String>(); }) == "Bad cast", i != 3);
        EXPECT_EQ(messageOf([&] { e.CastTo<json::Boolean>(); }) == "Bad cast", i != 4);
        EXPECT_EQ(messageOf([&] { e.CastTo<json::Null>(); }) == "Bad cast", i != 5);
    }
}

TEST(JsonModel, WritableLookupAddsTheMemberReadOnlyLookupThrows) {
    json::Object object;
    object["id"] = json::String("7");
    // Reading through the writable operator[] is enough to add a null member, which then counts in
    // Size() and appears in the written text.
    EXPECT_TRUE(object["absent"].Is<json::Null>());
    EXPECT_EQ(object.Size(), 2u);
    EXPECT_EQ(json::Writer::ToString(object), "{\n\t\"id\" : \"7\",\n\t\"absent\" : null\n}");

    const json::Object& readOnly = object;
    EXPECT_EQ(messageOf([&] { readOnly["missing"]; }), "Object member not found: missing");
    EXPECT_EQ(object.Size(), 2u);

    const json::UnknownElement element = object;
    EXPECT_EQ(element["id"].CastTo<json::String>().Value(), "7");
    EXPECT_EQ(messageOf([&] { element["nope"]; }), "Object member not found: nope");
    // An index asks for an array, so an object is refused for its kind, not for the range.
    EXPECT_EQ(messageOf([&] { element[0]; }), "Bad cast");
}

TEST(JsonModel, InsertRefusesADuplicateNameAndLeavesTheObjectAlone) {
    json::Object object;
    object.Insert({"id", json::Number(1)});
    EXPECT_EQ(messageOf([&] { object.Insert({"id", json::Number(2)}); }), "Object member already exists: id");
    ASSERT_EQ(object.Size(), 1u);
    EXPECT_EQ(object["id"].CastTo<json::Number>().Value(), 1);

    // Inserting before a position keeps the order asked for.
    object.Insert(json::Object::Member("first"), object.begin());
    EXPECT_EQ(object.begin()->name, "first");
    EXPECT_TRUE(object.begin()->element.Is<json::Null>());
    EXPECT_EQ(object.Find("id")->name, "id");
    EXPECT_EQ(object.Find("ID"), object.end());  // names are case-sensitive
}

TEST(JsonModel, EqualityFollowsKindValueAndOrder) {
    json::Object ab, ba;
    ab["a"] = json::Number(1);
    ab["b"] = json::Number(2);
    ba["b"] = json::Number(2);
    ba["a"] = json::Number(1);
    struct Case {
        const char* what;
        // The explicit length 3 in the NUL row keeps the byte after the NUL, where the strings
        // differ; a comparison stopping at the NUL would call them equal. The tolerance row relies
        // on 0.1 + 0.2 being 0.30000000000000004 as a double, just above 0.3.
        json::UnknownElement left, right;
        bool equal;
    } cases[] = {
        {"same members in another order", ab, ba, false},
        {"same object", ab, json::Object(ab), true},
        {"1 and 1.0", json::Number(1), json::Number(1.0), true},
        {"no tolerance", json::Number(0.1 + 0.2), json::Number(0.3), false},
        {"string 1 and number 1", json::String("1"), json::Number(1), false},
        {"strings differ in case", json::String("a"), json::String("A"), false},
        {"strings with NUL", json::String(std::string("a\0b", 3)), json::String(std::string("a\0c", 3)),
         false},
        {"null and null", json::Null(), json::UnknownElement(), true},
        {"null and false", json::Null(), json::Boolean(false), false},
        {"booleans", json::Boolean(true), json::Boolean(true), true},
        {"empty array and empty object", json::Array(), json::Object(), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.left == c.right, c.equal) << c.what;
        EXPECT_EQ(c.right == c.left, c.equal) << c.what;
    }
}

TEST(JsonModel, ArrayWritableIndexGrowsReadOnlyIndexThrows) {
    json::Array array;
    array[3] = json::Number(9);
    ASSERT_EQ(array.Size(), 4u);
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(array[i].Is<json::Null>());

    const json::Array& readOnly = array;
    EXPECT_EQ(readOnly[3].CastTo<json::Number>().Value(), 9);
    // Index 4 equals the size, the first one out of range, so an off-by-one in the bounds check
    // would show here.
    EXPECT_EQ(messageOf([&] { readOnly[4]; }), "Array index out of range: 4");
}

TEST(JsonModel, CopiesAreDeepAndAppendKeepsReferences) {
    json::Object original;
    // The chain builds its own containers: the name adds a null "list", and index 0 turns that
    // null into an array.
    original["list"][0] = json::String("x");
    json::Object copy = original;
    copy["list"][0] = json::String("changed");
    // Grows only the copy; a shared array would give the original size 2.
    copy["list"][1] = json::Null();
    EXPECT_EQ(original["list"].CastTo<json::Array>().Size(), 1u);
    EXPECT_EQ(original["list"][0].CastTo<json::String>().Value(), "x");

    // References taken before appending stay valid.
    json::Object object;
    json::UnknownElement& first = object["first"];
    // If members sat in one growing block, these additions would move them and leave first
    // dangling. The assignment below writes through the old reference, and the result is read back
    // by name.
    for (int i = 0; i < 1000; ++i) object["m" + std::to_string(i)] = json::Number(i);
    first = object["m999"];
    EXPECT_EQ(object["first"].CastTo<json::Number>().Value(), 999);
}

TEST(JsonModel, AssignmentToSelfAndFromADescendantIsSafe) {
    json::UnknownElement element;
    element["a"]["b"] = json::String("deep");
    element = element;
    EXPECT_EQ(element["a"]["b"].CastTo<json::String>().Value(), "deep");

    element = element["a"];  // the new value is in place before the old one is deleted
    EXPECT_EQ(element["b"].CastTo<json::String>().Value(), "deep");

    json::UnknownElement moved = std::move(element);
    EXPECT_TRUE(element.Is<json::Null>());
    EXPECT_TRUE(moved.Is<json::Object>());
}

TEST(JsonModel, VisitorsSeeExactlyTheKindHeld) {
    // Each override appends one word, so the final string shows that Accept picked the overload
    // for the kind held and called it once per element.
    struct Recorder : json::ConstVisitor {
        std::string seen;
        void Visit(const json::Array&) override { seen += "array "; }
        void Visit(const json::Object&) override { seen += "object "; }
        void Visit(const json::Number&) override { seen += "number "; }
        void Visit(const json::String&) override { seen += "string "; }
        void Visit(const json::Boolean&) override { seen += "boolean "; }
        void Visit(const json::Null&) override { seen += "null "; }
    } recorder;
    const json::UnknownElement kinds[] = {json::Array(),     json::Object(),      json::Number(1),
                                          json::String("s"), json::Boolean(true), json::Null()};
    for (const auto& e : kinds) e.Accept(recorder);
    EXPECT_EQ(recorder.seen, "array object number string boolean null ");
}
