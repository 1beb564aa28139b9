#pragma once

// The outcome of an "Other" entry box: 0 at creation, 2 after "Done", 3 after "Cancel". Other
// values are only stored.
enum BoxState : int {
    BOX_STATE_NONE = 0,
    BOX_STATE_OPEN = 1,
    BOX_STATE_DONE = 2,
    BOX_STATE_CANCELLED = 3,
};
