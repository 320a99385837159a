#pragma once

// The update check: when the scheduled check is due, where the update
// description lies, what it says and which lines of the what's-new text
// concern the planner.
//
// The description is an INI file at <web site>/media/software/<product in
// lower case>/<product>.inf, section "Marvolen": "Version" (dotted
// numbers), "WhatsNew" (address of the what's-new text, absolute or
// relative to the description) and "Download" (the web page to get the new
// version from; only http and https pages are offered). Nothing is
// downloaded and run.

#include "foundation/DateTimeUtils.h"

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

struct UpdateDescription {
    std::string version;
    std::string whatsNew;  // absolute address
    std::string download;  // empty when not an http or https page
};

// False when the text has no "Version" of dotted numbers.
bool parseUpdateDescription(const std::string& text, const std::string& descriptionUrl,
                            UpdateDescription& description);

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
// the description, then (for a newer version) the what's-new text.
UpdateCheckResult checkForUpdate(const std::string& webSite, const std::string& productName,
                                 const std::string& currentVersion);

}  // namespace App
