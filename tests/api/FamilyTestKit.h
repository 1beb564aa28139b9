#pragma once
#include <string_view>

#include "core/json/Reader.h"

// Small helpers shared by the family request tests.
namespace family_test {

inline json::Object jsonObject(std::string_view text) {
    json::Object object;
    json::Reader::Read_i(object, text);
    return object;
}

}  // namespace family_test
