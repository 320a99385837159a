#pragma once

// The shots of a line set walked once and kept for every output writer that
// reads the same walk. A walk is the line set, the output interval and the
// source-offset switch: it runs one fresh PreplotShotProcessor over the
// lines in order, so it holds exactly the shots a writer's own processor
// gives (numbers, firing sources, grid and geographic positions, the
// dithering draws in the same sequence) together with each shot's segment
// and whether an OBN survey's source exclusions reject it.
//
// One object serves one output pass; its writers on several threads share
// it. Walking reads only the lines, the project settings and the model's
// projection, ellipsoid and bin grid, which nothing changes while the pass
// writes: a walk takes no lock of the pass's geodesy, so that one writer's
// walk does not stop the others. Each walk is made once: a writer asking for a walk that another
// thread is making waits for it. The lines are known by their address and
// count: they must not change while the object lives. Walks stay while
// their bytes fit the budget, or until dropped; past the budget the least
// recently used ones go (a writer still holding one keeps it until it lets
// go). A walk cut short (the run's abort, or its consumer stopping it) is
// handed back but not kept.
//
// In a secondary CRS pass (a model with a secondary link) a walk is that of
// the primary pass's same lines on the primary model, each shot converted
// into the secondary CRS through the link.

#include "projectdb/PreplotLine.h"

#include <cstddef>
#include <cstdint>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace Domain {

class PreplotData;

// One shot of a walk: 56 bytes.
struct WalkedShot {
    double num = 0.0;
    double E = 0.0;
    double N = 0.0;
    double lat = 0.0;  // radians
    double lon = 0.0;  // radians
    std::int32_t src_id = 0;
    std::uint32_t segment = 0;  // index of the line's segment
    bool rejected = false;      // inside an OBN source exclusion
};

class PreplotShotWalk {
public:
    std::size_t lineCount() const { return starts_.size() - 1; }
    // The shots of the i-th line in walk order; empty past the lines a cut
    // walk reached.
    std::span<const WalkedShot> line(std::size_t i) const;
    std::size_t shotCount() const { return shots_.size(); }
    std::size_t bytes() const;
    // Every line walked.
    bool complete() const { return complete_; }

private:
    friend class PreplotShotWalks;
    std::vector<WalkedShot> shots_;
    std::vector<std::size_t> starts_{0};
    bool complete_ = false;
};

class PreplotShotWalks {
public:
    static constexpr std::size_t DEFAULT_BUDGET = std::size_t{512} << 20;

    // A walk: the lines, the interval and whether source offsets apply.
    struct Key {
        const PreplotLine* lines = nullptr;
        std::size_t count = 0;
        int interval = 0;
        bool offsets = false;
        bool operator==(const Key&) const = default;
        bool operator<(const Key& other) const;
    };

    // model is not owned.
    explicit PreplotShotWalks(PreplotData* model, std::size_t budgetBytes = DEFAULT_BUDGET);

    // The walk that walk(lines, interval) and walk(lines, interval,
    // sourceOffsets) give.
    Key key(const std::vector<PreplotLine>& lines, int interval) const;
    Key key(const std::vector<PreplotLine>& lines, int interval, bool sourceOffsets) const;

    // The walk of the lines at the interval (n <= 0: segment starts and line
    // ends) with the processor's own source-offset choice.
    std::shared_ptr<const PreplotShotWalk> walk(const std::vector<PreplotLine>& lines, int interval);
    // The same with the source offsets switched on or off.
    std::shared_ptr<const PreplotShotWalk> walk(const std::vector<PreplotLine>& lines, int interval,
                                                bool sourceOffsets);

    // The walk of walk(lines, interval), each line's shots handed to store
    // as soon as they are walked; store returns false to stop. The whole
    // walk is kept when keepWalk is on, else each line's shots go once
    // stored. With threads 1 each line is walked, then stored, on the
    // calling thread; with 2 the walk runs on a helper thread a few lines
    // ahead of store, which is still called on the calling thread, in line
    // order: the lines waiting for it hold at most about HANDOFF_SHOTS shots
    // (always one line), so memory stays flat in the survey's size. A walk
    // that throws throws here once the helper has ended.
    using LineStore = std::function<bool(std::size_t line, std::span<const WalkedShot> shots)>;
    static constexpr std::size_t HANDOFF_SHOTS = std::size_t{1} << 14;
    void walkEach(const std::vector<PreplotLine>& lines, int interval, bool keepWalk, const LineStore& store,
                  int threads = 1);

    // When on, a walk with source offsets also makes and keeps, in the same
    // pass, the walk of the same lines and interval without them (the shots
    // on the line), unless that one is kept already.
    void keepOnLineWalks(bool on);

    // Drops the kept walks of the lines, or one walk; a writer holding one
    // keeps it until it lets go.
    void drop(const std::vector<PreplotLine>& lines);
    void drop(const Key& walk);
    // Drops every kept walk but these.
    void keepOnly(const std::vector<Key>& walks);

    // The shots a walk of the lines at the interval holds at most: each
    // segment's at the interval, or its start, and each line's end.
    static std::size_t expectedShots(const std::vector<PreplotLine>& lines, int interval);

    // Whether a walk of the lines is being made (by a store walking them,
    // say), for the writers waiting for it.
    bool walking(const std::vector<PreplotLine>& lines) const;

    std::size_t keptBytes() const;
    // The most bytes kept at once so far.
    std::size_t peakKeptBytes() const;
    std::size_t walksComputed() const;

private:
    struct Entry {
        Key key;
        std::uint64_t used = 0;
        std::shared_ptr<const PreplotShotWalk> walk;
    };
    // Under mutex_.
    std::shared_ptr<const PreplotShotWalk> find(const Key& key);
    bool pending(const Key& key) const;
    std::size_t keptBytesLocked() const;
    // The walk; with onLine set, also the walk without offsets in *onLine
    // (complete when the walk is).
    std::shared_ptr<PreplotShotWalk> compute(const std::vector<PreplotLine>& lines, int interval, bool offsets,
                                             const LineStore* store, bool keepShots,
                                             std::shared_ptr<PreplotShotWalk>* onLine = nullptr);
    // compute without mutex_ (held by lock on entry and on return), keeping
    // the walk when complete and keep is set, and the walk without offsets
    // made with it; those to be kept are pending meanwhile.
    std::shared_ptr<PreplotShotWalk> computeAndKeep(std::unique_lock<std::mutex>& lock,
                                                    const std::vector<PreplotLine>& lines, const Key& key,
                                                    const LineStore* store, bool keep);
    void keep(const Key& key, std::shared_ptr<const PreplotShotWalk> walk);

    PreplotData* model;
    std::size_t budget;
    // Guards what follows; never held while walking.
    mutable std::mutex mutex_;
    std::condition_variable made_;  // a pending walk is done
    std::vector<Entry> entries_;
    std::vector<Key> pending_;  // walks being made, to be kept
    std::uint64_t clock_ = 0;
    std::size_t computed_ = 0;
    std::size_t peak_ = 0;
    bool onLine_ = false;
};

}  // namespace Domain
