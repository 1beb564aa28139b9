#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "api/ALDetailStatus.h"
#include "api/GenericData.h"

class ALAccountData;
class ALMFAData;

// The answer check shared by the account-link requests, in place of the frame's: "status" compared
// without regard to case, "code" a number from 200 to 299, no "message", no re-login retry, and the
// connection-lost flag left alone whatever comes back (a JSON error included). The requests send their
// body to no debug hook either: two of them carry bank credentials and challenge answers.
class ALLinkAnswer {
  public:
    // Reads the check's members of one answer object (writable access: absent or mistyped members read
    // as "", 0 or an empty array). With `readDetail`, the detail status follows "detail".
    ALLinkAnswer(std::shared_ptr<const json::Object> answer, bool readDetail);

    bool succeeded() const { return succeeded_; }
    // "code" truncated toward zero, clamped to the int range (0 when absent or not a number).
    int code() const { return code_; }
    const std::string& status() const { return status_; }  // as received
    const std::string& detail() const { return detail_; }  // as received
    ALDetailStatus detailStatus() const { return detailStatus_; }
    const json::Object& object() const { return *answer_; }
    const json::Array& data() const { return GenericData::arrayOf(*answer_, "data"); }

    // On success, "data" as challenges (detail mfa, or also none when `noneIsMfa`) or as accounts
    // (detail accounts); any other detail leaves both lists as they were. Built aside first, so a
    // "Bad cast" (json::Exception) in the middle leaves the lists unchanged.
    void takeLists(std::vector<std::shared_ptr<ALMFAData>>& challenges,
                   std::vector<std::shared_ptr<ALAccountData>>& accounts, bool noneIsMfa = false) const;

    // The whole handler of the requests that only read a detail and its lists: the detail status follows
    // the answer, success fills the lists (see takeLists); a JSON error is logged with `jsonErrorFormat`
    // (one "%s" for the message) and fails the answer.
    using AnswerReader = std::function<std::shared_ptr<const json::Object>()>;
    static bool handleListsAnswer(const AnswerReader& read, const char* jsonErrorFormat,
                                  ALDetailStatus& detail, std::vector<std::shared_ptr<ALMFAData>>& challenges,
                                  std::vector<std::shared_ptr<ALAccountData>>& accounts,
                                  bool noneIsMfa = false);

    // What every link request does around its answer (no hook, no flag, no retry, no message).
    static constexpr RequestPolicy policy() { return RequestPolicy::statusOnly(); }

    // The JSON text of the credentials and the challenge answers: each key and value a JSON string
    // escaped by the JSON writer, "[{"guid" : "A","value" : "2"},...]"; keys in ascending byte order.
    static std::string credentialsText(const std::map<std::string, std::string>& valuesByGuid);
    static std::string answersText(const std::vector<std::map<std::string, std::string>>& answers);

  private:
    std::shared_ptr<const json::Object> answer_;
    std::string status_;
    std::string detail_;
    int code_ = 0;
    bool succeeded_ = false;
    ALDetailStatus detailStatus_ = AL_DETAIL_NONE;
};
