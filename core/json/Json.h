#pragma once
// The JSON document model with its reader and writer: include this one header.
//
//   json::Object answer;
//   try {
//       json::Reader::Read_i(answer, body);            // a std::string_view or a std::istream&
//   } catch (const json::Exception& e) {                  // scan and parse errors derive from it
//       ...                                               // e.what(), e.g. "Unexpected token: }"
//   }
//
// Read-only access (on a const reference) throws json::Exception when a member or kind is missing:
//   const json::Object& a = answer;
//   const std::string& status = a["status"].CastTo<json::String>();     // "Bad cast" when not a string
//   double amount = a["amount"].CastTo<json::Number>();                 // "Object member not found: amount"
//   for (const json::UnknownElement& row : a["players"].CastTo<json::Array>()) { ... }
//   if (a.Find("code") != a.end()) { ... }
//
// Writable access (on a non-const reference) never throws: it adds absent members and turns a
// value of another kind into the default of the kind asked for (so prefer const for reading):
//   json::Object login;
//   login["email"] = json::String("ann@example.com");
//   login["flags"]["ebanking"] = json::Boolean(true);   // makes "flags" an object
//   json::Array& list = login["list"];                   // makes "list" an array
//   list.Insert(json::Number(3));
//   std::string text = json::Writer::ToString(login);     // or json::Writer::Write(login, stream)

#include "core/json/Elements.h"
#include "core/json/Exception.h"
#include "core/json/Reader.h"
#include "core/json/Visitor.h"
#include "core/json/Writer.h"
