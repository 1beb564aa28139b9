#pragma once
#include <string>

// The application/x-www-form-urlencoded form of a value (HTML form bodies and query values): ASCII
// letters, digits and "*", "-", ".", "_" stay, a space becomes "+", every other byte "%XX" (upper case).
std::string formEncode(const std::string& value);
