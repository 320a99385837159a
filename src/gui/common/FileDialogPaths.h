#pragma once

// Where file dialogs start, and filters in the form the dialogs read. No Qt.
//
// A path holding a character that no path may hold (NUL, '*' or '?') counts
// as empty. The name part of a path follows its last '/' or '\'; the folder
// part precedes it. Nothing here throws: a failure gives empty texts.

#include <string>
#include <vector>

namespace Gui {

// The folder a dialog starts in: for a path, its folder when it is an
// existing file, itself when it is an existing folder, else its folder part
// when that exists, else the fallback when that exists as a folder; for an
// empty path the fallback when it exists as a folder. "" when none of these
// holds. The fallback is made absolute; both are trimmed of blanks.
std::string initialFolder(const std::string& path, const std::string& fallback);

struct InitialPath {
    std::string fileName;
    std::string folder;
};

// The file name and the folder of a remembered path: an existing folder
// gives no name and the path; otherwise the name part with the path's
// folder part when that exists, else with the fallback when that exists as
// a folder, else with no folder.
InitialPath splitInitialPath(const std::string& path, const std::string& fallback);

// The path up to its first " >" (a blank then '>', which names an entry
// inside the file); the whole path when there is none.
std::string cutEntryName(const std::string& path);

// The name part and the folder part by the rule above.
std::string namePart(const std::string& path);
std::string folderPart(const std::string& path);

// One choice of a file dialog: its description and its patterns.
struct FileFilter {
    std::string description;
    std::vector<std::string> patterns;
};

// The pairs of a filter in the form "Graphics files|*.dxf;*.shp;|CSV
// files|*.csv|": a description, a bar, patterns separated by ';', a bar.
// Empty patterns are dropped.
std::vector<FileFilter> parseFileFilter(const std::string& filter);

// The same filter as a dialog reads it: "Graphics files (*.dxf *.DXF *.shp
// *.SHP);;CSV files (*.csv *.CSV)". Each pattern is offered in lower and in
// upper case, since file names match case-sensitively here; a pattern list
// already at the end of a description ("Text Files (*.txt)") is replaced.
std::vector<std::string> nameFilters(const std::string& filter);
std::string qtFileFilter(const std::string& filter);

}  // namespace Gui
