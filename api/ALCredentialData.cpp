#include "api/ALCredentialData.h"

ALCredentialData::ALCredentialData(const json::Object& field) {
    handleLoadResponse(field);
}

bool ALCredentialData::handleLoadResponse(const json::Object& field) {
    walkKeysSkippingMistyped(field,
                             {{"field_name", field_name}, {"guid", guid}, {"label", label}, {"type", type}});
    return true;
}
