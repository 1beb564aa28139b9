/*
 * Answers lookups in the asset tables from a cache keyed by file name, which is filled when a file
 * is first asked for. The cache also remembers which missing names were logged, so a repeated miss
 * stays quiet.
 */
#include "games/dash/DashTables.h"

#include <map>
#include <memory>
#include <set>
#include <utility>

#include "core/GameDictionary.h"
#include "engine/base/Log.h"

namespace {

struct Table {
    std::shared_ptr<GameDictionary> dictionary;
    std::set<std::string> missingLogged;
};

std::map<std::string, Table>& tables() {
    static std::map<std::string, Table> t;
    return t;
}

}  // namespace

json::Object DashTables::entry(const std::string& file, const std::string& name) {
    Table& table = tables()[file];
    // A file that yielded no dictionary is tried again on the next call, while one that parsed but
    // was empty is kept.
    if (!table.dictionary) {
        table.dictionary = GameDictionary::create(file);
        if (!table.dictionary || table.dictionary->getDataVector().empty())
            engine::log("DashTables: %s has no entries", file.c_str());
    }
    if (table.dictionary) {
        for (const auto& member : table.dictionary->getDataVector())
            if (member->getMemberName() == name)
                return member->getMemberObject();
    }
    if (table.missingLogged.insert(name).second)
        engine::log("DashTables: %s has no entry \"%s\"", file.c_str(), name.c_str());
    return {};
}

void DashTables::clear() {
    // Drops the logged names too, so a missing entry is reported once more afterwards.
    tables().clear();
}
