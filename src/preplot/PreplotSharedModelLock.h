#pragma once

// The lock of what the writers of one output pass share besides the
// computed lines and the walked shots: the model's geodesy (projection, CRS
// objects, the EPSG databases with their connections and caches) and the
// model's error lists.
//
// A writer's row holds it on its worker thread from start to end (Hold);
// the writer lets it go (Release) around work that reads only its own
// objects, the project settings, the lines and the walked shots, which is
// where a large file spends its time, and so does walking the shots (the
// pass's shot walks have a lock of their own). Without a Hold on the
// thread (a writer used on its own) Release does nothing.

#include <mutex>

namespace Domain {

class SharedModelLock {
public:
    // Locks the mutex for the scope and makes it this thread's row lock.
    class Hold {
    public:
        explicit Hold(std::mutex& mutex);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        std::mutex* outer_;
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
