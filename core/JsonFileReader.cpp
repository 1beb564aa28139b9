#include "core/JsonFileReader.h"

#include "engine/platform/Files.h"

json::Object JsonFileReader::objectFromFile(const std::string& fileName) {
    json::Object object;
    auto files = engine::Files::shared();
    std::string path = files->fullPathFor(fileName);
    std::string text = path.empty() ? std::string() : files->readText(path);
    text += '\n';
    try {
        json::Reader::Read_i(object, text);
    } catch (const json::Exception&) {
        // Keep whatever was read before the error.
    }
    return object;
}

std::vector<std::string> JsonFileReader::strVecFromFileAndKey(const std::string& fileName,
                                                              const std::string& key) {
    const json::Object object = objectFromFile(fileName);
    std::vector<std::string> texts;
    auto member = object.Find(key);
    if (member == object.end() || !member->element.Is<json::Array>())
        return texts;
    for (const json::UnknownElement& e : member->element.CastTo<json::Array>()) {
        texts.push_back(e.Is<json::String>() ? e.CastTo<json::String>().Value() : std::string());
    }
    return texts;
}
