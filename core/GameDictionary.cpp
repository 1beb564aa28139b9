#include "core/GameDictionary.h"

#include "engine/platform/Files.h"

std::shared_ptr<GameDictionary> GameDictionary::create(const std::string& fileName) {
    return engine::createNode<GameDictionary>(fileName);
}

bool GameDictionary::init(const std::string& fileName) {
    if (!Node::init())
        return false;
    fileName_ = fileName;
    loadFile();
    buildMembers();
    return true;
}

bool GameDictionary::loadFile() {
    auto files = engine::Files::shared();
    std::string path = files->fullPathFor(fileName_);
    fileText_ = path.empty() ? std::string() : files->readText(path);
    return true;
}

void GameDictionary::buildMembers() {
    json::Object root;
    try {
        json::Reader::Read_i(root, fileText_ + "\n");
    } catch (const json::Exception&) {
        return;
    }
    auto items = root.Find("Items");
    if (items == root.end() || !items->element.Is<json::Array>())
        return;
    const json::Array list = items->element.CastTo<json::Array>();
    for (const json::UnknownElement& element : list) {
        // An item that is no object, or has no text name, still becomes a member (with an empty name).
        json::Object item = element.Is<json::Object>() ? element.CastTo<json::Object>() : json::Object();
        std::string name;
        auto nameMember = item.Find("Item Name");
        if (nameMember != item.end() && nameMember->element.Is<json::String>())
            name = nameMember->element.CastTo<json::String>().Value();
        auto member = DictionaryMember::create(name, item);
        if (!member)
            continue;
        addChild(member);
        members_.push_back(member);
    }
}

json::Object GameDictionary::getMemberByName(const std::string& name) const {
    for (const auto& member : members_) {
        if (member->getMemberName() == name)
            return member->getMemberObject();
    }
    return {};
}
