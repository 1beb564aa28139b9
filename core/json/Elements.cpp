#include "core/json/Elements.h"

#include <iterator>
#include <string>

namespace json {

// The holder of an element's value. Kinds are told apart by visiting, not by a tag.
class UnknownElement::Imp {
  public:
    virtual ~Imp() = default;

    // Holders are the most frequent allocation of a tree.
    static void* operator new(size_t size) { return NodePool::Allocate(size); }
    static void operator delete(void* block, size_t size) noexcept { NodePool::Release(block, size); }

    virtual Imp* Clone() const = 0;
    virtual bool Compare(const Imp& other) const = 0;
    virtual void Accept(ConstVisitor& visitor) const = 0;
    virtual void Accept(Visitor& visitor) = 0;
};

class UnknownElement::CastVisitor : public Visitor {
  public:
    void Visit(Array&) override {}
    void Visit(Object&) override {}
    void Visit(Number&) override {}
    void Visit(String&) override {}
    void Visit(Boolean&) override {}
    void Visit(Null&) override {}
};

class UnknownElement::ConstCastVisitor : public ConstVisitor {
  public:
    void Visit(const Array&) override {}
    void Visit(const Object&) override {}
    void Visit(const Number&) override {}
    void Visit(const String&) override {}
    void Visit(const Boolean&) override {}
    void Visit(const Null&) override {}
};

template <typename ElementTypeT>
class UnknownElement::CastVisitor_T : public CastVisitor {
  public:
    using CastVisitor::Visit;
    void Visit(ElementTypeT& element) override { m_pElement = &element; }
    ElementTypeT* m_pElement = nullptr;
};

template <typename ElementTypeT>
class UnknownElement::ConstCastVisitor_T : public ConstCastVisitor {
  public:
    using ConstCastVisitor::Visit;
    void Visit(const ElementTypeT& element) override { m_pElement = &element; }
    const ElementTypeT* m_pElement = nullptr;
};

template <typename ElementTypeT>
class UnknownElement::Imp_T : public UnknownElement::Imp {
  public:
    constexpr Imp_T() = default;
    explicit Imp_T(const ElementTypeT& element) : m_element(element) {}
    explicit Imp_T(ElementTypeT&& element) : m_element(std::move(element)) {}

    Imp* Clone() const override;

    bool Compare(const Imp& other) const override {
        ConstCastVisitor_T<ElementTypeT> castVisitor;
        other.Accept(castVisitor);
        return castVisitor.m_pElement && m_element == *castVisitor.m_pElement;
    }

    void Accept(ConstVisitor& visitor) const override { visitor.Visit(m_element); }
    void Accept(Visitor& visitor) override { visitor.Visit(m_element); }

    ElementTypeT m_element;
};

namespace {

// Every null element shares this one holder: null carries no state, so elements that are
// default-built, moved from or copied from null need no allocation. The union keeps it from ever
// being destroyed, so elements in other static objects stay usable during program exit.
union SharedNull {
    constexpr SharedNull() : imp() {}
    ~SharedNull() {}
    UnknownElement::Imp_T<Null> imp;
};
constinit SharedNull g_sharedNull;

UnknownElement::Imp* nullImp() {
    return &g_sharedNull.imp;
}

void release(UnknownElement::Imp* imp) {
    if (imp != nullImp())
        delete imp;
}

}  // namespace

template <typename ElementTypeT>
UnknownElement::Imp* UnknownElement::Imp_T<ElementTypeT>::Clone() const {
    return new Imp_T<ElementTypeT>(m_element);
}

template <>
UnknownElement::Imp* UnknownElement::Imp_T<Null>::Clone() const {
    return nullImp();
}

UnknownElement::UnknownElement() : m_pImp(nullImp()) {}
UnknownElement::UnknownElement(const UnknownElement& other) : m_pImp(other.m_pImp->Clone()) {}
UnknownElement::UnknownElement(UnknownElement&& other) noexcept : m_pImp(other.m_pImp) {
    other.m_pImp = nullImp();
}
UnknownElement::UnknownElement(const Object& object) : m_pImp(new Imp_T<Object>(object)) {}
UnknownElement::UnknownElement(Object&& object) : m_pImp(new Imp_T<Object>(std::move(object))) {}
UnknownElement::UnknownElement(const Array& array) : m_pImp(new Imp_T<Array>(array)) {}
UnknownElement::UnknownElement(Array&& array) : m_pImp(new Imp_T<Array>(std::move(array))) {}
UnknownElement::UnknownElement(const Number& number) : m_pImp(new Imp_T<Number>(number)) {}
UnknownElement::UnknownElement(const Boolean& boolean) : m_pImp(new Imp_T<Boolean>(boolean)) {}
UnknownElement::UnknownElement(const String& string) : m_pImp(new Imp_T<String>(string)) {}
UnknownElement::UnknownElement(String&& string) : m_pImp(new Imp_T<String>(std::move(string))) {}
UnknownElement::UnknownElement(const Null&) : m_pImp(nullImp()) {}

UnknownElement::~UnknownElement() {
    release(m_pImp);
}

UnknownElement& UnknownElement::operator=(const UnknownElement& other) {
    if (this != &other) {
        // The copy is made before the old value goes, so a failed copy leaves this element as it was,
        // and assigning an element its own descendant stays safe.
        Imp* old = m_pImp;
        m_pImp = other.m_pImp->Clone();
        release(old);
    }
    return *this;
}

UnknownElement& UnknownElement::operator=(UnknownElement&& other) noexcept {
    if (this != &other) {
        Imp* old = m_pImp;
        m_pImp = other.m_pImp;
        other.m_pImp = nullImp();
        release(old);
    }
    return *this;
}

template <typename ElementTypeT>
const ElementTypeT& UnknownElement::CastTo() const {
    ConstCastVisitor_T<ElementTypeT> castVisitor;
    m_pImp->Accept(castVisitor);
    if (!castVisitor.m_pElement)
        throw Exception("Bad cast");
    return *castVisitor.m_pElement;
}

template <typename ElementTypeT>
ElementTypeT& UnknownElement::ConvertTo() {
    CastVisitor_T<ElementTypeT> castVisitor;
    m_pImp->Accept(castVisitor);
    if (!castVisitor.m_pElement) {
        // Replace the value with the kind's default; the old value is deleted only once the new one exists.
        *this = UnknownElement(ElementTypeT());
        m_pImp->Accept(castVisitor);
    }
    return *castVisitor.m_pElement;
}

template <typename ElementTypeT>
bool UnknownElement::Is() const {
    ConstCastVisitor_T<ElementTypeT> castVisitor;
    m_pImp->Accept(castVisitor);
    return castVisitor.m_pElement != nullptr;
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
    static_cast<const Imp*>(m_pImp)->Accept(visitor);
}

void UnknownElement::Accept(Visitor& visitor) {
    m_pImp->Accept(visitor);
}

bool UnknownElement::operator==(const UnknownElement& other) const {
    return m_pImp->Compare(*other.m_pImp);
}

Object::iterator Object::Find(std::string_view name) {
    iterator it = m_members.begin();
    for (; it != m_members.end(); ++it) {
        if (it->name == name)
            break;
    }
    return it;
}

Object::const_iterator Object::Find(std::string_view name) const {
    const_iterator it = m_members.begin();
    for (; it != m_members.end(); ++it) {
        if (it->name == name)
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
