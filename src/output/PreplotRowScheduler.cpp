/*
 * Fixes the run order of an output pass's rows at construction, then hands them out one by one as
 * cores come free. Each row goes through start, finish and done, once each and in that order:
 * start takes a core, finish counts down the readers of the row's walk and set, and done gives the
 * core back. The counts are complete before a row can start, which is what lets finish recognise
 * the last reader.
 */
#include "output/PreplotRowScheduler.h"

#include <algorithm>
#include <numeric>

namespace Domain {

PreplotRowScheduler::PreplotRowScheduler(std::vector<Row> rows, std::size_t threads)
    : rows_(std::move(rows)), state_(rows_.size()), threads_(threads)
{
    order_ = runOrder();
    for (const Row& r : rows_) {
        if (!walked(r))
            continue;
        ++setRows_[r.set];
        ++walkReaders_[r.walk];
    }
}

void PreplotRowScheduler::putLast(const void* set)
{
    // A null set would stand for the rows that read no walk, so it leaves the order alone. The
    // partition is stable: both halves keep the sequence runOrder gave them.
    if (set != nullptr)
        std::stable_partition(order_.begin(), order_.end(), [&](std::size_t i) { return rows_[i].set != set; });
}

std::vector<PreplotRowScheduler::Key> PreplotRowScheduler::walksRead() const
{
    std::vector<Key> read;
    for (const auto& [walk, readers] : walkReaders_)
        read.push_back(walk);
    return read;
}

std::vector<std::size_t> PreplotRowScheduler::runOrder() const
{
    std::vector<const void*> sets{nullptr};
    std::vector<Key> walks;
    std::vector<double> walkWork;
    std::vector<std::size_t> walkOf(rows_.size(), 0);  // each walked row's walk
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Row& r = rows_[i];
        if (std::find(sets.begin(), sets.end(), r.set) == sets.end())
            sets.push_back(r.set);
        if (!walked(r))
            continue;
        walkOf[i] = static_cast<std::size_t>(std::find(walks.begin(), walks.end(), r.walk) - walks.begin());
        if (walkOf[i] == walks.size()) {
            walks.push_back(r.walk);
            walkWork.push_back(r.work);
        } else {
            walkWork[walkOf[i]] += r.work;
        }
    }
    // Each walk's place among them, the most work first (ties in the order
    // of their first readers).
    std::vector<std::size_t> byWork(walks.size());
    std::iota(byWork.begin(), byWork.end(), std::size_t{0});
    std::stable_sort(byWork.begin(), byWork.end(),
                     [&](std::size_t a, std::size_t b) { return walkWork[a] > walkWork[b]; });
    // Inverts byWork, from place to walk into walk to place. If walk A has rows of work 3 and 1
    // and walk B one row of 5, the sums are 4 and 5, so B gets rank 0 and A rank 1.
    std::vector<std::size_t> rank(walks.size());
    for (std::size_t k = 0; k < byWork.size(); ++k)
        rank[byWork[k]] = k;
    const auto heavier = [&](std::size_t a, std::size_t b) {
        const std::size_t ra = rank[walkOf[a]];
        const std::size_t rb = rank[walkOf[b]];
        return ra != rb ? ra < rb : rows_[a].work > rows_[b].work;
    };
    std::vector<std::size_t> order;
    for (const void* set : sets) {
        const std::size_t from = order.size();
        for (std::size_t i = 0; i < rows_.size(); ++i)
            if (rows_[i].set == set)
                order.push_back(i);
        if (set)
            std::stable_sort(order.begin() + static_cast<std::ptrdiff_t>(from), order.end(), heavier);
    }
    return order;
}

bool PreplotRowScheduler::hasRoom() const
{
    return running_ < threads_;
}

bool PreplotRowScheduler::waitsForWholeSet(const Row& row) const
{
    return row.wholeSet && wholeSetRunning_;
}

std::size_t PreplotRowScheduler::start()
{
    if (!hasRoom())
        return npos;
    for (std::size_t k = next_; k < order_.size(); ++k) {
        const std::size_t i = order_[k];
        const Row& r = rows_[i];
        // A whole-set row that must wait is passed over: with the order A, B, C, where A and B are
        // whole-set rows, C starts while A runs, and next_ stays at B until B has started.
        if (state_[i].started || waitsForWholeSet(r))
            continue;
        state_[i].started = true;
        ++running_;
        if (r.wholeSet)
            wholeSetRunning_ = true;
        while (next_ < order_.size() && state_[order_[next_]].started)
            ++next_;
        return i;
    }
    return npos;
}

PreplotRowScheduler::Release PreplotRowScheduler::finish(std::size_t row)
{
    const Row& r = rows_[row];
    if (!walked(r))
        return Release::Nothing;
    const bool lastOfWalk = --walkReaders_[r.walk] == 0;
    // Both counts go down before the answer is chosen; a second finish for the same row would wrap
    // them below zero.
    const bool lastOfSet = --setRows_[r.set] == 0;
    return lastOfSet ? Release::Set : lastOfWalk ? Release::Walk : Release::Nothing;
}

void PreplotRowScheduler::done(std::size_t row)
{
    const Row& r = rows_[row];
    --running_;
    if (r.wholeSet)
        wholeSetRunning_ = false;
    state_[row].done = true;
}

}  // namespace Domain
