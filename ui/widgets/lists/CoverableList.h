#pragma once

// A scrolling list that a slide-in panel switches off while it covers it: the panel calls
// setEnabled(false) when it opens over the list, and setEnabled(true) and resetProtections() once it
// has closed. The dynamic scroll list and the check list implement it.
class CoverableList {
  public:
    virtual ~CoverableList() = default;
    // Enables or disables the list's scrolling and its rows.
    virtual void setEnabled(bool enabled) = 0;
    // Re-runs the list's scroll listener, so its down arrow matches the scroll position again.
    virtual void resetProtections() = 0;
};
