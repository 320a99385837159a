/*
 * Keeps a most-recent-first code list in one INI section: add and remove both reload the file,
 * edit the list and save it, while codes reads through a temporary object and leaves settings_
 * alone.
 */
#include "epsgdb/RecentCodes.h"

#include <algorithm>

#include "foundation/IniSettings.h"

namespace Domain::EPSG {

namespace {

const std::string CODES_KEY = "Codes";

void removeFirst(std::vector<std::int32_t>& list, std::int32_t code)
{
    const auto it = std::find(list.begin(), list.end(), code);
    // Erasing at end() is undefined, so a code that is not in the list must be skipped.
    if (it != list.end())
        list.erase(it);
}

}  // namespace

RecentCodes::RecentCodes(const std::string& filePath, EntityType entityType)
    : filePath_(filePath), entityType_(entityType)
{
}

RecentCodes::~RecentCodes() = default;

std::string RecentCodes::sectionName() const
{
    return "RECENT_" + entityTypeShortName(entityType_);
}

std::vector<std::int32_t> RecentCodes::codes() const
{
    const App::IniSettings current(filePath_, true, MAX_CODES);
    return current.readIntList(sectionName(), CODES_KEY);
}

bool RecentCodes::add(std::int32_t code)
{
    reload();
    std::vector<std::int32_t> list = settings_->readIntList(sectionName(), CODES_KEY);
    removeFirst(list, code);
    list.insert(list.begin(), code);
    // A new code on a full list makes 101 entries, and the oldest, at the end, is cut.
    if (list.size() > static_cast<std::size_t>(MAX_CODES))
        list.resize(MAX_CODES);
    return save(list);
}

bool RecentCodes::remove(std::int32_t code)
{
    reload();
    std::vector<std::int32_t> list = settings_->readIntList(sectionName(), CODES_KEY);
    removeFirst(list, code);
    return save(list);
}

void RecentCodes::reload()
{
    settings_.reset();
    settings_ = std::make_unique<App::IniSettings>(filePath_, false, MAX_CODES);
}

// Uses settings_, which is null until reload has run.
bool RecentCodes::save(const std::vector<std::int32_t>& list)
{
    settings_->writeIntList(sectionName(), CODES_KEY, list);
    if (settings_->updateFile()) {
        errorText_.clear();
        return true;
    }
    // The fallback keeps errorText from being empty after a failure.
    errorText_ = settings_->error().empty() ? "cannot write " + filePath_ : settings_->error();
    return false;
}

}  // namespace Domain::EPSG
