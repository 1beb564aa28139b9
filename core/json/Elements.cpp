/*
 * Implements a JSON value as a tagged union: kind_ says which union member is live, and every
 * access checks or switches on it. Numbers and booleans sit inside the element, while strings,
 * objects and arrays are pool blocks owned by exactly one element, so copying is deep and moving
 * hands over the pointer. Reading through a const element throws on a wrong kind, a missing name
 * or an index out of range. The same access through a mutable element converts the value or adds
 * what is missing.
 */
#include "core/json/Elements.h"

#include <cstring>
#include <iterator>
#include <new>
#include <string>
#include <type_traits>

namespace json {

namespace {

// Null carries no state, so every null element hands out this one.
Null g_null;

// Strings, objects and arrays live in blocks of the node pool: a tree has one per value.
template <typename T, typename... Args>
T* makePooled(Args&&... args) {
    void* block = NodePool::Allocate(sizeof(T));
    try {
        return new (block) T(std::forward<Args>(args)...);
    } catch (...) {
        // If the constructor throws, no element owns the block yet, so it must go back to the pool
        // here before the exception travels on.
        NodePool::Release(block, sizeof(T));
        throw;
    }
}

// Copies an element's value bits (given by the address of its union) to another element's.
void copyValueBits(Number* to, const Number* from) noexcept {
    std::memcpy(static_cast<void*>(to), from, sizeof(Number));
}

// The size given back has to equal the one makePooled asked for, so T must be the exact type the
// block was made with.
template <typename T>
void freePooled(T* value) noexcept {
    value->~T();
    NodePool::Release(value, sizeof(T));
}

}  // namespace

// Maps an element type to its tag at compile time. A type outside the six fails the static_assert
// instead of passing for Null.
template <typename ElementTypeT>
constexpr UnknownElement::Kind UnknownElement::KindOf() {
    if constexpr (std::is_same_v<ElementTypeT, Object>) {
        return Kind::Object;
    } else if constexpr (std::is_same_v<ElementTypeT, Array>) {
        return Kind::Array;
    } else if constexpr (std::is_same_v<ElementTypeT, Number>) {
        return Kind::Number;
    } else if constexpr (std::is_same_v<ElementTypeT, Boolean>) {
        return Kind::Boolean;
    } else if constexpr (std::is_same_v<ElementTypeT, String>) {
        return Kind::String;
    } else {
        static_assert(std::is_same_v<ElementTypeT, Null>);
        return Kind::Null;
    }
}

// The one place that turns the tag into a typed pointer; null means the element holds another
// kind. It is const yet returns a mutable pointer, hence the const_casts, so CastTo has to put the
// const back for its callers.
template <typename ElementTypeT>
ElementTypeT* UnknownElement::Get() const {
    if (kind_ != KindOf<ElementTypeT>())
        return nullptr;
    if constexpr (std::is_same_v<ElementTypeT, Object>) {
        return object_;
    } else if constexpr (std::is_same_v<ElementTypeT, Array>) {
        return array_;
    } else if constexpr (std::is_same_v<ElementTypeT, Number>) {
        return const_cast<Number*>(&number_);
    } else if constexpr (std::is_same_v<ElementTypeT, Boolean>) {
        return const_cast<Boolean*>(&boolean_);
    } else if constexpr (std::is_same_v<ElementTypeT, String>) {
        return string_;
    } else {
        return &g_null;
    }
}

// Frees the pooled value but leaves kind_ and the pointer as they were. The element must be ending
// its life or be overwritten right after, since a second call would free the same block again.
void UnknownElement::Release() noexcept {
    switch (kind_) {
        case Kind::String:
            freePooled(string_);
            break;
        case Kind::Object:
            freePooled(object_);
            break;
        case Kind::Array:
            freePooled(array_);
            break;
        default:
            break;
    }
}

// Every kind's value in the union is trivially copyable and no wider than the number, so the
// number's bytes carry any of them.
static_assert(std::is_trivially_copyable_v<Number> && std::is_trivially_copyable_v<Boolean> &&
              sizeof(Number) >= sizeof(void*) && sizeof(Number) >= sizeof(Boolean));

// Strings, objects and arrays get a block of their own, so changing the copy leaves the source
// alone. Should an allocation throw, the destructor of this unfinished element does not run, so
// the kind_ already set does no harm.
UnknownElement::UnknownElement(const UnknownElement& other) : kind_(other.kind_), number_() {
    switch (other.kind_) {
        case Kind::String:
            string_ = makePooled<String>(*other.string_);
            break;
        case Kind::Object:
            object_ = makePooled<Object>(*other.object_);
            break;
        case Kind::Array:
            array_ = makePooled<Array>(*other.array_);
            break;
        default:
            copyValueBits(&number_, &other.number_);
            break;
    }
}

UnknownElement::UnknownElement(UnknownElement&& other) noexcept : kind_(other.kind_), number_() {
    copyValueBits(&number_, &other.number_);  // takes the pooled value over, if any
    // From here on the source owns nothing. Without this both elements would point to the same
    // block and it would be freed twice.
    other.kind_ = Kind::Null;
}

UnknownElement::UnknownElement(const Object& object)
    : kind_(Kind::Object), object_(makePooled<Object>(object)) {}
UnknownElement::UnknownElement(Object&& object)
    : kind_(Kind::Object), object_(makePooled<Object>(std::move(object))) {}
UnknownElement::UnknownElement(const Array& array) : kind_(Kind::Array), array_(makePooled<Array>(array)) {}
UnknownElement::UnknownElement(Array&& array)
    : kind_(Kind::Array), array_(makePooled<Array>(std::move(array))) {}
UnknownElement::UnknownElement(const String& string)
    : kind_(Kind::String), string_(makePooled<String>(string)) {}
UnknownElement::UnknownElement(String&& string)
    : kind_(Kind::String), string_(makePooled<String>(std::move(string))) {}

// Does not release an earlier value, so call it only on an element that holds no string, object or
// array. The tag changes after the allocation, so a failed one leaves the element as it was.
Object& UnknownElement::InitObject() {
    object_ = makePooled<Object>();
    kind_ = Kind::Object;
    return *object_;
}

Array& UnknownElement::InitArray() {
    array_ = makePooled<Array>();
    kind_ = Kind::Array;
    return *array_;
}

void UnknownElement::InitString(std::string_view text) {
    string_ = makePooled<String>();
    // Set before the text is copied: if the assignment throws, the element already owns the string
    // and can release it. The copy goes by length, so zero bytes in the text are kept.
    kind_ = Kind::String;
    string_->Value().assign(text.data(), text.size());
}

UnknownElement& UnknownElement::operator=(const UnknownElement& other) {
    if (this != &other) {
        // The copy is made before the old value goes, so a failed copy leaves this element as it was,
        // and assigning an element its own descendant stays safe.
        *this = UnknownElement(other);
    }
    return *this;
}

UnknownElement& UnknownElement::operator=(UnknownElement&& other) noexcept {
    if (this != &other) {
        // The old value goes last: `other` may be one of its descendants.
        UnknownElement old(std::move(*this));
        // The move into `old` left this element Null, so building over it without a destructor
        // call loses no block. In a = std::move(a["x"]), `old` keeps the former object, and x
        // within it, alive until x has been taken over.
        new (this) UnknownElement(std::move(other));
    }
    return *this;
}

template <typename ElementTypeT>
const ElementTypeT& UnknownElement::CastTo() const {
    const ElementTypeT* element = Get<ElementTypeT>();
    if (!element)
        throw Exception("Bad cast");
    return *element;
}

// Returns the present value when the kind already fits. Otherwise the value is discarded, not
// translated: converting the number 5 to String gives a default string, not "5". References into
// the old value are then dead.
template <typename ElementTypeT>
ElementTypeT& UnknownElement::ConvertTo() {
    if (ElementTypeT* element = Get<ElementTypeT>())
        return *element;
    // Replace the value with the kind's default; the old value is deleted only once the new one exists.
    *this = UnknownElement(ElementTypeT());
    return *Get<ElementTypeT>();
}

template <typename ElementTypeT>
bool UnknownElement::Is() const {
    return kind_ == KindOf<ElementTypeT>();
}

// The template bodies are visible only in this file, so every element type must be instantiated
// here for other files to link. A new kind needs a line below as well as branches in KindOf and
// Get.
#define JSON_ELEMENT_ACCESS(Kind)                              \
    template const Kind& UnknownElement::CastTo<Kind>() const; \
    template Kind& UnknownElement::ConvertTo<Kind>();          \
    template bool UnknownElement::Is<Kind>() const;
JSON_ELEMENT_ACCESS(Object)
JSON_ELEMENT_ACCESS(Array)
JSON_ELEMENT_ACCESS(Number)
JSON_ELEMENT_ACCESS(Boolean)
JSON_ELEMENT_ACCESS(String)
JSON_ELEMENT_ACCESS(Null)
#undef JSON_ELEMENT_ACCESS

const UnknownElement& UnknownElement::operator[](std::string_view name) const {
    return CastTo<Object>()[name];
}

// Even a lookup can change the element: on one holding the number 5, ["a"] throws the 5 away,
// makes it an object and adds the member "a". Use a const element to read without side effects.
UnknownElement& UnknownElement::operator[](std::string_view name) {
    return ConvertTo<Object>()[name];
}

const UnknownElement& UnknownElement::operator[](size_t index) const {
    return CastTo<Array>()[index];
}

UnknownElement& UnknownElement::operator[](size_t index) {
    return ConvertTo<Array>()[index];
}

// Makes exactly one Visit call and does not descend, so walking nested values is up to the
// visitor. The casts are needed because a const element still holds pointers to non-const values.
void UnknownElement::Accept(ConstVisitor& visitor) const {
    switch (kind_) {
        case Kind::Object:
            visitor.Visit(static_cast<const Object&>(*object_));
            break;
        case Kind::Array:
            visitor.Visit(static_cast<const Array&>(*array_));
            break;
        case Kind::Number:
            visitor.Visit(number_);
            break;
        case Kind::Boolean:
            visitor.Visit(boolean_);
            break;
        case Kind::String:
            visitor.Visit(static_cast<const String&>(*string_));
            break;
        case Kind::Null:
            visitor.Visit(static_cast<const Null&>(g_null));
            break;
    }
}

// The visitor may edit the value in place, but kind_ stays the same. For Null it receives the
// object shared by all null elements.
void UnknownElement::Accept(Visitor& visitor) {
    switch (kind_) {
        case Kind::Object:
            visitor.Visit(*object_);
            break;
        case Kind::Array:
            visitor.Visit(*array_);
            break;
        case Kind::Number:
            visitor.Visit(number_);
            break;
        case Kind::Boolean:
            visitor.Visit(boolean_);
            break;
        case Kind::String:
            visitor.Visit(*string_);
            break;
        case Kind::Null:
            visitor.Visit(g_null);
            break;
    }
}

// Values of different kinds are never equal, so the number 0 does not equal false. Objects and
// arrays are compared by their own operators.
bool UnknownElement::operator==(const UnknownElement& other) const {
    if (kind_ != other.kind_)
        return false;
    switch (kind_) {
        case Kind::Object:
            return *object_ == *other.object_;
        case Kind::Array:
            return *array_ == *other.array_;
        case Kind::Number:
            return number_ == other.number_;
        case Kind::Boolean:
            return boolean_ == other.boolean_;
        case Kind::String:
            return *string_ == *other.string_;
        case Kind::Null:
            return true;
    }
    return false;
}

namespace {

// Names mostly differ in length or first byte, which settles it without a memcmp call.
bool sameName(const std::string& name, std::string_view other) {
    // The empty test has to precede the look at the first byte, because an empty view has none.
    // "id" and "it" agree in length and first byte, so only memcmp tells them apart.
    return name.size() == other.size() &&
           (other.empty() ||
            (name[0] == other[0] && std::memcmp(name.data(), other.data(), other.size()) == 0));
}

}  // namespace

// A linear scan, so each lookup by name costs time in proportion to the number of members. The end
// iterator means the name is absent.
Object::iterator Object::Find(std::string_view name) {
    iterator it = members_.begin();
    for (; it != members_.end(); ++it) {
        if (sameName(it->name, name))
            break;
    }
    return it;
}

Object::const_iterator Object::Find(std::string_view name) const {
    const_iterator it = members_.begin();
    for (; it != members_.end(); ++it) {
        if (sameName(it->name, name))
            break;
    }
    return it;
}

Object::iterator Object::Insert(const Member& member) {
    return Insert(member, end());
}

Object::iterator Object::Insert(const Member& member, iterator where) {
    // Checked before anything is inserted, so a duplicate name throws with the object unchanged.
    // This check is what keeps names unique.
    if (Find(member.name) != end())
        throw Exception("Object member already exists: " + member.name);
    return members_.insert(where, member);
}

Object::iterator Object::Insert(Member&& member) {
    // The check comes before the move, so a caller whose member is refused still has it intact.
    if (Find(member.name) != end())
        throw Exception("Object member already exists: " + member.name);
    members_.push_back(std::move(member));
    return std::prev(members_.end());
}

// A missing name is appended with its own copy of the text, so the view need not outlive the call.
// Find has just ruled out a duplicate, so Insert's check is not repeated.
UnknownElement& Object::operator[](std::string_view name) {
    iterator it = Find(name);
    if (it == end())
        return members_.emplace_back(std::string(name)).element;
    return it->element;
}

const UnknownElement& Object::operator[](std::string_view name) const {
    const_iterator it = Find(name);
    if (it == end())
        throw Exception("Object member not found: " + std::string(name));
    return it->element;
}

// Writing past the end grows the array: index 4 on an array of one element resizes it to five,
// with default elements at 1 to 4.
UnknownElement& Array::operator[](size_t index) {
    if (index >= elements_.size())
        elements_.resize(index + 1);
    return elements_[index];
}

// A const array cannot grow, so an index equal to the size already throws.
const UnknownElement& Array::operator[](size_t index) const {
    if (index >= elements_.size())
        throw Exception("Array index out of range: " + std::to_string(index));
    return elements_[index];
}

}  // namespace json
