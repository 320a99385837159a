#pragma once

// The geodesy lock of an output pass (the projection, CRS objects, the EPSG
// databases with their connections and caches) held by a row that reads the
// model itself rather than the pass's snapshot: the report and the PDF map.
//
// Such a row holds it on its worker thread from start to end (Hold); the
// pass's shot walks let it go (Release) while they walk or wait for a walk,
// so the other writers go on (the walks have a lock of their own). Without
// a Hold on the thread Release does nothing.

#include <mutex>

namespace Domain {

class SharedModelLock {
public:
    // Locks the mutex for the scope and makes it this thread's row lock.
    class Hold {
    public:
        explicit Hold(std::recursive_mutex& mutex);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        std::recursive_mutex* outer_;
        bool outerHeld_;
    };
    // Unlocks this thread's row lock for the scope, when it holds it.
    class Release {
    public:
        Release();
        ~Release();
        Release(const Release&) = delete;
        Release& operator=(const Release&) = delete;

    private:
        bool released_ = false;
    };

    // True when this thread has a row lock and holds it now.
    static bool heldHere();
};

}  // namespace Domain
