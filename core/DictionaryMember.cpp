/*
 * Builds a node that keeps a name and its own copy of a JSON object, both stored after the base
 * node is set up.
 */
#include "core/DictionaryMember.h"

std::shared_ptr<DictionaryMember> DictionaryMember::create(const std::string& name,
                                                           const json::Object& object) {
    return engine::createNode<DictionaryMember>(name, object);
}

bool DictionaryMember::init(const std::string& name, const json::Object& object) {
    if (!Node::init())
        return false;
    name_ = name;
    object_ = object;
    return true;
}
