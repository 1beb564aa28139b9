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
        NodePool::Release(block, sizeof(T));
        throw;
    }
}

// Copies an element's value bits (given by the address of its union) to another element's.
void copyValueBits(Number* to, const Number* from) noexcept {
    std::memcpy(static_cast<void*>(to), from, sizeof(Number));
}

template <typename T>
void freePooled(T* value) noexcept {
    value->~T();
    NodePool::Release(value, sizeof(T));
}

}  // namespace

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

template <typename ElementTypeT>
ElementTypeT* UnknownElement::Get() const {
    if (m_kind != KindOf<ElementTypeT>())
        return nullptr;
    if constexpr (std::is_same_v<ElementTypeT, Object>) {
        return m_object;
    } else if constexpr (std::is_same_v<ElementTypeT, Array>) {
        return m_array;
    } else if constexpr (std::is_same_v<ElementTypeT, Number>) {
        return const_cast<Number*>(&m_number);
    } else if constexpr (std::is_same_v<ElementTypeT, Boolean>) {
        return const_cast<Boolean*>(&m_boolean);
    } else if constexpr (std::is_same_v<ElementTypeT, String>) {
        return m_string;
    } else {
        return &g_null;
    }
}

void UnknownElement::Release() noexcept {
    switch (m_kind) {
        case Kind::String:
            freePooled(m_string);
            break;
        case Kind::Object:
            freePooled(m_object);
            break;
        case Kind::Array:
            freePooled(m_array);
            break;
        default:
            break;
    }
}

// Every kind's value in the union is trivially copyable and no wider than the number, so the
// number's bytes carry any of them.
static_assert(std::is_trivially_copyable_v<Number> && std::is_trivially_copyable_v<Boolean> &&
              sizeof(Number) >= sizeof(void*) && sizeof(Number) >= sizeof(Boolean));

UnknownElement::UnknownElement(const UnknownElement& other) : m_kind(other.m_kind), m_number() {
    switch (other.m_kind) {
        case Kind::String:
            m_string = makePooled<String>(*other.m_string);
            break;
        case Kind::Object:
            m_object = makePooled<Object>(*other.m_object);
            break;
        case Kind::Array:
            m_array = makePooled<Array>(*other.m_array);
            break;
        default:
            copyValueBits(&m_number, &other.m_number);
            break;
    }
}

UnknownElement::UnknownElement(UnknownElement&& other) noexcept : m_kind(other.m_kind), m_number() {
    copyValueBits(&m_number, &other.m_number);  // takes the pooled value over, if any
    other.m_kind = Kind::Null;
}

UnknownElement::UnknownElement(const Object& object)
    : m_kind(Kind::Object), m_object(makePooled<Object>(object)) {}
UnknownElement::UnknownElement(Object&& object)
    : m_kind(Kind::Object), m_object(makePooled<Object>(std::move(object))) {}
UnknownElement::UnknownElement(const Array& array) : m_kind(Kind::Array), m_array(makePooled<Array>(array)) {}
UnknownElement::UnknownElement(Array&& array)
    : m_kind(Kind::Array), m_array(makePooled<Array>(std::move(array))) {}
UnknownElement::UnknownElement(const String& string)
    : m_kind(Kind::String), m_string(makePooled<String>(string)) {}
UnknownElement::UnknownElement(String&& string)
    : m_kind(Kind::String), m_string(makePooled<String>(std::move(string))) {}

Object& UnknownElement::InitObject() {
    m_object = makePooled<Object>();
    m_kind = Kind::Object;
    return *m_object;
}

Array& UnknownElement::InitArray() {
    m_array = makePooled<Array>();
    m_kind = Kind::Array;
    return *m_array;
}

void UnknownElement::InitString(std::string_view text) {
    m_string = makePooled<String>();
    m_kind = Kind::String;
    m_string->Value().assign(text.data(), text.size());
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
    return m_kind == KindOf<ElementTypeT>();
}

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

UnknownElement& UnknownElement::operator[](std::string_view name) {
    return ConvertTo<Object>()[name];
}

const UnknownElement& UnknownElement::operator[](size_t index) const {
    return CastTo<Array>()[index];
}

UnknownElement& UnknownElement::operator[](size_t index) {
    return ConvertTo<Array>()[index];
}

void UnknownElement::Accept(ConstVisitor& visitor) const {
    switch (m_kind) {
        case Kind::Object:
            visitor.Visit(static_cast<const Object&>(*m_object));
            break;
        case Kind::Array:
            visitor.Visit(static_cast<const Array&>(*m_array));
            break;
        case Kind::Number:
            visitor.Visit(m_number);
            break;
        case Kind::Boolean:
            visitor.Visit(m_boolean);
            break;
        case Kind::String:
            visitor.Visit(static_cast<const String&>(*m_string));
            break;
        case Kind::Null:
            visitor.Visit(static_cast<const Null&>(g_null));
            break;
    }
}

void UnknownElement::Accept(Visitor& visitor) {
    switch (m_kind) {
        case Kind::Object:
            visitor.Visit(*m_object);
            break;
        case Kind::Array:
            visitor.Visit(*m_array);
            break;
        case Kind::Number:
            visitor.Visit(m_number);
            break;
        case Kind::Boolean:
            visitor.Visit(m_boolean);
            break;
        case Kind::String:
            visitor.Visit(*m_string);
            break;
        case Kind::Null:
            visitor.Visit(g_null);
            break;
    }
}

bool UnknownElement::operator==(const UnknownElement& other) const {
    if (m_kind != other.m_kind)
        return false;
    switch (m_kind) {
        case Kind::Object:
            return *m_object == *other.m_object;
        case Kind::Array:
            return *m_array == *other.m_array;
        case Kind::Number:
            return m_number == other.m_number;
        case Kind::Boolean:
            return m_boolean == other.m_boolean;
        case Kind::String:
            return *m_string == *other.m_string;
        case Kind::Null:
            return true;
    }
    return false;
}

namespace {

// Names mostly differ in length or first byte, which settles it without a memcmp call.
bool sameName(const std::string& name, std::string_view other) {
    return name.size() == other.size() &&
           (other.empty() ||
            (name[0] == other[0] && std::memcmp(name.data(), other.data(), other.size()) == 0));
}

}  // namespace

Object::iterator Object::Find(std::string_view name) {
    iterator it = m_members.begin();
    for (; it != m_members.end(); ++it) {
        if (sameName(it->name, name))
            break;
    }
    return it;
}

Object::const_iterator Object::Find(std::string_view name) const {
    const_iterator it = m_members.begin();
    for (; it != m_members.end(); ++it) {
        if (sameName(it->name, name))
            break;
    }
    return it;
}

Object::iterator Object::Insert(const Member& member) {
    return Insert(member, end());
}

Object::iterator Object::Insert(const Member& member, iterator where) {
    if (Find(member.name) != end())
        throw Exception("Object member already exists: " + member.name);
    return m_members.insert(where, member);
}

Object::iterator Object::Insert(Member&& member) {
    if (Find(member.name) != end())
        throw Exception("Object member already exists: " + member.name);
    m_members.push_back(std::move(member));
    return std::prev(m_members.end());
}

UnknownElement& Object::operator[](std::string_view name) {
    iterator it = Find(name);
    if (it == end())
        return m_members.emplace_back(std::string(name)).element;
    return it->element;
}

const UnknownElement& Object::operator[](std::string_view name) const {
    const_iterator it = Find(name);
    if (it == end())
        throw Exception("Object member not found: " + std::string(name));
    return it->element;
}

UnknownElement& Array::operator[](size_t index) {
    if (index >= m_elements.size())
        m_elements.resize(index + 1);
    return m_elements[index];
}

const UnknownElement& Array::operator[](size_t index) const {
    if (index >= m_elements.size())
        throw Exception("Array index out of range: " + std::to_string(index));
    return m_elements[index];
}

}  // namespace json
