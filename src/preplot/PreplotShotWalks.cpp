#include "preplot/PreplotShotWalks.h"

#include "preplot/PreplotData.h"
#include "preplot/PreplotSharedModelLock.h"
#include "preplot/PreplotShotProcessor.h"

#include <algorithm>

namespace Domain {

std::span<const WalkedShot> PreplotShotWalk::line(std::size_t i) const
{
    if (i + 1 >= starts_.size())
        return {};
    return {shots_.data() + starts_[i], starts_[i + 1] - starts_[i]};
}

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

std::shared_ptr<const PreplotShotWalk> PreplotShotWalks::walk(const std::vector<PreplotLine>& lines, int interval)
{
    return walk(lines, interval, sourceRecords(*model));
}

std::shared_ptr<const PreplotShotWalk> PreplotShotWalks::walk(const std::vector<PreplotLine>& lines, int interval,
                                                              bool sourceOffsets)
{
    // Walking reads the model's geodesy; the cache is the pass's.
    const SharedModelLock::Reacquire locked;
    // The processor applies offsets only to walks at an interval.
    const bool offsets = interval > 0 && sourceOffsets;
    if (std::shared_ptr<const PreplotShotWalk> kept = find(lines, interval, offsets))
        return kept;
    return computeAndKeep(lines, interval, offsets, nullptr, true);
}

void PreplotShotWalks::walkEach(const std::vector<PreplotLine>& lines, int interval, bool keepWalk,
                                const LineStore& store)
{
    const SharedModelLock::Reacquire locked;
    const bool offsets = interval > 0 && sourceRecords(*model);
    computeAndKeep(lines, interval, offsets, &store, keepWalk);
}

std::shared_ptr<PreplotShotWalk> PreplotShotWalks::computeAndKeep(const std::vector<PreplotLine>& lines, int interval,
                                                                  bool offsets, const LineStore* store, bool keepWalk)
{
    std::shared_ptr<PreplotShotWalk> onLine;
    const bool withOnLine = keepWalk && offsets && onLine_ && !find(lines, interval, false);
    std::shared_ptr<PreplotShotWalk> walked =
        compute(lines, interval, offsets, store, keepWalk, withOnLine ? &onLine : nullptr);
    if (keepWalk && walked->complete()) {
        keep(lines, interval, offsets, walked);
        if (onLine && onLine->complete())
            keep(lines, interval, false, std::move(onLine));
    }
    return walked;
}

void PreplotShotWalks::drop(const std::vector<PreplotLine>& lines)
{
    std::erase_if(entries_, [&](const Entry& entry) { return entry.lines == lines.data() && entry.count == lines.size(); });
}

std::size_t PreplotShotWalks::keptBytes() const
{
    std::size_t total = 0;
    for (const Entry& entry : entries_)
        total += entry.walk->bytes();
    return total;
}

std::shared_ptr<const PreplotShotWalk> PreplotShotWalks::find(const std::vector<PreplotLine>& lines, int interval,
                                                              bool offsets)
{
    for (Entry& entry : entries_) {
        if (entry.lines == lines.data() && entry.count == lines.size() && entry.interval == interval &&
            entry.offsets == offsets) {
            entry.used = ++clock_;
            return entry.walk;
        }
    }
    return nullptr;
}

std::shared_ptr<PreplotShotWalk> PreplotShotWalks::compute(const std::vector<PreplotLine>& lines, int interval,
                                                           bool offsets, const LineStore* store, bool keepShots,
                                                           std::shared_ptr<PreplotShotWalk>* onLine)
{
    ++computed_;
    auto walked = std::make_shared<PreplotShotWalk>();
    std::shared_ptr<PreplotShotWalk> twin;
    if (onLine) {
        twin = std::make_shared<PreplotShotWalk>();
        *onLine = twin;
    }
    if (keepShots) {
        std::size_t expected = 0;
        for (const PreplotLine& line : lines) {
            expected += line.segments.size() + 1;
            if (interval > 0)
                for (const PreplotLineSegment& segment : line.segments)
                    expected += static_cast<std::size_t>(std::max(segment.num_sp, 0) / interval);
        }
        for (PreplotShotWalk* w : {walked.get(), twin.get()}) {
            if (w) {
                w->shots_.reserve(expected);
                w->starts_.reserve(lines.size() + 1);
            }
        }
    }
    const bool obn = model->project.isOBN();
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
            kept.rejected = model->obnNodeQuery(node);
        }
    };
    PreplotShotProcessor shots(model, interval);
    shots.setSourceOffsetFlag(offsets);
    std::vector<PreplotPoint> onLineShots;
    if (twin)
        shots.setOnLineShots(&onLineShots);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (model->aborted.load())
            return walked;
        const std::size_t start = walked->shots_.size();
        onLineShots.clear();
        shots.walkLineShots(lines[i],
                            [&](std::size_t segment, PreplotPoint& shot) { keepShot(*walked, segment, shot); });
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

void PreplotShotWalks::keep(const std::vector<PreplotLine>& lines, int interval, bool offsets,
                            std::shared_ptr<const PreplotShotWalk> walk)
{
    entries_.push_back({lines.data(), lines.size(), interval, offsets, ++clock_, std::move(walk)});
    // The newest walk stays even alone past the budget: its writer holds it
    // anyway.
    while (entries_.size() > 1 && keptBytes() > budget) {
        const auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                             [](const Entry& a, const Entry& b) { return a.used < b.used; });
        entries_.erase(oldest);
    }
}

}  // namespace Domain
