/*
 * Stores and reloads the lines of a design version, with segments and points held in tables of
 * their own that refer to the line's id. Loading selects the line rows first and then runs one
 * query per line for its children. Saving clears the version, then inserts each line followed by
 * its segments. Points are not part of a save: insertPoints writes them separately, once
 * insertLine has given the line its id.
 */
#include "projectdb/PreplotLineRepository.h"

namespace Domain {

namespace {

// An empty result is no failure: selectAll clears the list.
void loadChildren(DB::MainDB& db, PreplotLineVec& lines, bool points,
                  const std::function<void(std::size_t)>& progress = {})
{
    // The count is raised before it is reported, so the callback sees 1 after the first line and
    // the list's size after the last.
    std::size_t done = 0;
    for (PreplotLine& line : lines) {
        if (points)
            db.preplotPointDao->selectAll(line.points, DB::PreplotPointFilter(line.id));
        else
            db.preplotLineSegmentDao->selectAll(line.segments, DB::PreplotLineSegmentFilter(line.id));
        if (progress)
            progress(++done);
    }
}

}  // namespace

bool PreplotLineRepository::hasLines(int version) const
{
    std::shared_ptr<DB::MainDB> db = open(DB::SQLite::ReadOnly);
    return db && db->preplotLineDao->exists(DB::PreplotVersionFilter(version));
}

bool PreplotLineRepository::loadLinesByTypeAndSubType(int version, PreplotLineVec& working, PreplotLineVec& input,
                                                      bool loadPointsToo, const LineStoreProgress& progress) const
{
    return runRead([&](DB::MainDB& db) {
        using Filter = DB::PreplotLineTypeAndSubTypeFilter;
        // This list receives both working and adjusted lines, so a caller has to tell them apart
        // by sub_type.
        db.preplotLineDao->selectAll(
            working, Filter(version, LINE_TYPE_SAIL, LINE_SUB_TYPE_WORKING, LINE_SUB_TYPE_ADJUSTED));
        db.preplotLineDao->selectAll(input, Filter(version, LINE_TYPE_SAIL, LINE_SUB_TYPE_AS_READ));
        int list = 0;
        for (PreplotLineVec* lines : {&working, &input}) {
            // Stays empty when the caller gave no callback, and loadChildren then reports nothing.
            // Otherwise it adds the list number: two working lines and one input line report (0,
            // 1), (0, 2) and (1, 1).
            std::function<void(std::size_t)> told;
            if (progress)
                told = [&progress, list](std::size_t done) { progress(list, done); };
            loadChildren(db, *lines, false, told);
            ++list;
        }
        // Points are loaded after all segments and are not reported, so progress ends before this
        // step.
        if (loadPointsToo) {
            loadPoints(db, working);
            loadPoints(db, input);
        }
        return true;
    });
}

bool PreplotLineRepository::loadLinesByType(int version, PreplotLineVec& sail, PreplotLineVec& cmp,
                                            PreplotLineVec& receiver, bool loadPointsToo) const
{
    return runRead([&](DB::MainDB& db) {
        // Infill lines are put into the sail list; their type field still tells them apart.
        db.preplotLineDao->selectAll(sail, DB::PreplotLineTypeFilter(version, LINE_TYPE_SAIL, LINE_TYPE_INFILL));
        db.preplotLineDao->selectAll(cmp, DB::PreplotLineTypeFilter(version, LINE_TYPE_CMP));
        db.preplotLineDao->selectAll(receiver, DB::PreplotLineTypeFilter(version, LINE_TYPE_RECEIVER));
        for (PreplotLineVec* lines : {&sail, &cmp, &receiver})
            loadSegments(db, *lines);
        if (loadPointsToo) {
            for (PreplotLineVec* lines : {&sail, &cmp, &receiver})
                loadPoints(db, *lines);
        }
        return true;
    });
}

bool PreplotLineRepository::loadSegments(DB::MainDB& db, PreplotLineVec& lines)
{
    loadChildren(db, lines, false);
    return true;
}

bool PreplotLineRepository::loadPoints(DB::MainDB& db, PreplotLineVec& lines)
{
    loadChildren(db, lines, true);
    return true;
}

bool PreplotLineRepository::saveLines(int version, PreplotLineVec& first, PreplotLineVec& second,
                                      const LineStoreProgress& progress) const
{
    return runUnit([&](DB::MainDB& db) { return saveLines(db, version, first, second, progress); });
}

bool PreplotLineRepository::saveLines(DB::MainDB& db, int version, PreplotLineVec& first, PreplotLineVec& second,
                                      const LineStoreProgress& progress)
{
    return runUnit(db, [&](DB::MainDB& unit) {
        // The filter names only the version, so lines of every type and sub type go. The two lists
        // together must therefore hold every line that is to remain.
        if (!unit.preplotLineDao->deleteWhere(DB::PreplotVersionFilter(version)))
            return false;
        int list = 0;
        for (PreplotLineVec* lines : {&first, &second}) {
            std::size_t stored = 0;
            for (PreplotLine& line : *lines) {
                if (!insertLine(version, unit, line))
                    return false;
                // Reported while the unit is still running, so a reported line is not final: a
                // later failure makes the whole save fail.
                if (progress)
                    progress(list, ++stored);
            }
            ++list;
        }
        return true;
    });
}

bool PreplotLineRepository::insertLine(int version, DB::MainDB& db, PreplotLine& line)
{
    // The insert writes a new id into the line, so the old values are kept to be put back if the
    // unit fails.
    const std::int32_t previousId = line.id;
    const std::int32_t previousVersion = line.version;
    line.version = version;
    const bool ok = runUnit(db, [&](DB::MainDB& unit) {
        if (!unit.preplotLineDao->insert(line, true))
            return false;
        // Segments can be prepared only now that the line has its id. Their idx is renumbered from
        // the list order, so segments that carried 4, 7 and 9 are stored as 0, 1 and 2.
        for (std::size_t i = 0; i < line.segments.size(); ++i) {
            line.segments[i].preplot_line_id = line.id;
            line.segments[i].idx = static_cast<std::int32_t>(i);
        }
        return unit.preplotLineSegmentDao->insertAll(line.segments);
    });
    if (!ok) {
        line.id = previousId;
        line.version = previousVersion;
    }
    return ok;
}

bool PreplotLineRepository::insertPoints(DB::MainDB& db, PreplotLine& line)
{
    // The line must already have been stored, since its id is what ties the points to it. There is
    // no unit here; the caller provides one if line and points must succeed together.
    for (PreplotPoint& point : line.points)
        point.preplot_line_id = line.id;
    return db.preplotPointDao->insertAll(line.points);
}

bool PreplotLineRepository::deleteLines(int version) const
{
    return runUnit([&](DB::MainDB& db) { return deleteLines(db, version); });
}

bool PreplotLineRepository::deleteLines(DB::MainDB& db, int version)
{
    return runUnit(db, [&](DB::MainDB& unit) {
        // Each type has its own delete, and the unit joins the four into one result. A new line
        // type has to be added to this list to be covered.
        for (std::int32_t type : {LINE_TYPE_SAIL, LINE_TYPE_CMP, LINE_TYPE_RECEIVER, LINE_TYPE_INFILL}) {
            if (!unit.preplotLineDao->deleteWhere(DB::PreplotLineTypeFilter(version, type)))
                return false;
        }
        return true;
    });
}

bool PreplotLineRepository::deleteLinesOfType(int version) const
{
    return runUnit([&](DB::MainDB& db) { return deleteLinesOfType(db, version); });
}

bool PreplotLineRepository::deleteLinesOfType(DB::MainDB& db, int version)
{
    return runUnit(db, [&](DB::MainDB& unit) {
        // Sail lines as read from the line file remain, as do CMP, receiver and infill lines.
        for (std::int32_t subType : {LINE_SUB_TYPE_WORKING, LINE_SUB_TYPE_ADJUSTED}) {
            if (!unit.preplotLineDao->deleteWhere(DB::PreplotLineTypeAndSubTypeFilter(version, LINE_TYPE_SAIL,
                                                                                      subType)))
                return false;
        }
        return true;
    });
}

bool PreplotLineRepository::deleteAdjustedLines(DB::MainDB& db, int version)
{
    // A single delete on the caller's connection, so that it can be part of a larger unit.
    return db.preplotLineDao->deleteWhere(
        DB::PreplotLineTypeAndSubTypeFilter(version, LINE_TYPE_SAIL, LINE_SUB_TYPE_ADJUSTED));
}

}  // namespace Domain
