#pragma once

// The update check: when the scheduled check is due, where the update
// description lies, what it says and which lines of the what's-new text
// concern the planner.
//
// The description is an INI file at <web site>/media/software/<product in
// lower case>/<product>.inf:
//
//   [update]
//   newversion=1.41          the version on offer (dotted numbers)
//   date=28/02/2025          release date and time as dd/mm/yyyy and
//   time=14:30               hh:nn (shown to nobody; versions decide)
//   [whatsnew]
//   url=whatsnew.txt         the what's-new text
//   [files]
//   count=1
//   [file1]
//   url=marvolen_setup.exe   the file to download
//   size=48211456            its size in bytes (optional)
//   sha256=<64 hex digits>   its SHA-256 digest
//
// Addresses are absolute or relative to the description. A file is offered
// for download only over https, from a description read over https, with
// a digest and a plain file name; when any listed file falls short, none is
// offered (the problem says why).

#include "foundation/DateTimeUtils.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace App {

struct UpdateSchedule {
    int frequency = 3;  // 0 always, 1 daily, 2 weekly, 3 monthly, 4 never
    TDateTime lastCheck = 0.0;
};

// Whether the scheduled check is due at now: frequency 0 always; 1, 2 and
// 3 when more than 1, 7 or 30 whole days have passed since lastCheck;
// never otherwise. lastCheck becomes now in every case.
bool scheduledCheckDue(UpdateSchedule& schedule, TDateTime now);

// "APPLICATION", "UpdateWebSite" of the settings file; empty: no check.
std::string readUpdateWebSite(const std::string& settingsPath = {});

std::string updateDescriptionUrl(const std::string& webSite, const std::string& productName);

// One file of an update, as the description lists it.
struct UpdateFile {
    std::string url;          // absolute https address
    std::string name;         // the last part of its path
    std::int64_t size = -1;   // bytes; -1 when not given
    std::string sha256;       // 64 lower-case hexadecimal digits
};

struct UpdateDescription {
    std::string version;
    std::string whatsNew;             // absolute address; empty when none
    std::vector<UpdateFile> files;    // all listed files, or none
    std::string filesProblem;         // why listed files are not offered
};

// False when the text has no "newversion" of dotted numbers.
bool parseUpdateDescription(const std::string& text, const std::string& descriptionUrl,
                            UpdateDescription& description);

// The file name of an address when it is a plain name (letters, digits,
// ".", "-", "_", not starting with "."); empty otherwise.
std::string updateFileName(const std::string& url);

// Dotted numbers compared part by part (missing parts are 0).
bool isNewerVersion(const std::string& candidate, const std::string& current);

// The lines to show: those above the first line that begins with
// "Version: " + current, up to the line before the last heading that
// follows it (see the what's-new layout: headings "Version: x" each
// followed by their change lines); every line when there is no such
// heading; none when every line after it contains "Version".
std::vector<std::string> whatsNewSelection(const std::vector<std::string>& lines, const std::string& currentVersion);

struct UpdateCheckResult {
    bool reachable = false;
    bool newVersion = false;
    UpdateDescription description;
    std::vector<std::string> whatsNew;  // all lines of the text
};

// The whole check, for a worker thread: the web site's reachability, then
// the description, then (for a newer version) the what's-new text. A set
// stop flag ends a request within about a second and the check with it.
UpdateCheckResult checkForUpdate(const std::string& webSite, const std::string& productName,
                                 const std::string& currentVersion, const std::atomic<bool>* stop = nullptr);

}  // namespace App
