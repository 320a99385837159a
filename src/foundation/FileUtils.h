#pragma once

// Folder listings, file sizes, C-library file streams and opening documents
// with the user's default application.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/DateTimeUtils.h"

namespace Utils {

// One entry of a folder listing.
struct FileAttr {
    std::string entryPath;       // full path of the entry
    std::string entryName;       // name as the file system gives it
    std::string entryExtension;  // extension without its dot, empty when none
    bool isFolder = false;
    std::int64_t byteSize = 0;   // 0 for folders
    TDateTime lastWriteTime = 0.0;  // local time
};

// Whether a file name matches a mask with the wildcards "*" (any run of
// characters) and "?" (one character), ignoring letter case. "*.*" matches
// every name, also one without a dot, and a mask ending in ".*" also matches
// the name without any extension.
bool matchesFileMask(const std::string& name, const std::string& mask);

// The names (listFiles) or the attributes (listFileAttrs) of the files and
// folders in folder that match mask; the mask may carry a sub-folder
// ("Input/*.csv"). Not recursive; in name order, ignoring case; empty for a
// missing folder. An empty folder means the current one.
std::vector<std::string> listFiles(const std::string& folder, const std::string& mask);
std::vector<FileAttr> listFileAttrs(const std::string& folder, const std::string& mask);

// Where a symbolic link at path leads when that lies outside the folder
// holding the link (both resolved, a dangling link included); empty for a
// path that is no link or whose link stays inside its folder. Whoever writes
// such a file writes into another folder, perhaps another user's file.
std::string linkOutOfFolder(const std::string& path);

// Why path is no regular file to read: "it does not exist", "it is a
// folder", "it is a pipe (FIFO)", "it is a device", "it is a socket", "it is
// not a regular file"; empty for a regular file (a link is followed).
std::string notAFileText(const std::string& path);

// The size of a regular file in bytes; 0 when it cannot be opened.
std::int64_t fileSize(const std::string& path);

// A size for people in 1024-based units: "0 KB" for 0 or less, at least
// "1 KB" for a few bytes, whole KB and MB truncated, GB with at most one
// decimal ("1.5 GB").
std::string fileSizeText(std::int64_t size);

// The size of an open stream in bytes, its position left unchanged; 0 for
// no stream.
std::int64_t streamSize(std::FILE* stream);

// fopen; a mode beginning with "r" opens only an existing regular file, and
// never waits: a pipe, a device or a folder is refused. Null when the file
// cannot be opened.
std::FILE* openFile(const std::string& path, const std::string& mode);

// Closes the stream when there is one and sets it to null.
void closeFile(std::FILE*& stream);

// Opens a file, folder or link with the user's default application through
// the installed DocumentOpener; false when that failed or none is installed.
bool shellOpen(const std::string& file, const std::string& parameters);
bool openDocument(const std::string& target);

}  // namespace Utils
