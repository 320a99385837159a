#pragma once

// When the rows of an output pass start, and when the shot walks they read
// can go. It decides only; the driver's workers ask it under one mutex
// (nothing here locks) and run the rows it hands out.
//
// The rules, each a member of its own:
// - the order: rows that walk no shots first, then the rows of each walked
//   line set together, in row order; within a set the readers of one walk
//   one after another (the walk with the most work first), the heaviest
//   first (runOrder).
// - one row a core (hasRoom).
// - one whole-set row: rows that hold every point of a line set at once run
//   one at a time, so the peak memory stays that of one (waitsForWholeSet).
// - the walks' lifetimes: a walk goes once its last reader is done, and a
//   set's walks once the set's last row is done (finish); a walk no row
//   reads need not be kept at all (walksRead).

#include "preplot/PreplotShotWalks.h"

#include <cstddef>
#include <map>
#include <vector>

namespace Domain {

class PreplotRowScheduler {
public:
    using Key = PreplotShotWalks::Key;
    // What the scheduler needs of a row.
    struct Row {
        // The line set whose walked shots the row reads (null: none) and
        // the walk of it.
        const void* set = nullptr;
        Key walk;
        double work = 0.0;      // the row's time a shot beside the others'
        bool wholeSet = false;  // holds every point of its line set
    };
    // What a row's end lets go of.
    enum class Release {
        Nothing,
        Walk,  // the walk the row read: its last reader is done
        Set,   // every walk of the row's set: its last row is done
    };

    // threads: the pool's size.
    PreplotRowScheduler(std::vector<Row> rows, std::size_t threads);

    const std::vector<std::size_t>& order() const { return order_; }
    // The rows of the set start after every other row (a set whose walk is
    // still being made elsewhere); before the first start.
    void putLast(const void* set);
    // The walks some row reads, in key order.
    std::vector<Key> walksRead() const;

    // The next row that may start now, marked started; npos when none may
    // yet (or none is left: see allStarted).
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    std::size_t start();
    bool allStarted() const { return next_ == order_.size(); }
    // A started row has run: what its end lets go of (to be let go before
    // done).
    Release finish(std::size_t row);
    // The row is done with; another may take its core.
    void done(std::size_t row);
    bool isDone(std::size_t row) const { return state_[row].done; }
    std::size_t running() const { return running_; }

    // The rules.
    bool hasRoom() const;
    bool waitsForWholeSet(const Row& row) const;

private:
    std::vector<std::size_t> runOrder() const;
    bool walked(const Row& row) const { return row.set != nullptr; }

    struct State {
        bool started = false;
        bool done = false;
    };
    std::vector<Row> rows_;
    std::vector<State> state_;
    std::vector<std::size_t> order_;
    std::size_t threads_;
    std::size_t next_ = 0;  // the first row in order not yet started
    std::size_t running_ = 0;
    bool wholeSetRunning_ = false;
    // The rows still to finish of each walked set and of each walk.
    std::map<const void*, std::size_t> setRows_;
    std::map<Key, std::size_t> walkReaders_;
};

}  // namespace Domain
