#pragma once
#include "data/DataModel.h"

// Searches over the model's record lists; a null entry never matches.
namespace records {

template <class T, class Pred>
std::shared_ptr<T> firstWhere(const RecordList<T>& list, Pred pred) {
    for (const auto& record : list) {
        if (record && pred(*record))
            return record;
    }
    return nullptr;
}

template <class T, class Pred>
RecordList<T> allWhere(const RecordList<T>& list, Pred pred) {
    RecordList<T> out;
    for (const auto& record : list) {
        if (record && pred(*record))
            out.push_back(record);
    }
    return out;
}

}  // namespace records
