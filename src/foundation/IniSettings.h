#pragma once

// Typed access to one INI file, and where the application settings file
// lives.
//
// The file is read whole when the object is built and written whole, and
// atomically, by updateFile, which says whether the save worked. Nothing is
// written when the object goes away: a caller that changed something calls
// updateFile. A read-write object also writes the file once when it is
// built, so a new file exists on disk from then on; a read-only object
// never writes.
//
// Text forms: integers in decimal; booleans "1" and "0"; hexadecimal values
// and colours "0x%08X" (a colour is 0x00BBGGRR); floats with the requested
// number of decimals and a point, rounded half-up; date-times as ISO 8601
// UTC text "yyyy-mm-ddThh:nn:ss.zzzZ"; strings as they are, or between "<<"
// and ">>" on request so that blanks at either end survive. A list is a
// count under key + "_Count" and its entries under key + "_0", key + "_1",
// ...; a window placement is name + "_Top", "_Left", "_Height", "_Width",
// "_State" and "_Visible". Reads never throw: a missing key gives the
// default, and a malformed value the fallback each operation names.

#include "foundation/AppDefinitions.h"
#include "foundation/IniFile.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace App {

class IniSettings {
public:
    // An empty path opens the application settings file (settingsFilePath);
    // any other path is used as it is (no extension added), made absolute.
    // A writable object creates the file's folder when missing; a read-only
    // one creates nothing and reads a missing file as empty. On failure isOk is false
    // and error() tells why.
    explicit IniSettings(const std::string& path, bool readOnly = false, int defaultListLength = 100);
    // Read-only, with only the sections keep accepts (see
    // IniFile::loadFromFile): a part of a long file.
    IniSettings(const std::string& path, int defaultListLength, const IniFile::SectionFilter& keep);
    // Empty, in memory only, tied to no file: for a text written and read
    // back (text), never saved.
    static std::unique_ptr<IniSettings> inMemory();
    IniSettings(const IniSettings&) = delete;
    IniSettings& operator=(const IniSettings&) = delete;
    virtual ~IniSettings();

    bool isOk() const { return ok_; }
    // The contents as INI text, as updateFile would write them.
    std::string text() const { return ini_ ? ini_->text() : std::string(); }
    const std::string& error() const { return error_; }
    const std::string& fileName() const { return fileName_; }
    bool isReadOnly() const { return readOnly_; }
    int defaultListLength() const { return defaultListLength_; }

    // Writes the whole file. False when it failed (ok is then cleared and the
    // reason kept as the error; the file on disk is unchanged) or when the
    // object is read-only or holds no file.
    bool updateFile();

    bool sectionExists(const std::string& section) const;
    // The names of the file's sections, in file order.
    std::vector<std::string> sectionNames() const;
    // See IniFile::strayLineCount.
    std::size_t strayLineCount(const std::string& section) const;
    // The key exists, or key + "_0" does (a list counts as present).
    bool valueExists(const std::string& section, const std::string& key) const;
    void eraseSection(const std::string& section);
    // See IniFile::sealSections: for a long file written section by section.
    void sealSections(const std::vector<std::string>& sections);

    // A write under a refused section name or key (see IniFile) is not
    // made; the error text says so.
    void writeString(const std::string& section, const std::string& key, const std::string& value,
                     bool quote = false);
    // With unquote a leading "<<" and a trailing ">>" are each removed when
    // present.
    std::string readString(const std::string& section, const std::string& key, const std::string& def,
                           bool unquote = false) const;
    // The text between "<<" and ">>" when the stored text is longer than 3
    // characters and has both; otherwise the text as stored.
    std::string readStringUnquoted(const std::string& section, const std::string& key,
                                   const std::string& def) const;

    // One Windows-1252 character, stored as a text of that character.
    void writeChar(const std::string& section, const std::string& key, char value);
    // The first character of the text; def when it is missing or empty.
    char readChar(const std::string& section, const std::string& key, char def) const;

    void writeInteger(const std::string& section, const std::string& key, std::int32_t value);
    // def when missing or not an integer ("0x" and "$" forms are read).
    std::int32_t readInteger(const std::string& section, const std::string& key, std::int32_t def) const;

    void writeBool(const std::string& section, const std::string& key, bool value);
    // Read as an integer: any value but 0 is true; def when missing or not
    // an integer.
    bool readBool(const std::string& section, const std::string& key, bool def) const;

    void writeHex(const std::string& section, const std::string& key, std::int32_t value);
    // def when missing; 0 when the text is not an integer.
    std::int32_t readHex(const std::string& section, const std::string& key, std::int32_t def) const;

    void writeColour(const std::string& section, const std::string& key, TColor colour);
    TColor readColour(const std::string& section, const std::string& key, TColor def) const;

    // Fixed decimals (a negative count counts as 0).
    void writeFloat(const std::string& section, const std::string& key, double value, int decimals);
    // def when missing or empty; 0.0 when the text is not a number.
    double readFloat(const std::string& section, const std::string& key, double def) const;

    // A value that readInteger, readBool, readFloat or readIntList met where
    // a number belongs and that is none (blank, a word, a unit after the
    // digits), in the order met; those reads gave their fallback. A reader
    // that must not take a fallback for a value of the file asks here.
    struct UnreadNumber {
        std::string section;
        std::string key;
        std::string text;
    };
    const std::vector<UnreadNumber>& unreadNumbers() const { return unreadNumbers_; }
    // The line, counted from 1, on which key stands in section in the file
    // at path (names compared as the settings compare them); 0 when the
    // file does not hold it there.
    static std::size_t lineOfKey(const std::string& path, const std::string& section, const std::string& key);

    // The empty text for a value outside the years 1 to 9999.
    void writeDateTime(const std::string& section, const std::string& key, TDateTime value);
    // With migrate a value stored in the older locale form (see
    // readLocaleDateTime) is read and rewritten as ISO 8601 in memory (on
    // disk at the next updateFile). Then the ISO text is read; def when it
    // is missing, empty or not a date-time.
    TDateTime readDateTime(const std::string& section, const std::string& key, TDateTime def, bool migrate = true);
    // The older locale form "dd/mm/yyyy hh:nn:ss" ("." or "-" may separate
    // the date too; the time, its seconds and milliseconds are optional);
    // def when empty or not in that form.
    TDateTime readLocaleDateTime(const std::string& section, const std::string& key, TDateTime def) const;

    static std::string countKey(const std::string& key);

    // Deletes the old list first, in either spelling, then writes the count
    // and the entries (key + "_" + i, or key + i without the underscore).
    void writeStringList(const std::string& section, const std::string& key, const std::vector<std::string>& list,
                         bool underscore = true);
    // The entries below the stored count (default: the default list length)
    // that exist, in index order; missing ones are skipped.
    std::vector<std::string> readStringList(const std::string& section, const std::string& key,
                                            bool underscore = true) const;
    void writeIntList(const std::string& section, const std::string& key, const std::vector<std::int32_t>& list);
    // As readStringList; an entry that is not an integer reads as 0.
    std::vector<std::int32_t> readIntList(const std::string& section, const std::string& key) const;
    // Deletes the entries key + "_" + i for every i below the larger of the
    // stored count and the default list length; the count key stays.
    void deleteList(const std::string& section, const std::string& key);
    // One spelling of the keys of an indexed list's entries: head, the
    // index in decimal, tail.
    struct IndexedKeyForm {
        std::string head;
        std::string tail;
    };
    // Deletes every key of the section that has one of the forms with an
    // index of first or more (names compared without case), so that a list
    // written shorter leaves no entries of its longer past.
    void deleteIndexedKeys(const std::string& section, const std::vector<IndexedKeyForm>& forms,
                           std::int64_t first);

    void writeWindowPlacement(const std::string& section, const std::string& name, const WindowPlacement& placement);
    WindowPlacement readWindowPlacement(const std::string& section, const std::string& name, std::int32_t top,
                                        std::int32_t left, std::int32_t height, std::int32_t width,
                                        std::int32_t state, bool visible) const;
    WindowPlacement readWindowPlacement(const std::string& section, const std::string& name,
                                        const WindowPlacement& def) const;
    bool hasWindowPlacement(const std::string& section, const std::string& name) const;

private:
    IniSettings() = default;
    IniSettings(const std::string& path, bool readOnly, int defaultListLength, const IniFile::SectionFilter& keep);
    void write(const std::string& section, const std::string& key, const std::string& value);
    // The integer of text; fallback, noted as unread, when it is none.
    std::int32_t integerOrNote(const std::string& section, const std::string& key, const std::string& text,
                               std::int32_t fallback) const;
    // Entries key + separator + i (i in canonical decimal, below limit), in
    // index order.
    std::vector<std::pair<std::int64_t, std::string>> listEntries(const std::string& section, const std::string& key,
                                                                  const std::string& separator,
                                                                  std::int64_t limit) const;

    std::string fileName_;
    std::unique_ptr<IniFile> ini_;
    bool ok_ = true;
    bool readOnly_;
    std::string error_;
    int defaultListLength_;
    mutable std::vector<UnreadNumber> unreadNumbers_;
};

// "marvolen.ini".
std::string settingsFileName();
// The per-user folder (userFolder(UserFolder::Settings),
// $XDG_CONFIG_HOME/ZELK/marvolen) unless the settings file exists only in
// the program's folder, where the user can move it (moveSettingsFile).
std::string settingsFolder();
std::string settingsFilePath();
// True when settingsFolder is the per-user folder.
bool settingsInUserFolder();

// Moves the settings file from the program folder to the per-user folder
// (toUserFolder) or back, after testSettingsFileWritable has found the
// target writable. False when it is not; the file then stays where it was.
bool moveSettingsFile(bool toUserFolder);

// Writes a test value into the target file and reads it back; when that
// works, moves an existing source file over the target. False when the
// target cannot be written (a target file made only for the test is then
// removed). A failed move throws std::filesystem::filesystem_error.
bool testSettingsFileWritable(const std::string& fromPath, const std::string& toPath);

}  // namespace App
