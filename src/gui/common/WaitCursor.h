#pragma once

// The hourglass for the length of a block scope.
//
// The constructor shows the busy cursor over the whole application, the
// destructor puts back the cursor that was current before, also when the
// scope is left by an exception. Scopes nest: each object restores what the
// enclosing one had set. UI thread only.

class TWaitCursor {
public:
    TWaitCursor();
    ~TWaitCursor();

    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;

private:
    // False when there was no GUI application to show a cursor in.
    bool active_ = false;
};
