#pragma once

// An INI file held in memory: read whole, changed in memory, saved whole.
//
// Sections and keys are compared ignoring ASCII letter case and keep the
// order in which they first appeared. A line is split at its first "=";
// keys and values are trimmed. When a key appears twice in a section the
// first one wins (the later one is dropped); a section that appears twice
// is merged into the first. Comment lines (";" or "#") and other lines
// without "=" are kept where they stand; lines before the first section
// stay at the top.
//
// Files are read as UTF-8 when valid, else as Windows-1252, with a leading
// byte-order mark removed; they are written as UTF-8 with CR LF line ends,
// each section followed by an empty line. Saving is atomic: the text goes to
// a temporary file in the same folder, which then replaces the file, so a
// failed save leaves the old file as it was.
//
// A value holding a line break could not be stored on one line, so such a
// value is written escaped: "\:" followed by the value with "\" written as
// "\\", CR as "\r" and LF as "\n". A value that itself starts with "\:",
// after blanks or control characters included, is escaped the same way;
// every other value is written as it is. Values are trimmed when read, so a
// value with blanks or control characters at an end loses them at the
// first reading, and reads back unchanged from then on.
//
// Section names and keys that would not read back as themselves are
// refused: a line break in either, an empty or untrimmed key, a key holding
// "=" or starting with "[", ";" or "#", an untrimmed section name.
//
// A long file written section by section need not be held whole: sealed
// sections move to an unnamed temporary file (gone when the object and its
// copies are, or the process is killed) and come back into memory when one
// is read or written again. The text and the saved file are those of the
// same file unsealed, to the byte.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace App {

class IniFile {
public:
    IniFile() = default;

    // Replaces the contents with the file's; a missing file gives an empty
    // INI. False, with the reason in error, when the file exists but cannot
    // be read (the contents are then empty).
    bool loadFromFile(const std::string& path, std::string& error);
    // Which sections a reading keeps, by name as written.
    using SectionFilter = std::function<bool(std::string_view name)>;
    // As loadFromFile, keeping only the sections keep accepts (and the
    // lines before the first section). The file is read in pieces, twice
    // (to learn its encoding, then its lines), and never held whole.
    bool loadFromFile(const std::string& path, std::string& error, const SectionFilter& keep);

    // Writes the whole text atomically. A symbolic link is followed, so the
    // file it points to is replaced. False, with the reason in error, when
    // anything fails; the file on disk is then unchanged.
    bool saveToFile(const std::string& path, std::string& error) const;

    // Removes the temporary files that saves of this file left behind when
    // their process was killed (".<name>.<pid>.<n>.tmp" beside the file it
    // replaces, as saveToFile names them): those of processes that no longer
    // run, and any untouched for an hour (a save takes seconds; a process
    // number may have been given to another process since). The number
    // removed; files that cannot be removed are skipped.
    static int removeStaleTempFiles(const std::string& path);

    // The contents parsed from, or written as, INI text.
    void setText(std::string_view text);
    std::string text() const;

    void clear();

    // Seals the named sections that exist (see the header comment). When no
    // temporary file can be made or written they stay in memory.
    void sealSections(const std::vector<std::string>& sections);

    bool sectionExists(const std::string& section) const;
    bool valueExists(const std::string& section, const std::string& key) const;

    // The stored value, or def when the key is missing.
    std::string readString(const std::string& section, const std::string& key, const std::string& def) const;
    // True and the value when the key exists.
    bool tryReadString(const std::string& section, const std::string& key, std::string& value) const;

    // Adds or replaces the value; the section is added at the end when new.
    // False when the section name or the key is refused.
    bool writeString(const std::string& section, const std::string& key, const std::string& value);

    void deleteKey(const std::string& section, const std::string& key);
    // Deletes every one of keys from the section. Deleting costs the number
    // of keys, not the section's length, so rewriting a long list is linear.
    void deleteKeys(const std::string& section, const std::vector<std::string>& keys);
    void eraseSection(const std::string& section);

    std::vector<std::string> sectionNames() const;
    // The keys of a section in file order; empty when it is missing.
    std::vector<std::string> keyNames(const std::string& section) const;
    // The lines of a section that hold no value: neither a key line nor a
    // comment, or a key holding a control character (what a cut or
    // overwritten file leaves).
    std::size_t strayLineCount(const std::string& section) const;

    static bool isValidSectionName(std::string_view section);
    static bool isValidKey(std::string_view key);

    // The one-line form of a value, and back (see the header comment).
    static std::string escapeValue(std::string_view value);
    static std::string unescapeValue(std::string_view stored);

private:
    struct Line {
        bool isKey = false;
        std::string key;    // as first written
        std::string value;  // the value, or the whole line when not a key
        bool removed = false;
    };
    // Deleted key lines are only marked, and dropped in one pass once they
    // are many, so that deleting keys one by one stays linear.
    struct Section {
        std::string name;
        std::vector<Line> lines;
        std::unordered_map<std::string, std::size_t> keyIndex;  // folded key -> line
        std::size_t removedCount = 0;
        // Sealed: the lines are in the spill, at offset, bytes long.
        bool sealed = false;
        std::uint64_t spillOffset = 0;
        std::uint64_t spillBytes = 0;
        bool removeKey(const std::string& foldedKey);
        void compactIfSparse();
        void reindex();
    };

    class Spill;

    // Found sections are unsealed.
    // One line of the text into the contents; current is the section it
    // goes to, null before the first one or in a section not kept.
    void parseLine(std::string_view text, Section*& current, bool& skipping, const SectionFilter& keep);
    const Section* findSection(const std::string& section) const;
    Section* findSection(const std::string& section);
    Section& addSection(const std::string& name);
    void reindexSections();
    // Brings a sealed section's lines back; false (the section left sealed
    // and the object marked as failed) when the spill cannot be read.
    bool unseal(Section& section) const;
    // The lines of a section, read from the spill when it is sealed.
    bool linesOf(const Section& section, std::vector<Line>& lines) const;
    // The whole text in pieces, in order; false when the spill cannot be
    // read or the sink refuses a piece.
    bool writeText(const std::function<bool(std::string_view)>& sink) const;

    std::vector<std::string> preamble_;
    // Mutable for the sections a reader unseals.
    mutable std::vector<Section> sections_;
    std::unordered_map<std::string, std::size_t> sectionIndex_;  // folded name -> section
    std::shared_ptr<Spill> spill_;
    mutable bool spillFailed_ = false;  // a sealed section could not be read back
};

}  // namespace App
