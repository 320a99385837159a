#pragma once

// The EPSG codes of one entity type that the user picked last, most recent
// first, kept in an INI file ("recent_codes.ini" beside the EPSG database):
// section "RECENT_" + the type's short name ("RECENT_CRS"), list "Codes"
// ("Codes_Count", "Codes_0", "Codes_1", ...), at most 100 codes.
//
// Every operation reads the file afresh, so objects of several entity types
// on one file do not undo each other's changes; add and remove save the
// file at once (atomically) and say whether that worked. One thread at a
// time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "epsg/model/EPSGDefinitions.h"

namespace App {
class IniSettings;
}

namespace Domain::EPSG {

class RecentCodes {
public:
    static constexpr int MAX_CODES = 100;

    // Names the file; nothing is read or written yet, and only add and
    // remove create a missing file.
    RecentCodes(const std::string& filePath, EntityType entityType);
    ~RecentCodes();

    RecentCodes(const RecentCodes&) = delete;
    RecentCodes& operator=(const RecentCodes&) = delete;

    // The list as stored: the entries below the stored count (100 when it
    // is missing) that exist, in index order; a text that is not a number
    // reads as 0.
    std::vector<std::int32_t> codes() const;

    // Puts the code first (dropping its first earlier occurrence), keeps
    // the first 100 codes and saves. False when the file could not be
    // written; errorText then says why.
    bool add(std::int32_t code);
    // Drops the first occurrence of the code and saves, also when the code
    // was not in the list. False when the file could not be written.
    bool remove(std::int32_t code);

    // Why the last add or remove failed; empty after one that worked.
    const std::string& errorText() const { return errorText_; }

    const std::string& filePath() const { return filePath_; }
    EntityType entityType() const { return entityType_; }
    // "RECENT_" + the short name of the entity type.
    std::string sectionName() const;

private:
    // Reads the file again, ready to be changed and saved.
    void reload();
    bool save(const std::vector<std::int32_t>& list);

    std::string filePath_;
    std::unique_ptr<App::IniSettings> settings_;
    EntityType entityType_;
    std::string errorText_;
};

}  // namespace Domain::EPSG
