// Any input ends in a document or a json::Exception; a document that was read writes out and
// reads back as an equal document with the same text. Anything else (a crash, another exception,
// a sanitizer report) is a finding.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/json/Json.h"

namespace {

template <typename Document>
void check(std::string_view text) {
    Document document;
    try {
        json::Reader::Read_i(document, text);
    } catch (const json::Exception&) {
        return;
    }
    const std::string written = json::Writer::ToString(document);
    Document again;
    json::Reader::Read_i(again, std::string_view(written));  // must not throw
    if (!(again == document) || json::Writer::ToString(again) != written)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    check<json::Object>(text);
    check<json::Array>(text);
    return 0;
}
