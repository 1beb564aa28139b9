#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/DictionaryMember.h"
#include "core/json/Json.h"
#include "engine/scene/Node.h"

// A JSON asset file whose "Items" array lists named entries, read once when the dictionary is made.
// A missing or broken file gives a dictionary without members. The members are also children of the
// dictionary node, which keeps them as long as it lives.
class GameDictionary : public engine::Node {
  public:
    static std::shared_ptr<GameDictionary> create(const std::string& fileName);
    virtual bool init(const std::string& fileName);

    bool loadFile();
    void buildMembers();

    // A copy of the first member's object, in file order, whose name equals `name`; empty when none.
    json::Object getMemberByName(const std::string& name) const;
    std::vector<std::shared_ptr<DictionaryMember>> getDataVector() const { return members_; }

    const std::string& getFileName() const { return fileName_; }

  private:
    using engine::Node::init;

    std::string fileName_;
    std::string fileText_;
    std::vector<std::shared_ptr<DictionaryMember>> members_;
};
