#pragma once
#include <memory>
#include <string>

#include "core/json/Json.h"
#include "engine/scene/Node.h"

// One named entry of a GameDictionary: the item's "Item Name" and a copy of the whole item.
class DictionaryMember : public engine::Node {
  public:
    static std::shared_ptr<DictionaryMember> create(const std::string& name, const json::Object& object);
    virtual bool init(const std::string& name, const json::Object& object);

    std::string getMemberName() const { return name_; }
    json::Object getMemberObject() const { return object_; }

  private:
    using engine::Node::init;

    std::string name_;
    json::Object object_;
};
