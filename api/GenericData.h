#pragma once
// GenericData: the base of every request record and every model record of the family service.
//
// A load request overrides toLoadString() and handleLoadResponse(text) and is run with load(); a save
// request overrides toSaveString() and handleSaveResponse(text) and is run with save(). Both block until
// the answer is handled (call them on the data manager's worker). A model record is built from one JSON
// object of an answer and only shares the fields.
//
//   class GetDailyTip : public GenericData {
//   public:
//       std::string toLoadString() override {
//           return loadHead("getdailytip");                        // action, &userid=, &token=
//       }
//       bool handleLoadResponse(const std::string& answer) override {
//           return checkAnswer(answer, Retry::Load, [this](const json::Object& a) {
//               tip = std::make_shared<TipData>(objectOf(a, "dailytip"));
//           });                                                    // may throw: counts as bad JSON
//       }
//       RequestPolicy policy() const override { return RequestPolicy::standard().noBodyHook(); }
//       std::shared_ptr<TipData> tip;
//   };
//
// Bodies: start with loadHead(action), saveHead(action) or plainHead(action), then addKey() for each
// key (value form-encoded) and addOptionalKey() for a key sent only when its value is not empty. The
// section suffix ("&is_child=..&is_parent=..") is appended by the exchange, never by the record.
//
// Answers: checkAnswer() runs the common answer check (debug hook, status, connection-lost flag, the
// "Unauthorized access attempt." re-login retry) as the record's policy() says, and calls the record's
// own success steps with the parsed answer. Readers of answer members:
//   textOf(obj, key)         writable text access: absent or not text gives ""
//   numberOf(obj, key)       writable number access: absent or not a number gives 0
//   objectOf / arrayOf       writable object / array access: absent or another kind gives an empty one
// Key tables of model records (one row per service key and field):
//   walkKeysSkippingMistyped(obj, {{"id", id}, {"name", name}});  // absent or not text: field unchanged
//   walkKeysEmptyingAbsent(obj, {{"email", email}});              // absent or not text: field emptied
//
// Secrets: bodies, answers, request tags and the debug hook all pass through the one log redactor
// (SecretRedactor), which masks secret values by key in bodies and answers, the current login's secrets
// and the registration code by value anywhere, and e-mail addresses down to their first letter. Never
// log a secret yourself. An answer is logged cut to its first kLoggedAnswerBytes.

#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "core/json/Json.h"

namespace engine {
class HttpClient;
struct HttpResponse;
class Image;
}  // namespace engine

// What a request does around its answer; each record states it once, in policy().
struct RequestPolicy {
    bool hookBody = true;                     // the finished body goes to the debug text hook before sending
    bool hookAnswer = true;                   // the answer (and a JSON error text) goes to the debug hook
    bool badJsonSetsConnectionLost = true;    // an answer that is not JSON raises the connection-lost flag
    bool successClearsConnectionLost = true;  // success lowers the flag and removes the red bar
    bool failureKeepsMessage = true;          // a failed status puts "message" into the last error
    bool retryUnauthorized = true;            // "Unauthorized access attempt." signs in again and repeats

    // The common answer check of most requests.
    static constexpr RequestPolicy standard() { return {}; }
    // Requests that only look at "status": no hook, no flag, no message, no retry.
    static constexpr RequestPolicy statusOnly() { return {false, false, false, false, false, false}; }

    constexpr RequestPolicy noBodyHook() const { return with(&RequestPolicy::hookBody, false); }
    constexpr RequestPolicy noAnswerHook() const { return with(&RequestPolicy::hookAnswer, false); }
    constexpr RequestPolicy keepsConnectionFlagOnSuccess() const {
        return with(&RequestPolicy::successClearsConnectionLost, false);
    }
    constexpr RequestPolicy noRetry() const { return with(&RequestPolicy::retryUnauthorized, false); }

  private:
    constexpr RequestPolicy with(bool RequestPolicy::*field, bool value) const {
        RequestPolicy p = *this;
        p.*field = value;
        return p;
    }
};

class GenericData {
  public:
    GenericData() = default;
    virtual ~GenericData() = default;
    GenericData(const GenericData&) = default;
    GenericData& operator=(const GenericData&) = default;

    // --- Running a record ---------------------------------------------------------------------------
    // save(): savesToDB() ? one exchange : saveLocal(). load(): loadsFromDB() ? one exchange : loadLocal().
    bool save();
    bool load();
    bool saveToDB();
    bool loadFromDB();
    // Stores toSaveString() under storageKey() in the settings store and flushes; false when the store
    // could not be written.
    virtual bool saveLocal();
    bool loadLocal();
    // Posts the body to GlobalConfigs::API_URL and returns the answer text (the "call failed" text when
    // the completion callback never ran).
    std::string sendCURL(const std::string& body = {});

    // --- Results ------------------------------------------------------------------------------------
    std::string lastResponseMessage() const { return lastResponse_; }
    std::string lastErrorMessage() const { return lastError_; }
    std::string lastResponseCode() const { return lastCode_; }
    std::string lastExecutionTime() const { return lastExecutionTime_; }
    std::string lastAchievement() const { return lastAchievement_; }
    bool didError() const { return !lastError_.empty(); }
    int retryCount() const { return retryCount_; }

    // --- Overridable steps --------------------------------------------------------------------------
    // True once the completion callback of the last send has run (the send returns only after it).
    virtual bool checkDroidComplete();
    virtual bool handleSaveResponse(const std::string& answer);
    virtual bool handleLoadResponse(const std::string& answer);
    // The body followed by "&is_child=%d&is_parent=%d" from the section flags read now.
    virtual std::string appendSection(const std::string& body);
    virtual std::string toSaveString();
    virtual std::string toLoadString();
    virtual void readErrorCode();
    virtual void readExecutionTime();
    virtual void readAchievement();
    virtual bool savesToDB() const { return true; }
    virtual bool loadsFromDB() const { return true; }
    virtual std::string storageKey() const { return {}; }
    // The completion callback of a send.
    virtual void droidResponse(engine::HttpClient* client, engine::HttpResponse* response);
    // The record's behaviour around its answer.
    virtual RequestPolicy policy() const { return RequestPolicy::standard(); }

    // The re-login retry: signs in again and repeats the request, at most five times per record; a failed
    // renewal stops at once. Returns the repeated request's result, or false.
    bool refreshAndRetryLoad();
    bool refreshAndRetrySave();

    // Decodes base64 text into a picture (format taken from the bytes); null when they are not one.
    static std::shared_ptr<engine::Image> getImageFromBase64(const std::string& text);
    // Logs an answer through a format with one "%s": the answer's first kLoggedAnswerBytes, then
    // "... (N bytes)" when it is longer.
    static void logAnswer(const char* format, const std::string& answer);
    // The same cut as text, for lines that carry more than the answer.
    static std::string cutForLog(const std::string& text);
    // A transfer-library write function appending to the answer buffer of the record `user` points at
    // (a GenericData*); without one nothing is taken and the transfer stops.
    static size_t writeCallback(const void* data, size_t size, size_t count, void* user);

    // --- Helpers for records and their owners -------------------------------------------------------
    // The application/x-www-form-urlencoded form of a value: letters, digits and "*-._" stay, a space
    // becomes "+", every other byte "%XX".
    static std::string formEncode(const std::string& value);
    // The standard text-to-integer reading: leading spaces, a sign and digits; 0 when no digit comes
    // first; saturates instead of overflowing.
    static int leadingInt(const std::string& text);
    // Whether an answer is one of the transport-failure texts (empty, "0 response", "no curl", the
    // certificate error).
    static bool isTransportFailure(const std::string& answer);
    // The pieces between commas, spaces kept: "1,,3" gives 1, "" and 3; ",1" starts with ""; a comma at
    // the end adds no empty piece; "" gives none. (Chore day lists, lesson colours.)
    static std::vector<std::string> splitOnCommas(const std::string& text);

    // Reads the answer text (a line feed appended) as one JSON object; throws json::Exception.
    static json::Object parseAnswer(const std::string& answer);
    static std::string textOf(const json::Object& object, std::string_view key);
    static double numberOf(const json::Object& object, std::string_view key);
    static const json::Object& objectOf(const json::Object& object, std::string_view key);
    static const json::Array& arrayOf(const json::Object& object, std::string_view key);
    // An array element as an object; an element of another kind gives an empty object.
    static const json::Object& objectOf(const json::UnknownElement& element);
    static std::string textOf(const json::UnknownElement& element);

    struct KeyField {
        const char* key;
        std::string& field;
    };
    using KeyTable = std::initializer_list<KeyField>;
    // Model-record key table: a member holding text is copied into its field; an absent or mistyped
    // member (a number included) leaves the field as it was, and the walk goes on.
    static void walkKeysSkippingMistyped(const json::Object& object, KeyTable table);
    // Writable key table: every field takes its member's text; an absent or mistyped member empties it.
    static void walkKeysEmptyingAbsent(const json::Object& object, KeyTable table);

    // The log lines of an answer carry at most this much of it, then "... (N bytes)".
    static constexpr size_t kLoggedAnswerBytes = 4096;
    static constexpr const char* kUnauthorized = "Unauthorized access attempt.";
    static constexpr const char* kCallFailed = "{status : 'error', code: '404', message: 'call failed'}";
    static constexpr const char* kCertificateFailure =
        "code: 60 error: SSL certificate problem: unable to get local issuer certificate";

  protected:
    enum class Retry { Load, Save };

    // Body heads: load form "action=A&userid=U&token=T", save form "action=A&token=T&userid=U", both
    // from the current login (empty id and token without one); the plain head is "action=A" alone.
    static std::string loadHead(const std::string& action);
    static std::string saveHead(const std::string& action);
    static std::string plainHead(const std::string& action);
    // "&key=" and the form-encoded value; the optional form adds nothing for an empty value.
    static void addKey(std::string& body, const char* key, const std::string& value);
    static void addOptionalKey(std::string& body, const char* key, const std::string& value);

    // The answer check: hook, read, "status" == "success" -> the record's steps (which may throw
    // json::Exception, or return false to fail), then the connection-lost bookkeeping; otherwise the
    // last error and the re-login retry, as policy() says.
    using SuccessSteps = std::function<bool(const json::Object& answer)>;
    bool checkAnswerWith(const std::string& answer, Retry retry, const SuccessSteps& steps);
    template <class F>
    bool checkAnswer(const std::string& answer, Retry retry, F&& steps) {
        if constexpr (std::is_void_v<std::invoke_result_t<F&, const json::Object&>>) {
            return checkAnswerWith(answer, retry, [&steps](const json::Object& a) {
                steps(a);
                return true;
            });
        } else {
            return checkAnswerWith(answer, retry, SuccessSteps(std::forward<F>(steps)));
        }
    }
    bool checkAnswer(const std::string& answer, Retry retry) { return checkAnswerWith(answer, retry, {}); }
    // Where a JSON error of the answer check is reported: the debug hook when policy().hookAnswer.
    virtual void reportJsonError(const std::string& text);

    int retryCount_ = 0;
    bool done_ = false;
    // This record's answer buffer, filled by its completion callback: each exchange reads only its own
    // answer, whatever other records send at the same time.
    std::string answer_;
    std::string lastResponse_;
    std::string lastError_;
    std::string lastCode_;
    std::string lastExecutionTime_;
    std::string lastAchievement_;
    // The request text of the last exchange (before the section suffix), for the timing log line.
    std::string lastRequest_;

    // The answer read as one JSON object, shared by the envelope readers and the answer check of one
    // exchange so that an answer is parsed once; throws json::Exception when it is not one.
    std::shared_ptr<const json::Object> answerObject(const std::string& answer);

  private:
    bool exchange(Retry direction);
    bool refreshAndRetry(Retry direction);

    bool parsedValid_ = false;
    std::string parsedText_;
    std::shared_ptr<const json::Object> parsed_;
    std::string parseError_;  // the reader's message when parsedText_ is not JSON
};
