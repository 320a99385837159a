#pragma once

// Splitting, joining and rewriting file paths, safe file names, numbered
// file names, folder creation and the program's own folders.
//
// Paths are UTF-8 with "/" as separator. The extension of a name starts at
// its last "."; the folder part never has a trailing separator except for the
// root itself. Unless noted, an empty path gives an empty text.

#include <cstddef>
#include <string>

namespace Utils {

// The part after the last separator.
std::string fileName(const std::string& path);

// The file name without its last extension.
std::string fileNameWithoutExtension(const std::string& path);

// The folder part, without a trailing separator ("/" for a file in the root).
std::string directoryName(const std::string& path);

// The absolute path, resolved against the current folder; "." and ".."
// steps are removed, links are not followed.
std::string fullPath(const std::string& path);

// fullPath of the folder part joined with the name without extension; a
// bare file name is resolved against the current folder.
std::string pathWithoutExtension(const std::string& path);

// relative joined to base; the other one when either is empty, relative
// alone when it is absolute.
std::string combinePaths(const std::string& base, const std::string& relative);

// folder joined with a file name that comes from outside data (a database
// record, a file), trimmed of blanks and tabs. False, with path empty, for a
// name that is empty, "." or "..", or holds a folder separator ("/" or "\"),
// a drive or stream colon or a control character, so that the name can never
// reach outside the folder.
bool plainFileInFolder(const std::string& folder, const std::string& fileName,
                       std::string& path);

// The last extension without its dot; empty when there is none or the name
// ends in a dot.
std::string extensionWithoutDot(const std::string& path);

// The path without its last extension; not made absolute.
std::string removeExtension(const std::string& path);

// removeExtension + "." + extension (given without dot); removeExtension
// alone for an empty extension.
std::string changeExtension(const std::string& path, const std::string& extension);

// The path unchanged when extension is empty or already the path's last
// extension (case-sensitive); otherwise path + "." + extension.
std::string ensureExtension(const std::string& path, const std::string& extension);

// A name that the file systems we exchange with accept: a reserved device
// name (CON, PRN, AUX, CLOCK$, NUL, COM0-9, LPT0-9, compared ignoring case)
// becomes "_name_", and each of \ / : * ? " < > | is replaced by replacement.
std::string validFileName(const std::string& name, const std::string& replacement);

// Why no file of the file systems we exchange with can carry the name (with
// suffixBytes more bytes, its extension), as a sentence; empty when one can.
// Refused: a blank name, one beginning with "." (hidden, or "." and ".."),
// one holding a control character or one of \ / : * ? " < > |, a reserved
// device name (as validFileName), and one longer than 255 bytes.
std::string fileNameProblem(const std::string& name, std::size_t suffixBytes = 0);

// For names of the form base.number.extension: the number moved by step,
// zero-padded to at least its old width (three digits when there was no
// number). A name without "." or a number that would go negative leaves
// the path unchanged.
std::string stepNumberedFileName(const std::string& path, int step);
std::string nextNumberedFileName(const std::string& path);
std::string previousNumberedFileName(const std::string& path);

// Creates the folder with its missing parents when it does not exist; true
// when it exists afterwards (false for an empty text). Never throws.
bool ensureFolder(const std::string& folder);

// The first folder on the way down from base to folder (base itself not
// counted) that is a link leading outside base, with where it leads (links
// resolved, as far as they exist); false when there is none, when folder
// does not lie below base or base does not exist. A link that stays inside
// base is no such folder.
bool findLinkOutOf(const std::string& base, const std::string& folder, std::string& link, std::string& target);
// Whether folder, lying below base, was found at resolved (its path with
// links resolved, as an opened folder tells it) outside base; false when
// folder does not lie below base, base does not exist or resolved is empty.
bool resolvedOutOf(const std::string& base, const std::string& folder, const std::string& resolved);

// The running executable's full path, its name without extension and its
// folder.
std::string programFileName();
std::string programBaseName();
std::string programFolder();

// The per-user configuration folder ($XDG_CONFIG_HOME, else ~/.config) and
// data folder ($XDG_DATA_HOME, else ~/.local/share); "" for the root folder.
// What goes where is App::userFolder's (foundation/UserFolders.h).
std::string userAppDataFolder();
std::string userDataFolder();

// userAppDataFolder + "/ZELK/" + subFolder; the folder is not created.
std::string makerDataFolder(const std::string& subFolder);

}  // namespace Utils
