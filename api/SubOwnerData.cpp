/*
 * Fills one institution record from either a JSON object or a row of strings. Both loaders walk
 * the same five keys and leave a field alone when its key is absent, but only the JSON one can
 * fail. The constructors drop the loader's result, so a caller that needs it must call the loader
 * itself.
 */
#include "api/SubOwnerData.h"

#include <algorithm>

SubOwnerData::SubOwnerData(const json::Object& object) {
    handleLoadResponse(object);
}

SubOwnerData::SubOwnerData(std::map<std::string, std::string> row) {
    handleLoadResponse(row);
}

bool SubOwnerData::handleLoadResponse(const json::Object& object) {
    try {
        for (const KeyField& entry :
             {KeyField{"id", id}, KeyField{"ownername", ownername}, KeyField{"display_name", display_name},
              KeyField{"app_name", app_name}, KeyField{"code", code}}) {
            auto it = object.Find(entry.key);
            if (it == object.end())
                continue;
            // A member that is not text throws and ends the walk: with a number under
            // "display_name", id and ownername stay filled while app_name and code are not read.
            entry.field = it->element.CastTo<json::String>().Value();
        }
    } catch (const json::Exception&) {
        return false;
    }
    return true;
}

bool SubOwnerData::handleLoadResponse(const std::map<std::string, std::string>& row) {
    for (const KeyField& entry :
         {KeyField{"id", id}, KeyField{"ownername", ownername}, KeyField{"display_name", display_name},
          KeyField{"app_name", app_name}, KeyField{"code", code}}) {
        auto it = row.find(entry.key);
        if (it == row.end())
            continue;
        entry.field = it->second;
        // Removes inner quotes as well as the enclosing ones: "12" in quotes becomes 12.
        std::erase(entry.field, '"');
    }
    return true;
}
