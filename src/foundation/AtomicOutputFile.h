#pragma once

// Output files replaced whole or not at all.
//
// An AtomicOutputFile writes under a temporary name in the folder of the
// final name and renames the file over the final name only when it is
// complete and on the disk (flushed and synced), so that the final name
// always holds a whole file: the old one or the new one. The temporary file
// is created exclusively and never through a link; the rename replaces a
// link at the final name instead of writing through it. A replaced regular
// file keeps its permissions. A final name held by anything else than a
// regular file or a link (a folder, a device, a pipe) is refused.
//
// Companions: a file that belongs with others (a shapefile's ".shp" beside
// its ".shx", ".dbf", ".prj", ...) writes them under the temporary path
// with only its extension changed; commit renames every regular file of the
// folder named so to the final name with that extension, the companions
// first and the main file last.
//
// Temporary names are "." + final stem + ".tmp-" + a random token + the
// final extension: hidden, and never one of a run's output names.
//
// Inside an OutputFileSet of its folder, commit syncs the files and hands
// them to the set, which puts them in place with the set's other files.
//
// Failures are values: the constructor leaves isOpen() false, commit gives
// false; errorCode() and errorText() then hold the system's reason, and the
// final files are as they were. Without a commit (a failure, an early
// return, an exception) the destructor removes every temporary file.
// One object belongs to one thread.

#include <cstddef>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Utils {

class AtomicOutputFile {
public:
    explicit AtomicOutputFile(const std::string& finalPath);
    ~AtomicOutputFile();
    AtomicOutputFile(const AtomicOutputFile&) = delete;
    AtomicOutputFile& operator=(const AtomicOutputFile&) = delete;

    bool isOpen() const { return stream_ != nullptr; }
    // The temporary file, open for reading and writing; null when not open.
    // Owned by this object: never closed by the caller.
    std::FILE* stream() const { return stream_; }
    const std::string& finalPath() const { return finalPath_; }
    const std::string& tempPath() const { return tempPath_; }

    // Puts the file and its companions in place (or, inside an output set,
    // hands them to it synced); false when anything could not be written,
    // synced or renamed (a companion already renamed stays in place; the
    // rest are removed).
    bool commit();
    // Removes the temporary files; the final ones stay as they were.
    void discard();
    bool committed() const { return committed_; }

    int errorCode() const { return errorCode_; }
    const std::string& errorText() const { return errorText_; }

    struct Staged {
        std::string tempName;
        std::string finalName;
    };

private:
    // The regular files named after the temporary stem, the main file last.
    std::vector<Staged> staged() const;
    void fail(int code);
    void removeTemporaries();
    // Renames the synced files over their final names, the main file last.
    static int renameStaged(int folder, const std::vector<Staged>& files);

    std::string finalPath_;
    std::string folderKey_;  // the folder, as output sets know it
    std::string tempPath_;
    std::string stem_;       // final name without its extension
    std::string extension_;  // with its dot; may be empty
    std::string tempStem_;   // temporary name without the extension
    int folder_ = -1;        // descriptor of the folder
    std::FILE* stream_ = nullptr;
    bool committed_ = false;
    int errorCode_ = 0;
    std::string errorText_;
};

// The files a piece of work writes into one folder, put in place together.
// While a set lives, every AtomicOutputFile of the folder (the path,
// lexically normalised) that commits is synced and left under its
// temporary name, and the set holds it; removeAtEnd names a file to delete
// then. publish deletes and renames them all at once (the files in the
// order they were committed, a file's companions before it), discard
// removes the temporaries and leaves the folder as it was; the destructor
// discards an unpublished set. A temporary's own companion (a file named
// as a temporary) is put in place at once, as without a set. One set of a
// folder at a time; the first one stays active. Thread-safe.
class OutputFileSet {
public:
    explicit OutputFileSet(const std::string& folder);
    ~OutputFileSet();
    OutputFileSet(const OutputFileSet&) = delete;
    OutputFileSet& operator=(const OutputFileSet&) = delete;

    // The set active for the folder, or null.
    static OutputFileSet* active(const std::string& folder);
    // False when another set of the folder was active already: this one
    // holds nothing.
    bool isActive() const { return registered_; }

    // Deletes the file (or link) name of the folder (a descriptor, which is
    // duplicated) when the set is published, if the name still holds what it
    // holds now, and drops a file of that name the set holds; a file
    // committed under the name later is put in place.
    void removeAtEnd(int folder, const std::string& name);
    // The final names of the files the set holds.
    std::vector<std::string> heldNames() const;
    // Whether name is a temporary file the set holds.
    bool holdsTemporary(const std::string& name) const;
    bool empty() const;

    // Puts the held files in place and deletes those named to go; false,
    // with one text per file that could not be, when anything failed (the
    // rest are still done).
    bool publish(std::vector<std::string>& failures);
    void discard();

private:
    friend class AtomicOutputFile;
    struct Entry {
        int folder = -1;  // owned
        std::string tempName;  // empty: a deletion
        std::string finalName;
        // What a deletion deletes: the file, unchanged since.
        unsigned long long device = 0;
        unsigned long long inode = 0;
        long long changedSeconds = 0;
        long long changedNanoseconds = 0;
    };
    // Takes the synced files of one commit (the main file last).
    void hold(int folder, const std::vector<AtomicOutputFile::Staged>& files);
    void dropLocked(const std::string& finalName);
    static void release(Entry& entry, bool removeTemporary);

    std::string key_;
    bool registered_ = false;
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
};

// Starts the disk write of a file being written once some megabytes have
// gathered, without waiting for it, so that the sync that puts the file in
// place waits for little and the disk works while the writer goes on.
// Call wrote after handing bytes to the file; the bytes and the file are
// unchanged.
class WritebackPacer {
public:
    static constexpr std::size_t STEP_BYTES = std::size_t{8} << 20;
    void wrote(std::FILE* file, std::size_t bytes);

private:
    std::size_t gathered_ = 0;
};

// A folder that a piece of work writes its files into, opened once. While
// it lives, every AtomicOutputFile whose folder is named as this one (the
// same path, lexically normalised) is created, synced and renamed in the
// folder opened here, and openInFolder opens files there: a folder moved,
// or swapped for a link, after the opening does not take the files
// elsewhere. Anchors of one path nest; the latest one counts. Thread-safe.
class AnchoredFolder {
public:
    explicit AnchoredFolder(const std::string& folder);
    ~AnchoredFolder();
    AnchoredFolder(const AnchoredFolder&) = delete;
    AnchoredFolder& operator=(const AnchoredFolder&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    int errorCode() const { return errorCode_; }
    int descriptor() const { return fd_; }
    // Where the opened folder is now, links resolved; empty when unknown.
    std::string currentPath() const;

private:
    std::string key_;
    int fd_ = -1;
    int errorCode_ = 0;
};

// A new descriptor (and open file description) of the latest anchored
// folder named folder, or -1 when none is anchored. The caller closes it.
int duplicateAnchoredFolder(const std::string& folder);

// open(2) of path, relative to its anchored folder when there is one;
// -1 with errno set on failure.
int openInFolder(const std::string& path, int flags, int mode = 0666);

// The final name of a temporary file an AtomicOutputFile leaves behind when
// its writer did not finish (a temporary of a temporary, as a companion
// written whole beside a file being written leaves, taken back to the
// end, or only one step with allLevels false); empty for any other name.
std::string finalNameOfTemporary(const std::string& name, bool allLevels = true);

// The bytes as a whole file at path (AtomicOutputFile); false, with the
// system's reason in errorText, when they could not be put in place.
bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& errorText);

// 0 when a file can be created in the folder (a probe is made and removed
// at once), else the system's error number (EACCES, EROFS, ENOENT, ...).
int fileCreationError(const std::string& folder);

// Whether an error number means that the place cannot be written at all
// (no right to write, a read-only file system), not that one write failed.
bool isReadOnlyError(int code);

}  // namespace Utils
