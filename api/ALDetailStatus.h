#pragma once

// The outcome word ("detail") of an account-link answer. No word gives 7.
enum ALDetailStatus {
    AL_DETAIL_MFA = 0,       // "mfa": the bank asks challenges; "data" holds challenge objects
    AL_DETAIL_ACCOUNTS = 1,  // "accounts": "data" holds the accounts the link found
    AL_DETAIL_POLL = 2,      // "poll": the link job still runs; ask again with a poll
    AL_DETAIL_FAILED = 3,    // "failed"
    AL_DETAIL_CLOSED = 4,    // "closed"
    AL_DETAIL_DENIED = 5,    // "denied"
    AL_DETAIL_DELAYED = 6,   // "delayed"
    AL_DETAIL_NONE = 8,      // "none": a missing or unknown word; every link request starts here
};
