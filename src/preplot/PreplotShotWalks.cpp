/*
 * Turns a line set into stored shots: compute runs one processor over the lines in order and
 * appends each shot to one flat array cut up by line offsets. walk answers from the kept entries,
 * waits for a pending walk with the same key, or makes it through computeAndKeep. walkEach passes
 * each line's shots to a callback, either in turn or across a bounded queue fed by a helper
 * thread. The entries, the pending list and the counters share one mutex, which computeAndKeep
 * releases while compute runs. A finished walk enters the entries before its pending mark goes, so
 * a waiter that wakes finds it.
 */
#include "preplot/PreplotShotWalks.h"

#include "preplot/PreplotData.h"
#include "preplot/PreplotShotProcessor.h"
#include "preplot/SecondaryCRSLink.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <system_error>
#include <thread>

namespace Domain {

std::span<const WalkedShot> PreplotShotWalk::line(std::size_t i) const
{
    if (i + 1 >= starts_.size())
        return {};
    return {shots_.data() + starts_[i], starts_[i + 1] - starts_[i]};
}

// Counts capacity rather than size, so room reserved but not filled also weighs against the
// budget.
std::size_t PreplotShotWalk::bytes() const
{
    return shots_.capacity() * sizeof(WalkedShot) + starts_.capacity() * sizeof(std::size_t);
}

PreplotShotWalks::PreplotShotWalks(PreplotData* model, std::size_t budgetBytes) : model(model), budget(budgetBytes) {}

namespace {

// The processor's own source-offset choice.
bool sourceRecords(const PreplotData& model)
{
    return model.project.shot_points.recordType() == App::RecordType::Source;
}

}  // namespace

bool PreplotShotWalks::Key::operator<(const Key& other) const
{
    // std::less gives a total order even for pointers into different arrays, which the built-in <
    // does not promise.
    if (lines != other.lines)
        return std::less<const PreplotLine*>()(lines, other.lines);
    if (count != other.count)
        return count < other.count;
    if (interval != other.interval)
        return interval < other.interval;
    return offsets < other.offsets;
}

PreplotShotWalks::Key PreplotShotWalks::key(const std::vector<PreplotLine>& lines, int interval) const
{
    return key(lines, interval, sourceRecords(*model));
}

// At interval 0 the offsets flag becomes false whatever was asked, so requests with and without
// offsets get equal keys and share one walk.
PreplotShotWalks::Key PreplotShotWalks::key(const std::vector<PreplotLine>& lines, int interval,
                                            bool sourceOffsets) const
{
    // The processor applies offsets only to walks at an interval.
    return {lines.data(), lines.size(), interval, interval > 0 && sourceOffsets};
}

void PreplotShotWalks::keepOnLineWalks(bool on)
{
    // computeAndKeep reads the switch under the same mutex when a walk begins, so a change affects
    // later walks and not one already running.
    const std::lock_guard<std::mutex> lock(mutex_);
    onLine_ = on;
}

std::shared_ptr<const PreplotShotWalk> PreplotShotWalks::walk(const std::vector<PreplotLine>& lines, int interval)
{
    return walk(lines, interval, sourceRecords(*model));
}

std::shared_ptr<const PreplotShotWalk> PreplotShotWalks::walk(const std::vector<PreplotLine>& lines, int interval,
                                                              bool sourceOffsets)
{
    const Key wanted = key(lines, interval, sourceOffsets);
    std::unique_lock<std::mutex> lock(mutex_);
    // Both checks run again after each wake-up, since made_ signals the end of any pending walk
    // and not just this one. If the awaited walk was cut short or threw, it is neither kept nor
    // pending, and this thread goes on to make it.
    while (true) {
        if (std::shared_ptr<const PreplotShotWalk> kept = find(wanted))
            return kept;
        if (!pending(wanted))
            break;
        made_.wait(lock);
    }
    // The lock is still held from the failed lookup until computeAndKeep marks the key pending, so
    // two callers of walk cannot both start the same walk.
    return computeAndKeep(lock, lines, wanted, nullptr, true);
}

namespace {

// The walked lines on their way from the walking thread to the storing one,
// in walk order. The walking side waits while the lines queued hold
// HANDOFF_SHOTS shots or more; the storing side waits for the next line.
// Each side stopping ends the other's wait.
class LineHandoff {
public:
    struct Line {
        std::size_t index = 0;
        std::vector<WalkedShot> shots;
    };

    explicit LineHandoff(std::size_t shotLimit) : limit_(shotLimit) {}

    // Walking side (one thread): false once the store has stopped. The
    // shots are copied outside the lock.
    bool put(std::size_t index, std::span<const WalkedShot> shots)
    {
        Line line;
        line.index = index;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // The empty-queue test lets a line larger than the limit through; without it such a
            // line would wait forever. The limit is checked before adding: at 16384, with 16000
            // shots queued, a line of 1000 still goes in, and the next waits until the total falls
            // below the limit.
            changed_.wait(lock, [&] { return stopped_ || queue_.empty() || queuedShots_ < limit_; });
            if (stopped_)
                return false;
            // Buffers the storing side has finished with come back here, so their capacity is used
            // again instead of allocating for each line.
            if (!spare_.empty()) {
                line.shots = std::move(spare_.back());
                spare_.pop_back();
            }
        }
        // The span points into the walk's own array, which compute may clear or grow once this
        // call returns, so the queue needs its own copy.
        line.shots.assign(shots.begin(), shots.end());
        const std::lock_guard<std::mutex> lock(mutex_);
        // The lock was released during the copy, so a stop may have come since the first check.
        if (stopped_)
            return false;
        queuedShots_ += shots.size();
        queue_.push_back(std::move(line));
        changed_.notify_all();
        return true;
    }
    // Walking side: no more lines.
    void end()
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        ended_ = true;
        changed_.notify_all();
    }
    // Storing side: the next line into line (its former shots kept for
    // reuse); false when the walk has ended and every line is taken.
    bool take(Line& line)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return ended_ || !queue_.empty(); });
        // An empty queue here means the walk has ended. Lines still queued when end was called are
        // handed out first.
        if (queue_.empty())
            return false;
        if (line.shots.capacity() > 0) {
            line.shots.clear();
            spare_.push_back(std::move(line.shots));
        }
        line = std::move(queue_.front());
        queue_.pop_front();
        // line already holds the shots just taken, so this subtracts the same number that put
        // added.
        queuedShots_ -= line.shots.size();
        changed_.notify_all();
        return true;
    }
    // Storing side: no more lines wanted.
    void stop()
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopped_ = true;
        changed_.notify_all();
    }

private:
    const std::size_t limit_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Line> queue_;
    std::vector<std::vector<WalkedShot>> spare_;
    std::size_t queuedShots_ = 0;
    bool ended_ = false;
    bool stopped_ = false;
};

}  // namespace

void PreplotShotWalks::walkEach(const std::vector<PreplotLine>& lines, int interval, bool keepWalk,
                                const LineStore& store, int threads)
{
    const Key wanted = key(lines, interval);
    const auto walkHere = [&] {
        std::unique_lock<std::mutex> lock(mutex_);
        computeAndKeep(lock, lines, wanted, &store, keepWalk);
    };
    if (threads < 2) {
        walkHere();
        return;
    }
    LineHandoff handoff(HANDOFF_SHOTS);
    std::exception_ptr failure;
    std::thread walker;
    // The helper catches its own exceptions, so a system_error caught below can only come from
    // starting the thread. No line has then been walked or stored, and walking here begins from
    // the first line.
    try {
        walker = std::thread([&] {
            try {
                const LineStore put = [&](std::size_t i, std::span<const WalkedShot> shots) {
                    return handoff.put(i, shots);
                };
                std::unique_lock<std::mutex> lock(mutex_);
                computeAndKeep(lock, lines, wanted, &put, keepWalk);
            } catch (...) {
                // Written before the thread ends and read only after the join, so it needs no
                // lock.
                failure = std::current_exception();
            }
            // Also runs after a failure; otherwise take would wait forever for a line that never
            // comes.
            handoff.end();
        });
    } catch (const std::system_error&) {
        // No thread to be had: walked and stored in turn.
        walkHere();
        return;
    }
    // The helper is joined however the store ends.
    struct Joined {
        std::thread& thread;
        LineHandoff& handoff;
        ~Joined()
        {
            // The helper may be blocked in put on a full queue. Stopping first releases it;
            // joining first would deadlock.
            handoff.stop();
            thread.join();
        }
    };
    bool stopped = false;
    {
        // The inner scope ends the helper before failure is read, and also when store throws on
        // this thread.
        const Joined joined{walker, handoff};
        LineHandoff::Line line;
        while (!stopped && handoff.take(line))
            stopped = !store(line.index, line.shots);
    }
    if (failure)
        std::rethrow_exception(failure);
    // The helper may have walked every line before the store stopped: a
    // walk its store stopped is not kept, as on one thread.
    if (stopped && keepWalk)
        drop(wanted);
}

std::shared_ptr<PreplotShotWalk> PreplotShotWalks::computeAndKeep(std::unique_lock<std::mutex>& lock,
                                                                  const std::vector<PreplotLine>& lines,
                                                                  const Key& wanted, const LineStore* store,
                                                                  bool keepWalk)
{
    Key onLineKey = wanted;
    onLineKey.offsets = false;
    // The walk without offsets is made alongside only if the main walk is to be kept and has
    // offsets itself; otherwise both keys would be equal.
    const bool withOnLine = keepWalk && wanted.offsets && onLine_ && !find(onLineKey) && !pending(onLineKey);
    std::vector<Key> making;
    if (keepWalk)
        making.push_back(wanted);
    if (withOnLine)
        making.push_back(onLineKey);
    pending_.insert(pending_.end(), making.begin(), making.end());
    ++computed_;
    // Whatever happens, the walks are no longer pending once this is done.
    struct Made {
        PreplotShotWalks& walks;
        std::unique_lock<std::mutex>& lock;
        const std::vector<Key>& making;
        ~Made()
        {
            // If compute threw, the lock is still released and has to be taken again before
            // pending_ is touched. On the normal path it is already held, and locking it twice
            // would throw.
            if (!lock.owns_lock())
                lock.lock();
            for (const Key& k : making)
                walks.pending_.erase(std::find(walks.pending_.begin(), walks.pending_.end(), k));
            walks.made_.notify_all();
        }
    } made{*this, lock, making};
    // store runs inside compute and may call this object's own methods, which take the same
    // non-recursive mutex. Other writers can also look up kept walks meanwhile.
    lock.unlock();
    std::shared_ptr<PreplotShotWalk> onLine;
    std::shared_ptr<PreplotShotWalk> walked =
        compute(lines, wanted.interval, wanted.offsets, store, keepWalk, withOnLine ? &onLine : nullptr);
    lock.lock();
    // An aborted or stopped walk still goes back to the caller but never enters the entries, where
    // a later reader would take it for the whole line set.
    if (keepWalk && walked->complete()) {
        keep(wanted, walked);
        if (onLine && onLine->complete())
            keep(onLineKey, std::move(onLine));
    }
    return walked;
}

void PreplotShotWalks::drop(const std::vector<PreplotLine>& lines)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    // Matches on address and count alone, so walks at every interval, with or without offsets, go
    // together.
    std::erase_if(entries_, [&](const Entry& entry) {
        return entry.key.lines == lines.data() && entry.key.count == lines.size();
    });
}

void PreplotShotWalks::drop(const Key& walk)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(entries_, [&](const Entry& entry) { return entry.key == walk; });
}

void PreplotShotWalks::keepOnly(const std::vector<Key>& walks)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(entries_,
                  [&](const Entry& entry) { return std::find(walks.begin(), walks.end(), entry.key) == walks.end(); });
}

std::size_t PreplotShotWalks::expectedShots(const std::vector<PreplotLine>& lines, int interval)
{
    std::size_t expected = 0;
    for (const PreplotLine& line : lines) {
        // One shot for each segment start plus the line end. Two segments with num_sp 100 and 45
        // at interval 10 give 2 + 1 + 10 + 4 = 17; at interval 0 they give 3.
        expected += line.segments.size() + 1;
        if (interval > 0)
            for (const PreplotLineSegment& segment : line.segments)
                expected += static_cast<std::size_t>(std::max(segment.num_sp, 0) / interval);
    }
    return expected;
}

std::size_t PreplotShotWalks::keptBytes() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return keptBytesLocked();
}

std::size_t PreplotShotWalks::keptBytesLocked() const
{
    std::size_t total = 0;
    for (const Entry& entry : entries_)
        total += entry.walk->bytes();
    return total;
}

std::size_t PreplotShotWalks::peakKeptBytes() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return peak_;
}

std::size_t PreplotShotWalks::walksComputed() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return computed_;
}

std::shared_ptr<const PreplotShotWalk> PreplotShotWalks::find(const Key& wanted)
{
    for (Entry& entry : entries_) {
        if (entry.key == wanted) {
            // Each hit renews the entry's stamp, which is what keep compares to find the least
            // recently used walk.
            entry.used = ++clock_;
            return entry.walk;
        }
    }
    return nullptr;
}

bool PreplotShotWalks::walking(const std::vector<PreplotLine>& lines) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Only walks that are to be kept are listed in pending_, so a walkEach call with keepWalk off
    // does not show here.
    return std::any_of(pending_.begin(), pending_.end(), [&](const Key& k) { return k.lines == lines.data(); });
}

bool PreplotShotWalks::pending(const Key& wanted) const
{
    return std::find(pending_.begin(), pending_.end(), wanted) != pending_.end();
}

std::shared_ptr<PreplotShotWalk> PreplotShotWalks::compute(const std::vector<PreplotLine>& lines, int interval,
                                                           bool offsets, const LineStore* store, bool keepShots,
                                                           std::shared_ptr<PreplotShotWalk>* onLine)
{
    auto walked = std::make_shared<PreplotShotWalk>();
    std::shared_ptr<PreplotShotWalk> twin;
    if (onLine) {
        twin = std::make_shared<PreplotShotWalk>();
        *onLine = twin;
    }
    if (keepShots) {
        const std::size_t expected = expectedShots(lines, interval);
        // twin is null unless the walk without offsets was asked for, hence the test inside the
        // loop.
        for (PreplotShotWalk* w : {walked.get(), twin.get()}) {
            if (w) {
                w->shots_.reserve(expected);
                w->starts_.reserve(lines.size() + 1);
            }
        }
    }
    // A secondary CRS pass walks the primary pass's lines and converts what
    // it walked.
    SecondaryCRSLink* link = model->secondaryLink.get();
    PreplotData* walker = link ? &link->primary() : model;
    const std::vector<PreplotLine>* walkedLines = link ? link->primaryLines(*model, lines) : &lines;
    if (walkedLines == nullptr) {
        link->fail("the shots of a line set the primary pass does not hold cannot be converted");
        link = nullptr;
        walker = model;
        walkedLines = &lines;
    }
    const bool obn = model->project.isOBN();
    // The exclusion test uses the position as walked, in the walker model's coordinates. The
    // conversion to the secondary CRS comes last and changes only the stored copy.
    const auto keepShot = [&](PreplotShotWalk& walk, std::size_t segment, const PreplotPoint& shot) {
        WalkedShot& kept = walk.shots_.emplace_back();
        kept.num = shot.num;
        kept.E = shot.E;
        kept.N = shot.N;
        kept.lat = shot.lat;
        kept.lon = shot.lon;
        kept.src_id = shot.src_id;
        kept.segment = static_cast<std::uint32_t>(segment);
        if (obn) {
            PreplotOBNNode node;
            node.E = shot.E;
            node.N = shot.N;
            kept.rejected = walker->obnNodeQuery(node);
        }
        if (link)
            link->toSecondary(kept.E, kept.N, kept.lat, kept.lon);
    };
    // One processor serves all lines because its dithering draws carry over from line to line; a
    // new one for each line would restart the sequence and move the dithered shots.
    PreplotShotProcessor shots(walker, interval);
    shots.setSourceOffsetFlag(offsets);
    std::vector<PreplotPoint> onLineShots;
    if (twin)
        shots.setOnLineShots(&onLineShots);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Returning here leaves complete_ false, and starts_ covers just the lines finished so
        // far.
        if (model->aborted.load())
            return walked;
        // Stays 0 for every line when shots are not kept, since the array is cleared after each
        // one.
        const std::size_t start = walked->shots_.size();
        onLineShots.clear();
        shots.walkLineShots((*walkedLines)[i],
                            [&](std::size_t segment, PreplotPoint& shot) { keepShot(*walked, segment, shot); });
        // The two lists are paired by index below, so differing counts would give shots the wrong
        // segment. Resetting *onLine as well tells computeAndKeep there is nothing to keep, while
        // the main walk carries on.
        if (twin && onLineShots.size() != walked->shots_.size() - start) {
            // Not one shot on the line for each shot walked: not kept.
            twin.reset();
            onLine->reset();
            shots.setOnLineShots(nullptr);
        }
        if (twin) {
            // The processor makes the shots on the line in walk order.
            for (std::size_t k = 0; k < onLineShots.size(); ++k)
                keepShot(*twin, walked->shots_[start + k].segment, onLineShots[k]);
            twin->starts_.push_back(twin->shots_.size());
        }
        // Called before the line's end goes into starts_, so a line at which store stops is not
        // reachable through line().
        if (store && !(*store)(i, {walked->shots_.data() + start, walked->shots_.size() - start}))
            return walked;
        if (keepShots)
            walked->starts_.push_back(walked->shots_.size());
        else
            walked->shots_.clear();
    }
    walked->complete_ = true;
    if (twin)
        twin->complete_ = true;
    return walked;
}

void PreplotShotWalks::keep(const Key& walked, std::shared_ptr<const PreplotShotWalk> walk)
{
    entries_.push_back({walked, ++clock_, std::move(walk)});
    // The newest walk stays even alone past the budget: its writer holds it
    // anyway.
    while (entries_.size() > 1 && keptBytesLocked() > budget) {
        // The new entry has the highest stamp, so it is never picked while another remains.
        // Erasing drops only this object's reference.
        const auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                             [](const Entry& a, const Entry& b) { return a.used < b.used; });
        entries_.erase(oldest);
    }
    // Measured after the evictions, so the brief excess before them is not counted.
    peak_ = std::max(peak_, keptBytesLocked());
}

}  // namespace Domain
