#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <list>
#include <string>
#include <string_view>
#include <utility>

#include "core/json/Exception.h"
#include "core/json/NodePool.h"
#include "core/json/Visitor.h"

namespace json {

// One scalar value (number, string or boolean). It converts to a reference to its value, so a
// json::String can be used where a std::string is read or assigned.
template <typename ValueTypeT>
class TrivialType_T {
  public:
    TrivialType_T() : value_() {}
    TrivialType_T(const ValueTypeT& value) : value_(value) {}
    TrivialType_T(ValueTypeT&& value) : value_(std::move(value)) {}

    operator ValueTypeT&() { return value_; }
    operator const ValueTypeT&() const { return value_; }

    ValueTypeT& Value() { return value_; }
    const ValueTypeT& Value() const { return value_; }

    bool operator==(const TrivialType_T& other) const { return value_ == other.value_; }

  private:
    ValueTypeT value_;
};

// The null value: it holds nothing, and every null equals every other.
class Null {
  public:
    bool operator==(const Null&) const { return true; }
};

// One value of any of the six kinds. Copies are deep; a default-built element is null.
//
// Numbers, booleans and null are held inside the element; strings, objects and arrays in a block of
// the node pool that the element owns.
class UnknownElement {
  public:
    UnknownElement() noexcept : kind_(Kind::Null), number_() {}
    UnknownElement(const UnknownElement& other);
    UnknownElement(UnknownElement&& other) noexcept;  // leaves `other` null
    UnknownElement(const Object& object);
    UnknownElement(Object&& object);
    UnknownElement(const Array& array);
    UnknownElement(Array&& array);
    UnknownElement(const Number& number) noexcept : kind_(Kind::Number), number_(number) {}
    UnknownElement(const Boolean& boolean) noexcept : kind_(Kind::Boolean), boolean_(boolean) {}
    UnknownElement(const String& string);
    UnknownElement(String&& string);
    UnknownElement(const Null&) noexcept : kind_(Kind::Null), number_() {}
    ~UnknownElement() {
        if (kind_ >= Kind::String)  // numbers, booleans and null own nothing
            Release();
    }

    UnknownElement& operator=(const UnknownElement& other);
    UnknownElement& operator=(UnknownElement&& other) noexcept;

    // Read-only access: the value when the element holds that kind, else json::Exception "Bad cast".
    // Offered for all six kinds.
    template <typename ElementTypeT>
    const ElementTypeT& CastTo() const;

    // Writable access: the value of that kind; any other value is first replaced by the kind's default.
    template <typename ElementTypeT>
    ElementTypeT& ConvertTo();

    // Whether the element holds that kind.
    template <typename ElementTypeT>
    bool Is() const;

    operator const Object&() const { return CastTo<Object>(); }
    operator const Array&() const { return CastTo<Array>(); }
    operator const Number&() const { return CastTo<Number>(); }
    operator const Boolean&() const { return CastTo<Boolean>(); }
    operator const String&() const { return CastTo<String>(); }
    operator const Null&() const { return CastTo<Null>(); }

    operator Object&() { return ConvertTo<Object>(); }
    operator Array&() { return ConvertTo<Array>(); }
    operator Number&() { return ConvertTo<Number>(); }
    operator Boolean&() { return ConvertTo<Boolean>(); }
    operator String&() { return ConvertTo<String>(); }
    operator Null&() { return ConvertTo<Null>(); }

    // By member name: the read-only form throws when this is no object or the member is absent;
    // the writable form makes this an object and adds the member (null) when it is absent.
    const UnknownElement& operator[](std::string_view name) const;
    UnknownElement& operator[](std::string_view name);

    // By index: the read-only form throws when this is no array or the index is out of range;
    // the writable form makes this an array and grows it to index + 1 elements when needed.
    const UnknownElement& operator[](size_t index) const;
    UnknownElement& operator[](size_t index);

    void Accept(ConstVisitor& visitor) const;
    void Accept(Visitor& visitor);

    bool operator==(const UnknownElement& other) const;

  private:
    friend class Reader;

    // The kinds that own a pooled value come last.
    enum class Kind : uint8_t { Null, Number, Boolean, String, Object, Array };

    // For the reader, which builds each value in an element that is still null.
    Object& InitObject();
    Array& InitArray();
    void InitString(std::string_view text);
    void InitNumber(double value) noexcept {
        kind_ = Kind::Number;
        number_ = Number(value);
    }
    void InitBoolean(bool value) noexcept {
        kind_ = Kind::Boolean;
        boolean_ = Boolean(value);
    }

    template <typename ElementTypeT>
    static constexpr Kind KindOf();
    template <typename ElementTypeT>
    ElementTypeT* Get() const;

    // Frees what the element owns; it must be given a value again before it is used.
    void Release() noexcept;

    Kind kind_;
    union {
        Number number_;
        Boolean boolean_;
        String* string_;
        Object* object_;
        Array* array_;
    };
};

// An ordered list of uniquely named members. Lookup is a linear scan in member order. Inserting
// keeps references to the members already there valid.
class Object {
  public:
    struct Member {
        Member() = default;
        Member(std::string name, UnknownElement element = UnknownElement())
            : name(std::move(name)), element(std::move(element)) {}

        bool operator==(const Member& other) const { return name == other.name && element == other.element; }

        std::string name;
        UnknownElement element;
    };

    using Members = std::list<Member, NodeAllocator<Member>>;
    using iterator = Members::iterator;
    using const_iterator = Members::const_iterator;

    bool Empty() const { return members_.empty(); }
    size_t Size() const { return members_.size(); }

    iterator begin() { return members_.begin(); }
    iterator end() { return members_.end(); }
    const_iterator begin() const { return members_.begin(); }
    const_iterator end() const { return members_.end(); }

    // The first member of that name (byte for byte), or end().
    iterator Find(std::string_view name);
    const_iterator Find(std::string_view name) const;

    // Inserts a copy of the member before `where` (appends by default) and returns its position.
    // Throws "Object member already exists: <name>" and leaves the object unchanged when the name is taken.
    iterator Insert(const Member& member);
    iterator Insert(const Member& member, iterator where);
    iterator Insert(Member&& member);

    iterator Erase(iterator where) { return members_.erase(where); }
    void Clear() { members_.clear(); }

    // Writable: the member's element, appended as null when absent. Read-only: throws
    // "Object member not found: <name>" when absent.
    UnknownElement& operator[](std::string_view name);
    const UnknownElement& operator[](std::string_view name) const;

    bool operator==(const Object& other) const { return members_ == other.members_; }

    // Appends without the duplicate check; for builders (the reader) that have made it themselves.
    Member& AppendUnchecked(std::string_view name) {
        Member& member = members_.emplace_back();
        member.name.assign(name.data(), name.size());
        return member;
    }

  private:
    Members members_;
};

// An ordered sequence of elements; appending never moves the elements already there.
class Array {
  public:
    using Elements = std::deque<UnknownElement, NodeAllocator<UnknownElement>>;
    using iterator = Elements::iterator;
    using const_iterator = Elements::const_iterator;

    bool Empty() const { return elements_.empty(); }
    size_t Size() const { return elements_.size(); }

    iterator begin() { return elements_.begin(); }
    iterator end() { return elements_.end(); }
    const_iterator begin() const { return elements_.begin(); }
    const_iterator end() const { return elements_.end(); }

    // Appends (or inserts before `where`) and returns the new element's position.
    iterator Insert(const UnknownElement& element) { return Insert(UnknownElement(element)); }
    iterator Insert(UnknownElement&& element) {
        elements_.push_back(std::move(element));
        return elements_.end() - 1;
    }
    iterator Insert(const UnknownElement& element, iterator where) {
        return elements_.insert(where, element);
    }

    iterator Erase(iterator where) { return elements_.erase(where); }
    void Resize(size_t size) { elements_.resize(size); }
    void Clear() { elements_.clear(); }

    // Writable: grows the array to index + 1 elements (new ones null) when needed.
    UnknownElement& operator[](size_t index);
    // Read-only: throws "Array index out of range: <index>" past the end.
    const UnknownElement& operator[](size_t index) const;

    bool operator==(const Array& other) const { return elements_ == other.elements_; }

  private:
    Elements elements_;
};

}  // namespace json
