/*
 * Runs the requests of the record classes. save and load choose between the service and the
 * device's settings; for the service, exchange takes the body from the subclass, sends it through
 * sendCURL, reads the common parts of the answer and then calls the subclass's handler.
 * checkAnswerWith judges the answer and may renew the login and run the same request again, nested
 * inside the first. The answer, the done flag and the parsed copy live on the record, so two
 * threads must not use one record at once. The remaining helpers build form bodies and read JSON
 * values with empty defaults.
 */
#include "api/GenericData.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "api/LoginData.h"
#include "api/SecretRedactor.h"
#include "api/ShellState.h"
#include "core/Base64.h"
#include "core/FormEncode.h"
#include "core/GlobalConfigs.h"
#include "core/ServiceCertificate.h"
#include "core/StringTools.h"
#include "engine/base/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Image.h"
#include "engine/platform/Settings.h"

namespace {

// Static, because the readers return references: the empty value given for a missing key must
// outlive the call.
const json::Object& emptyObject() {
    static const json::Object empty;
    return empty;
}
const json::Array& emptyArray() {
    static const json::Array empty;
    return empty;
}

}  // namespace

// --- Running a record ---------------------------------------------------------------------------------

bool GenericData::save() {
    if (savesToDB())
        return saveToDB();
    return saveLocal();
}

bool GenericData::load() {
    if (loadsFromDB())
        return loadFromDB();
    return loadLocal();
}

bool GenericData::saveToDB() {
    return exchange(Retry::Save);
}

bool GenericData::loadFromDB() {
    return exchange(Retry::Load);
}

bool GenericData::saveLocal() {
    auto settings = engine::Settings::shared();
    settings->setString(storageKey(), toSaveString());
    return settings->flush();
}

bool GenericData::loadLocal() {
    return handleLoadResponse(engine::Settings::shared()->getString(storageKey()));
}

bool GenericData::exchange(Retry direction) {
    // Built anew on each pass, so a repeat after a re-login picks up the new id and token.
    lastRequest_ = direction == Retry::Load ? toLoadString() : toSaveString();
    const std::string body = appendSection(lastRequest_);
    if (policy().hookBody)
        ShellState::showString(body);

    lastResponse_ = sendCURL(body);
    logAnswer("Curl Response: %s", lastResponse_);
    // Returns before the readers below, so the last code, time and achievements stay as an earlier
    // answer left them.
    if (isTransportFailure(lastResponse_)) {
        engine::log("Coinwick: Curl Issue: %s", lastResponse_.c_str());
        ShellState::setConnectionLost(true);
        return false;
    }

    // Read before the handler, so the values are set by the time it runs; a repeat inside the
    // handler overwrites them with those of the newer answer.
    readErrorCode();
    readExecutionTime();
    readAchievement();
    // A copy, since a repeat inside the handler assigns lastResponse_ while the handler still
    // refers to its argument.
    const std::string answer = lastResponse_;
    const bool ok = direction == Retry::Load ? handleLoadResponse(answer) : handleSaveResponse(answer);
    // The parsed tree is needed just until the handler returns; a large answer would otherwise
    // stay in memory with the record.
    parsedValid_ = false;
    parsed_.reset();
    parsedText_.clear();
    return ok;
}

std::string GenericData::sendCURL(const std::string& body) {
    SecretRedactor::install();
    // The current login's secrets are masked by value in whatever this exchange logs, also where a
    // broken answer or a reader error quotes them without their key.
    if (auto login = ShellState::getCurrentLogin())
        SecretRedactor::addLoginSecrets(*login);
    lastError_.clear();

    useServiceCertificate();

    // Cleared for each send; otherwise an earlier result could pass for this one.
    done_ = false;
    answer_.clear();
    engine::HttpRequest request;
    request.method = engine::HttpMethod::Post;
    request.url = GlobalConfigs::API_URL;
    request.body = body;
    request.serviceOnly = true;
    // Only a read may be sent again by the transport; a write that lost its answer is a failure.
    request.repeatable = body.rfind("action=get", 0) == 0;
    request.tag = engine::redact(body);
    // The callback uses this record, which must stay alive until it has run.
    request.callback = [this](engine::HttpClient* c, engine::HttpResponse* r) { droidResponse(c, r); };
    engine::HttpClient::shared()->sendImmediate(request);

    // The immediate send runs the completion callback on this thread before it returns.
    if (done_)
        return answer_;
    engine::log("Request not completed but end of function reached");
    return kCallFailed;
}

void GenericData::droidResponse(engine::HttpClient*, engine::HttpResponse* response) {
    engine::log("Callback reached");
    if (!response) {
        // Marked done with answer_ still empty: sendCURL returns the empty text and exchange takes
        // it for a transport failure.
        done_ = true;
        return;
    }
    if (response->request && !response->request->tag.empty()) {
        engine::log("%s completed", response->request->tag.c_str());
    }
    if (response->succeeded) {
        answer_ = response->bodyText();
        logAnswer("Response: %s", answer_);
    } else {
        engine::log("response failed");
        engine::log("error buffer: %s", response->errorText.c_str());
        answer_.clear();
    }
    done_ = true;
}

// Redacted here on a little more than is kept, so a secret cut in two at the end is masked whole before
// the cut.
std::string GenericData::cutForLog(const std::string& text) {
    if (text.size() <= kLoggedAnswerBytes)
        return text;
    std::string head = engine::redact(text.substr(0, kLoggedAnswerBytes + 256));
    // Masking can leave less than the limit, and a plain resize would then pad the text with null
    // characters.
    head.resize(std::min(head.size(), kLoggedAnswerBytes));
    head += "... (" + std::to_string(text.size()) + " bytes)";
    return head;
}

void GenericData::logAnswer(const char* format, const std::string& answer) {
    engine::log(format, cutForLog(answer).c_str());
}

// Has the shape of libcurl's write callback, with the record passed as user. libcurl takes a
// result other than size * count as an error and stops the transfer.
size_t GenericData::writeCallback(const void* data, size_t size, size_t count, void* user) {
    if (!user)
        return 0;
    const size_t n = size * count;
    static_cast<GenericData*>(user)->answer_.append(static_cast<const char*>(data), n);
    return n;
}

std::shared_ptr<engine::Image> GenericData::getImageFromBase64(const std::string& text) {
    const std::string bytes = base64_decode(text);
    auto image = std::make_shared<engine::Image>();
    if (!image->initWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
        return nullptr;
    return image;
}

bool GenericData::checkDroidComplete() {
    return done_;
}

bool GenericData::isTransportFailure(const std::string& answer) {
    return answer.empty() || answer == "0 response" || answer == "no curl" || answer == kCertificateFailure;
}

std::vector<std::string> GenericData::splitOnCommas(const std::string& text) {
    return StringTools::string_split(text, ',');
}

// --- Default slots ------------------------------------------------------------------------------------

bool GenericData::handleSaveResponse(const std::string&) {
    // A record that leaves a handler unoverridden reports failure in that direction, even when the
    // service answered.
    return false;
}
bool GenericData::handleLoadResponse(const std::string&) {
    return false;
}
std::string GenericData::toSaveString() {
    return {};
}
std::string GenericData::toLoadString() {
    return {};
}

std::string GenericData::appendSection(const std::string& body) {
    char suffix[40];
    // Each flag prints as one digit, so the text is 23 characters long and fits, as in
    // "&is_child=1&is_parent=0".
    std::snprintf(suffix, sizeof suffix, "&is_child=%d&is_parent=%d", ShellState::getIsChildSection() ? 1 : 0,
                  ShellState::getIsParentSection() ? 1 : 0);
    return body + suffix;
}

// --- Envelope readers ---------------------------------------------------------------------------------

void GenericData::readErrorCode() {
    std::shared_ptr<const json::Object> parsed;
    try {
        parsed = answerObject(lastResponse_);
    } catch (const json::Exception&) {
        // An unreadable answer keeps the previous lastCode_; a readable one without "code" sets
        // "0".
        return;
    }
    const json::Object& answer = *parsed;
    auto it = answer.Find("code");
    if (it == answer.end()) {
        lastCode_ = "0";
        return;
    }
    const json::UnknownElement& code = it->element;
    // Text is taken as it is, a number without its fraction (12.7 gives "12"); empty text and
    // other types count as "0".
    if (code.Is<json::String>() && !code.CastTo<json::String>().Value().empty()) {
        lastCode_ = code.CastTo<json::String>().Value();
    } else if (code.Is<json::Number>()) {
        const double whole = std::trunc(code.CastTo<json::Number>().Value());
        char text[64];
        // The cast is defined only within the range of long long, which ends near 9.22e18; larger
        // values, infinities and NaN are printed as doubles.
        if (std::fabs(whole) < 9e18) {
            std::snprintf(text, sizeof text, "%lld", static_cast<long long>(whole));
        } else {
            std::snprintf(text, sizeof text, "%.0f", whole);
        }
        lastCode_ = text;
    } else {
        lastCode_ = "0";
    }
}

void GenericData::readExecutionTime() {
    try {
        lastExecutionTime_ = textOf(*answerObject(lastResponse_), "execution_time");
    } catch (const json::Exception&) {
        return;
    }
    // A request body can be up to a megabyte (pictures): cut like the answers.
    engine::log("%s API Call %s took %s seconds", ShellState::getAppName().c_str(),
                cutForLog(lastRequest_).c_str(), lastExecutionTime_.c_str());
}

void GenericData::readAchievement() {
    std::shared_ptr<const json::Object> parsed;
    try {
        parsed = answerObject(lastResponse_);
    } catch (const json::Exception& e) {
        engine::log("Achievement exception: %s", e.what());
        return;
    }
    const json::Object& answer = *parsed;
    auto it = answer.Find("achievements");
    // Without the key, lastAchievement_ keeps the value of an earlier answer; a value that is not
    // a list is stored as an empty list.
    if (it == answer.end())
        return;
    lastAchievement_ = json::Writer::ToString(
        it->element.Is<json::Array>() ? it->element.CastTo<json::Array>() : emptyArray());
    engine::log("Achievements: %s", lastAchievement_.c_str());
}

// --- Answer check and re-login retry ------------------------------------------------------------------

bool GenericData::checkAnswerWith(const std::string& answer, Retry retry, const SuccessSteps& steps) {
    const RequestPolicy p = policy();
    try {
        if (p.hookAnswer)
            ShellState::showString(answer);
        // Holding the pointer keeps the tree alive for the steps even if the record's cached copy
        // is replaced meanwhile.
        const std::shared_ptr<const json::Object> parsed = answerObject(answer);
        if (textOf(*parsed, "status") == "success") {
            // Steps that report false fail the request, and the connection-lost flag is left
            // alone.
            if (steps && !steps(*parsed))
                return false;
            if (p.successClearsConnectionLost) {
                ShellState::setConnectionLost(false);
                ShellState::hideConnectionLost();
            }
            return true;
        }
        const std::string message = textOf(*parsed, "message");
        if (p.failureKeepsMessage)
            lastError_ = message;
        if (p.retryUnauthorized && message == kUnauthorized) {
            return retry == Retry::Load ? refreshAndRetryLoad() : refreshAndRetrySave();
        }
        return false;
    } catch (const json::Exception& e) {
        // Reached for malformed JSON and also for a json::Exception thrown by the steps, after
        // which fields they had already set keep their new values.
        reportJsonError(std::string("Caught json::Exception: ") + e.what() + "\n");
        if (p.badJsonSetsConnectionLost)
            ShellState::setConnectionLost(true);
        return false;
    }
}

void GenericData::reportJsonError(const std::string& text) {
    if (policy().hookAnswer)
        ShellState::showString(text);
}

bool GenericData::refreshAndRetryLoad() {
    return refreshAndRetry(Retry::Load);
}

bool GenericData::refreshAndRetrySave() {
    return refreshAndRetry(Retry::Save);
}

bool GenericData::refreshAndRetry(Retry direction) {
    // Counting from 0, five repeats pass (counts 0 to 4); the next refusal opens the sign-in
    // screen.
    if (retryCount_ > 4) {
        ShellState::switchToSignIn();
        return false;
    }
    ShellState::refreshCurrentLogin();
    // A failed renewal has already dropped the login and shown the sign-in screen: repeating the request
    // with an empty id and token could only fail again.
    if (!ShellState::getCurrentLogin())
        return false;
    // Raised before the repeat, which can come back here through its handler; this count is what
    // bounds the recursion.
    ++retryCount_;
    if (direction == Retry::Load)
        return loadsFromDB() ? loadFromDB() : loadLocal();
    return savesToDB() ? saveToDB() : saveLocal();
}

// --- Bodies -------------------------------------------------------------------------------------------

std::string GenericData::formEncode(const std::string& value) {
    // The leading "::" picks the global function; without it this method would call itself without
    // end.
    return ::formEncode(value);
}

std::string GenericData::loadHead(const std::string& action) {
    auto login = ShellState::getCurrentLogin();
    // The action has to come first: sendCURL marks a request repeatable when the body starts with
    // "action=get".
    std::string body = "action=" + action;
    addKey(body, "userid", login ? login->userid : std::string());
    addKey(body, "token", login ? login->token : std::string());
    return body;
}

std::string GenericData::saveHead(const std::string& action) {
    auto login = ShellState::getCurrentLogin();
    std::string body = "action=" + action;
    addKey(body, "token", login ? login->token : std::string());
    addKey(body, "userid", login ? login->userid : std::string());
    return body;
}

std::string GenericData::plainHead(const std::string& action) {
    return "action=" + action;
}

void GenericData::addKey(std::string& body, const char* key, const std::string& value) {
    body += '&';
    body += key;
    body += '=';
    // Encoding keeps an "&" or "=" in a value from being read as the start of another key; the key
    // itself goes out as written.
    body += formEncode(value);
}

void GenericData::addOptionalKey(std::string& body, const char* key, const std::string& value) {
    if (!value.empty())
        addKey(body, key, value);
}

// --- Answer readers -----------------------------------------------------------------------------------

json::Object GenericData::parseAnswer(const std::string& answer) {
    json::Object object;
    std::string text;
    text.reserve(answer.size() + 1);
    text = answer;
    text += '\n';
    json::Reader::Read_i(object, std::string_view(text));
    return object;
}

std::shared_ptr<const json::Object> GenericData::answerObject(const std::string& answer) {
    // Parses a text once for the envelope readers and the handler; a different text replaces the
    // cached tree.
    if (!parsedValid_ || parsedText_ != answer) {
        parsedText_ = answer;
        parsed_.reset();
        parseError_.clear();
        // Set before parsing so a failed parse is remembered too: later calls throw the stored
        // message instead of parsing again.
        parsedValid_ = true;
        try {
            parsed_ = std::make_shared<const json::Object>(parseAnswer(answer));
        } catch (const json::Exception& e) {
            parseError_ = e.what();
        }
    }
    if (!parsed_)
        throw json::Exception(parseError_);
    return parsed_;
}

std::string GenericData::textOf(const json::Object& object, std::string_view key) {
    auto it = object.Find(key);
    if (it == object.end())
        return {};
    return textOf(it->element);
}

std::string GenericData::textOf(const json::UnknownElement& element) {
    // A value of another type reads as empty text, just like a missing key: 5 as a number gives
    // "".
    return element.Is<json::String>() ? element.CastTo<json::String>().Value() : std::string();
}

double GenericData::numberOf(const json::Object& object, std::string_view key) {
    auto it = object.Find(key);
    if (it == object.end() || !it->element.Is<json::Number>())
        return 0;
    return it->element.CastTo<json::Number>().Value();
}

const json::Object& GenericData::objectOf(const json::Object& object, std::string_view key) {
    auto it = object.Find(key);
    if (it == object.end())
        return emptyObject();
    return objectOf(it->element);
}

const json::Object& GenericData::objectOf(const json::UnknownElement& element) {
    // The reference points into the caller's element or to the static empty object, so the parsed
    // answer must outlive its use.
    return element.Is<json::Object>() ? element.CastTo<json::Object>() : emptyObject();
}

const json::Array& GenericData::arrayOf(const json::Object& object, std::string_view key) {
    auto it = object.Find(key);
    if (it == object.end() || !it->element.Is<json::Array>())
        return emptyArray();
    return it->element.CastTo<json::Array>();
}

void GenericData::walkKeysSkippingMistyped(const json::Object& object, KeyTable table) {
    for (const KeyField& entry : table) {
        auto it = object.Find(entry.key);
        if (it == object.end() || !it->element.Is<json::String>())
            continue;
        // field refers to the caller's own member, so the assignment goes straight to the record.
        entry.field = it->element.CastTo<json::String>().Value();
    }
}

void GenericData::walkKeysEmptyingAbsent(const json::Object& object, KeyTable table) {
    // Unlike the walk above, this clears: for {"a":"x"} and the keys a and b, the first field
    // becomes "x" and the second becomes empty, whatever it held before.
    for (const KeyField& entry : table) entry.field = textOf(object, entry.key);
}

int GenericData::leadingInt(const std::string& text) {
    return StringTools::toInt(text);
}
