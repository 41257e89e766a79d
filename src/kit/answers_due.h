// The answers a dialog waits for when the answer names no request: the server answers in the
// order it was asked, so a dialog's record counts the answers still due and, of those, the
// stale ones (due to requests made before the newest one, or before the dialog closed), which
// are dropped as they come. Only the newest request's answer fills what the dialog shows.
#pragma once

#include <cstdint>

struct AnswersDue {
    int32_t& due;    // asked and not yet answered
    int32_t& stale;  // of those, the ones whose answers are dropped

    // A new request: every answer still due is stale.
    void Ask() {
        stale = due;
        ++due;
    }
    // The dialog closed or its page was left: every answer still due is stale.
    void Drop() { stale = due; }
    // An answer came: true when it answers the newest request, false when none was due or it
    // answers a stale one.
    bool Take() {
        if (due <= 0) return false;
        --due;
        if (stale > 0) {
            --stale;
            return false;
        }
        return true;
    }
    void Forget() {
        due = 0;
        stale = 0;
    }
};
