/*
 * Turns typed settings (numbers, flags, colours, dates, lists, window places) into INI text and
 * back, on top of one IniFile held in memory. The typed writers end in write(), which changes only
 * memory; updateFile() puts the whole text on disk, so changes made after the last updateFile()
 * are lost. Readers give the caller's default for a missing key, and the integer and float readers
 * note text they cannot read in unreadNumbers_. While no IniFile is loaded, reads give defaults or
 * nothing and writes do nothing. The functions at the end choose between the user's folder and the
 * program's for the settings file and move it from one to the other.
 */
#include "foundation/IniSettings.h"

#include "foundation/DateTimeUtils.h"
#include "foundation/NumberFormat.h"
#include "foundation/PathUtils.h"
#include "foundation/StringUtils.h"
#include "foundation/TextEncoding.h"
#include "foundation/TextLineFile.h"
#include "foundation/UserFolders.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace App {

namespace {

const char* const kSettingsBaseName = "marvolen";

// Changes only ASCII letters, as IniFile does when it compares names. The length stays the same,
// so a position found in folded text is valid in the original too; listEntries relies on this.
std::string fold(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// The value of an index written in canonical decimal ("0", "17", never
// "017" or "+1"); -1 otherwise.
std::int64_t canonicalIndex(std::string_view digits)
{
    // Ten digits at most keep the value below 10,000,000,000, far inside 64 bits. Refusing leading
    // zeros gives each index exactly one spelling, so "7" and "07" can never both claim entry 7.
    if (digits.empty() || digits.size() > 10 || (digits.size() > 1 && digits[0] == '0'))
        return -1;
    std::int64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Reads up to maxDigits decimal digits (at least one) at pos.
bool readNumber(std::string_view text, std::size_t& pos, std::size_t minDigits, std::size_t maxDigits, int& value)
{
    // Stops at the first non-digit or after maxDigits, and leaves pos there even when it returns
    // false. With both limits at 2, "5:" fails and "123" gives 12 with pos before the "3"; the
    // caller must check what follows. The callers here ask for at most 4 digits, so value cannot
    // overflow.
    const std::size_t start = pos;
    value = 0;
    while (pos < text.size() && pos - start < maxDigits && text[pos] >= '0' && text[pos] <= '9')
        value = value * 10 + (text[pos++] - '0');
    return pos - start >= minDigits;
}

// "dd/mm/yyyy[ hh:nn[:ss[.zzz]]]", the date separated by "/", "." or "-".
bool parseLocaleDateTime(std::string_view text, TDateTime& result)
{
    // The day comes first: "3/4/2021" is 3 April. Only the form is checked here; whether the
    // numbers make a real date is left to tryEncodeDateTime, whose result is returned.
    Utils::DateTimeParts parts;
    std::size_t pos = 0;
    if (!readNumber(text, pos, 1, 2, parts.day) || pos >= text.size())
        return false;
    const char separator = text[pos];
    if (separator != '/' && separator != '.' && separator != '-')
        return false;
    ++pos;
    // The second separator must equal the first, so "3/4-2021" is refused.
    if (!readNumber(text, pos, 1, 2, parts.month) || pos >= text.size() || text[pos] != separator)
        return false;
    ++pos;
    if (!readNumber(text, pos, 4, 4, parts.year))
        return false;
    // The time is optional, but once anything follows the year it must be complete: a fifth year
    // digit or a trailing blank makes the text fail, which is why readLocaleDateTime trims first.
    if (pos < text.size()) {
        if (text[pos] != ' ')
            return false;
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
        if (!readNumber(text, pos, 1, 2, parts.hour) || pos >= text.size() || text[pos] != ':')
            return false;
        ++pos;
        if (!readNumber(text, pos, 2, 2, parts.minute))
            return false;
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            if (!readNumber(text, pos, 2, 2, parts.second))
                return false;
            if (pos < text.size() && text[pos] == '.') {
                ++pos;
                const std::size_t start = pos;
                if (!readNumber(text, pos, 1, 3, parts.millisecond))
                    return false;
                // Scales a short fraction to thousandths: ".5" is read as 5 with one digit, so it
                // is multiplied by 10 twice and gives 500; ".25" gives 250.
                for (std::size_t n = pos - start; n < 3; ++n)
                    parts.millisecond *= 10;
            }
        }
        if (pos != text.size())
            return false;
    }
    return Utils::tryEncodeDateTime(parts, result);
}

// True from the start of 1 January of year 1 up to, but not including, midnight after 31 December
// 9999. A day is 1.0, so last + 1.0 is that midnight, and times during the last day still pass.
// NaN and infinities are refused.
bool isFormattableDateTime(TDateTime value)
{
    TDateTime first = 0.0;
    TDateTime last = 0.0;
    Utils::tryEncodeDate(1, 1, 1, first);
    Utils::tryEncodeDate(9999, 12, 31, last);
    return std::isfinite(value) && value >= first && value < last + 1.0;
}

std::string userSettingsFolder()
{
    return userFolder(UserFolder::Settings);
}

}  // namespace

IniSettings::IniSettings(const std::string& path, bool readOnly, int defaultListLength)
    : IniSettings(path, readOnly, defaultListLength, {})
{
}

// A filtered object is always read-only: it holds only the sections that keep accepted, and saving
// it would drop the others from the file.
IniSettings::IniSettings(const std::string& path, int defaultListLength, const IniFile::SectionFilter& keep)
    : IniSettings(path, true, defaultListLength, keep)
{
}

// An exception does not leave this constructor; each failure ends with ok_ false and the reason in
// error_, so callers must check for it. ini_ is set only once loading has succeeded, and the other
// methods test it for null.
IniSettings::IniSettings(const std::string& path, bool readOnly, int defaultListLength,
                         const IniFile::SectionFilter& keep)
    : readOnly_(readOnly), defaultListLength_(defaultListLength)
{
    try {
        fileName_ = Utils::fullPath(path.empty() ? settingsFilePath() : path);
        // Checks the root on its own, so that a missing drive gets its own message instead of a
        // failure to create a folder or read a file. The error_code form keeps is_directory from
        // throwing.
        const std::string root = fs::path(fileName_).root_path().string();
        std::error_code ec;
        if (root.empty() || !fs::is_directory(root, ec)) {
            ok_ = false;
            error_ = "cannot find drive " + root;
            return;
        }
        const std::string folder = Utils::directoryName(fileName_);
        // Only a writable object creates the folder; opening a file read-only leaves the disk as
        // it was.
        if (!readOnly_ && !Utils::ensureFolder(folder)) {
            ok_ = false;
            error_ = "cannot create folder " + folder;
            return;
        }
        auto ini = std::make_unique<IniFile>();
        std::string loadError;
        if (!ini->loadFromFile(fileName_, loadError, keep)) {
            ok_ = false;
            error_ = loadError;
            return;
        }
        ini_ = std::move(ini);
        // Saving at once shows at opening whether the file can be written, and creates it when it
        // was missing. If this save fails, ok_ becomes false but ini_ stays loaded, so the values
        // can still be read.
        if (!readOnly_)
            updateFile();
    } catch (const std::exception& e) {
        ok_ = false;
        error_ = e.what();
    }
}

// Marked read-only so that updateFile() stops before it uses the empty fileName_. Writes still
// work, because write() looks only at ini_.
std::unique_ptr<IniSettings> IniSettings::inMemory()
{
    std::unique_ptr<IniSettings> settings(new IniSettings());
    settings->ini_ = std::make_unique<IniFile>();
    settings->readOnly_ = true;
    settings->defaultListLength_ = 100;
    return settings;
}

// Destroying the object does not save it; call updateFile() first to keep changes.
IniSettings::~IniSettings() = default;

// False without touching ok_ or error_ when there is nothing to save or the object is read-only; a
// failed save sets both. A later save that succeeds does not set ok_ back to true.
bool IniSettings::updateFile()
{
    if (!ini_ || readOnly_)
        return false;
    std::string saveError;
    if (!ini_->saveToFile(fileName_, saveError)) {
        ok_ = false;
        error_ = saveError;
        return false;
    }
    return true;
}

// Searches the file on disk, since IniFile offers no line numbers; unsaved changes in memory are
// therefore not seen. The result counts from 1, and 0 means not found or not readable. The first
// match is returned, in line with IniFile, where the first of two equal keys wins.
std::size_t IniSettings::lineOfKey(const std::string& path, const std::string& section, const std::string& key)
{
    std::vector<std::string> lines;
    if (!Utils::readTextLines(path, lines))
        return 0;
    const std::string wantedSection = fold(section);
    const std::string wantedKey = fold(key);
    bool inSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string text = Utils::trim(lines[i]);
        // One character cannot be both "[" and "]", so the text has at least two here and size() -
        // 2 cannot wrap. Every header sets inSection anew, so a section that appears twice is
        // searched in both places.
        if (text.starts_with('[') && text.ends_with(']'))
            inSection = fold(Utils::trim(text.substr(1, text.size() - 2))) == wantedSection;
        else if (const std::size_t eq = text.find('=');
                 inSection && eq != std::string::npos && fold(Utils::trim(text.substr(0, eq))) == wantedKey)
            return i + 1;
    }
    return 0;
}

bool IniSettings::sectionExists(const std::string& section) const
{
    return ini_ && ini_->sectionExists(section);
}

std::vector<std::string> IniSettings::sectionNames() const
{
    return ini_ ? ini_->sectionNames() : std::vector<std::string>{};
}

std::size_t IniSettings::strayLineCount(const std::string& section) const
{
    return ini_ ? ini_->strayLineCount(section) : 0;
}

// Also finds a list by its first entry: "Files" exists when "Files_0" does. An empty list has only
// its "_Count" key and does not count as existing.
bool IniSettings::valueExists(const std::string& section, const std::string& key) const
{
    return ini_ && (ini_->valueExists(section, key) || ini_->valueExists(section, key + "_0"));
}

void IniSettings::eraseSection(const std::string& section)
{
    if (ini_)
        ini_->eraseSection(section);
}

void IniSettings::sealSections(const std::vector<std::string>& sections)
{
    if (ini_)
        ini_->sealSections(sections);
}

// The typed writers all end here. A refused section name or key stores nothing and is reported
// only in error_; ok_ stays as it is.
void IniSettings::write(const std::string& section, const std::string& key, const std::string& value)
{
    if (!ini_)
        return;
    if (!ini_->writeString(section, key, value))
        error_ = "invalid INI section or key [" + section + "] " + key;
}

// IniFile trims values when it reads them, so blanks at the ends survive a save and reload only
// between the "<<" and ">>" markers.
void IniSettings::writeString(const std::string& section, const std::string& key, const std::string& value,
                              bool quote)
{
    write(section, key, quote ? "<<" + value + ">>" : value);
}

// Each marker is removed on its own, so "<<a" and "a>>" both give "a". The default passes through
// the same step and loses its markers too.
std::string IniSettings::readString(const std::string& section, const std::string& key, const std::string& def,
                                    bool unquote) const
{
    std::string text = ini_ ? ini_->readString(section, key, def) : def;
    if (unquote) {
        if (text.rfind("<<", 0) == 0)
            text.erase(0, 2);
        if (text.size() >= 2 && text.compare(text.size() - 2, 2, ">>") == 0)
            text.erase(text.size() - 2);
    }
    return text;
}

// Unlike readString, removes the markers only as a pair: "<<a" stays as it is. The shortest text
// with both is "<<>>", which gives an empty string.
std::string IniSettings::readStringUnquoted(const std::string& section, const std::string& key,
                                            const std::string& def) const
{
    const std::string text = readString(section, key, def, false);
    if (text.size() > 3 && text.rfind("<<", 0) == 0 && text.compare(text.size() - 2, 2, ">>") == 0)
        return text.substr(2, text.size() - 4);
    return text;
}

// The file is UTF-8, where a single byte above 127 is not a valid character, so the char is
// converted before it is stored.
void IniSettings::writeChar(const std::string& section, const std::string& key, char value)
{
    write(section, key, Utils::fromAnsi(std::string(1, value)));
}

char IniSettings::readChar(const std::string& section, const std::string& key, char def) const
{
    const std::string text = readString(section, key, Utils::fromAnsi(std::string(1, def)));
    if (text.empty())
        return def;
    // Takes a whole code point, not a byte: a letter such as "é" is two bytes in UTF-8, and half
    // of it could not be converted back.
    const std::string first = Utils::substrCodePoints(text, 0, 1);
    return Utils::toAnsi(first)[0];
}

void IniSettings::writeInteger(const std::string& section, const std::string& key, std::int32_t value)
{
    write(section, key, std::to_string(value));
}

std::int32_t IniSettings::readInteger(const std::string& section, const std::string& key, std::int32_t def) const
{
    std::string text;
    if (!ini_ || !ini_->tryReadString(section, key, text))
        return def;
    return integerOrNote(section, key, text, def);
}

// Tells a real 0 from unreadable text by parsing with two different fallbacks. "0" gives 0 both
// times and is accepted; "abc" gives 0, then 1, so it is noted and fallback is returned. Any other
// result than 0 needs no second parse.
std::int32_t IniSettings::integerOrNote(const std::string& section, const std::string& key, const std::string& text,
                                        std::int32_t fallback) const
{
    // No fallback is read from both 0 and 1.
    const std::int32_t value = Utils::strToIntDef(text, 0);
    if (value == 0 && Utils::strToIntDef(text, 1) == 1) {
        unreadNumbers_.push_back({section, key, text});
        return fallback;
    }
    return value;
}

void IniSettings::writeBool(const std::string& section, const std::string& key, bool value)
{
    write(section, key, value ? "1" : "0");
}

// Any integer other than 0 counts as true. Text that is no integer gives def and is noted by
// readInteger.
bool IniSettings::readBool(const std::string& section, const std::string& key, bool def) const
{
    return readInteger(section, key, def ? 1 : 0) != 0;
}

void IniSettings::writeHex(const std::string& section, const std::string& key, std::int32_t value)
{
    // The longest text is "0x" with eight digits and the ending null, 11 bytes. The unsigned cast
    // writes negative values as their 32-bit pattern: -1 becomes 0xFFFFFFFF.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08X", static_cast<std::uint32_t>(value));
    write(section, key, buffer);
}

// def stands in only for a missing key, passed as decimal text through the same parser. Text that
// cannot be read gives 0, not def, and is not noted in unreadNumbers_.
std::int32_t IniSettings::readHex(const std::string& section, const std::string& key, std::int32_t def) const
{
    return Utils::strToIntDef(readString(section, key, std::to_string(def)), 0);
}

void IniSettings::writeColour(const std::string& section, const std::string& key, TColor colour)
{
    writeHex(section, key, static_cast<std::int32_t>(colour));
}

TColor IniSettings::readColour(const std::string& section, const std::string& key, TColor def) const
{
    return static_cast<TColor>(readHex(section, key, static_cast<std::int32_t>(def)));
}

void IniSettings::writeFloat(const std::string& section, const std::string& key, double value, int decimals)
{
    std::string text = Utils::formatFixed(value, std::max(decimals, 0));
    // An empty value would be noted as unreadable by readFloat, so "0.0" is stored in its place.
    write(section, key, text.empty() ? "0.0" : text);
}

double IniSettings::readFloat(const std::string& section, const std::string& key, double def) const
{
    std::string text;
    if (!ini_ || !ini_->tryReadString(section, key, text))
        return def;
    // NaN serves as the mark for unreadable, since 0.0 or def could also be real values. Both
    // cases are noted, but an empty value gives def while other unreadable text gives 0.0.
    const double value = text.empty() ? std::nan("") : Utils::strToFloatDef(text, std::nan(""));
    if (std::isnan(value)) {
        unreadNumbers_.push_back({section, key, text});
        return text.empty() ? def : 0.0;
    }
    return value;
}

// A date that cannot be formatted, NaN included, is stored as an empty value, which readDateTime
// gives back as its default.
void IniSettings::writeDateTime(const std::string& section, const std::string& key, TDateTime value)
{
    write(section, key, isFormattableDateTime(value) ? Utils::dateToISO8601(value, true) : std::string());
}

TDateTime IniSettings::readDateTime(const std::string& section, const std::string& key, TDateTime def, bool migrate)
{
    // Rewrites a day-first date as ISO 8601 before the normal reading; this changes memory only,
    // until updateFile(). Repeating it does no harm: in "2021-03-04" the day takes "20", the next
    // character is "2" and no separator, so the value is left alone.
    if (migrate) {
        const TDateTime old = readLocaleDateTime(section, key, def);
        if (old != def)
            writeDateTime(section, key, old);
    }
    const std::string text = readString(section, key, "");
    if (text.empty())
        return def;
    TDateTime value = def;
    return Utils::tryISO8601ToDate(text, value, true) ? value : def;
}

TDateTime IniSettings::readLocaleDateTime(const std::string& section, const std::string& key, TDateTime def) const
{
    const std::string text = Utils::trim(readString(section, key, ""));
    TDateTime value = def;
    if (text.empty() || !parseLocaleDateTime(text, value))
        return def;
    return value;
}

std::string IniSettings::countKey(const std::string& key)
{
    return key + "_Count";
}

// Gives index and key name, as written in the file, for each entry whose index is below limit,
// sorted by index; gaps are simply absent. With key "Item" and separator "_", "item_2" matches as
// 2, while "Item_Count" and "Item_02" are passed over.
std::vector<std::pair<std::int64_t, std::string>> IniSettings::listEntries(const std::string& section,
                                                                           const std::string& key,
                                                                           const std::string& separator,
                                                                           std::int64_t limit) const
{
    // Looks through the section's keys rather than trying every index, so a
    // huge stored count costs nothing.
    std::vector<std::pair<std::int64_t, std::string>> entries;
    if (!ini_ || limit <= 0)
        return entries;
    const std::string prefix = fold(key + separator);
    for (const std::string& name : ini_->keyNames(section)) {
        if (name.size() <= prefix.size() || fold(name.substr(0, prefix.size())) != prefix)
            continue;
        const std::int64_t index = canonicalIndex(std::string_view(name).substr(prefix.size()));
        if (index >= 0 && index < limit)
            entries.emplace_back(index, name);
    }
    // Sorts by number, so entry 2 comes before entry 10 whatever their order in the file.
    std::sort(entries.begin(), entries.end());
    return entries;
}

void IniSettings::deleteList(const std::string& section, const std::string& key)
{
    if (!ini_)
        return;
    const std::int64_t stored = readInteger(section, countKey(key), 0);
    // Looks at least as far as the default length, so entries are found even when the count is
    // missing or too small: a stored 3 with a default of 100 still clears indexes 0 to 99. The
    // "_Count" key itself stays.
    const std::int64_t limit = std::max<std::int64_t>(stored, defaultListLength_);
    std::vector<std::string> keys;
    for (auto& entry : listEntries(section, key, "_", limit))
        keys.push_back(std::move(entry.second));
    ini_->deleteKeys(section, keys);
}

// Deletes keys made of a head, an index and a tail, with no upper limit on the index. With head
// "Col", tail "_Width" and first 3, "Col5_Width" goes and "Col2_Width" stays. first must not be
// negative: canonicalIndex gives -1 for text that is no index, and such keys would then be deleted
// as well.
void IniSettings::deleteIndexedKeys(const std::string& section, const std::vector<IndexedKeyForm>& forms,
                                    std::int64_t first)
{
    if (!ini_ || forms.empty())
        return;
    std::vector<IndexedKeyForm> folded;
    for (const IndexedKeyForm& form : forms)
        folded.push_back({fold(form.head), fold(form.tail)});
    std::vector<std::string> keys;
    for (const std::string& name : ini_->keyNames(section)) {
        const std::string key = fold(name);
        for (const IndexedKeyForm& form : folded) {
            // The length test comes first: it leaves room for at least one digit between head and
            // tail, and keeps the subtractions below from wrapping.
            if (key.size() <= form.head.size() + form.tail.size() || key.compare(0, form.head.size(), form.head) != 0 ||
                key.compare(key.size() - form.tail.size(), form.tail.size(), form.tail) != 0)
                continue;
            const std::string_view digits =
                std::string_view(key).substr(form.head.size(), key.size() - form.head.size() - form.tail.size());
            if (canonicalIndex(digits) >= first) {
                keys.push_back(name);
                // A key that fits several forms is listed only once.
                break;
            }
        }
    }
    ini_->deleteKeys(section, keys);
}

void IniSettings::writeStringList(const std::string& section, const std::string& key,
                                  const std::vector<std::string>& list, bool underscore)
{
    // All clearing must come before the new entries are written, or it would delete them. The bare
    // form takes any key followed by a number, so a section holding list "Item" must not use
    // "Item7" for something else.
    deleteList(section, key);
    // Entries beyond the count, and those of the other spelling, which no
    // reader of this list takes.
    deleteIndexedKeys(section, {{key + "_", ""}, {key, ""}}, 0);
    // Two entries "a" and "b" under "Item" become Item_Count=2, Item_0=a and Item_1=b, or Item0
    // and Item1 without the underscore.
    writeInteger(section, countKey(key), static_cast<std::int32_t>(list.size()));
    const std::string separator = underscore ? "_" : "";
    for (std::size_t i = 0; i < list.size(); ++i)
        writeString(section, key + separator + std::to_string(i), list[i], false);
}

// A missing count reads as the default length, and a count of 0 or less gives an empty list.
// Missing entries are skipped, not filled: with a count of 3 and only entries 0 and 2 present, the
// list has two elements and entry 2 stands at position 1.
std::vector<std::string> IniSettings::readStringList(const std::string& section, const std::string& key,
                                                     bool underscore) const
{
    std::vector<std::string> list;
    const std::int32_t count = readInteger(section, countKey(key), defaultListLength_);
    for (const auto& entry : listEntries(section, key, underscore ? "_" : "", count))
        list.push_back(readString(section, entry.second, ""));
    return list;
}

void IniSettings::writeIntList(const std::string& section, const std::string& key,
                               const std::vector<std::int32_t>& list)
{
    deleteList(section, key);
    // deleteList stops at its limit; this pass removes entries with higher indexes too.
    deleteIndexedKeys(section, {{key + "_", ""}}, 0);
    writeInteger(section, countKey(key), static_cast<std::int32_t>(list.size()));
    for (std::size_t i = 0; i < list.size(); ++i)
        writeInteger(section, key + "_" + std::to_string(i), list[i]);
}

std::vector<std::int32_t> IniSettings::readIntList(const std::string& section, const std::string& key) const
{
    std::vector<std::int32_t> list;
    const std::int32_t count = readInteger(section, countKey(key), defaultListLength_);
    // An unreadable entry becomes 0 and is noted, so the entries after it keep their places in the
    // list.
    for (const auto& entry : listEntries(section, key, "_", count))
        list.push_back(integerOrNote(section, entry.second, readString(section, entry.second, ""), 0));
    return list;
}

void IniSettings::writeWindowPlacement(const std::string& section, const std::string& name,
                                       const WindowPlacement& placement)
{
    writeInteger(section, name + "_Top", placement.top);
    writeInteger(section, name + "_Left", placement.left);
    writeInteger(section, name + "_Height", placement.height);
    writeInteger(section, name + "_Width", placement.width);
    writeInteger(section, name + "_State", placement.state);
    writeBool(section, name + "_Visible", placement.visible);
}

// Each of the six values falls back on its own, so a partly stored placement is filled up with the
// given defaults.
WindowPlacement IniSettings::readWindowPlacement(const std::string& section, const std::string& name,
                                                 std::int32_t top, std::int32_t left, std::int32_t height,
                                                 std::int32_t width, std::int32_t state, bool visible) const
{
    WindowPlacement p;
    p.top = readInteger(section, name + "_Top", top);
    p.left = readInteger(section, name + "_Left", left);
    p.height = readInteger(section, name + "_Height", height);
    p.width = readInteger(section, name + "_Width", width);
    p.state = readInteger(section, name + "_State", state);
    p.visible = readBool(section, name + "_Visible", visible);
    return p;
}

WindowPlacement IniSettings::readWindowPlacement(const std::string& section, const std::string& name,
                                                 const WindowPlacement& def) const
{
    return readWindowPlacement(section, name, def.top, def.left, def.height, def.width, def.state, def.visible);
}

// The "_Top" key stands for the whole placement, so writeWindowPlacement must go on writing it.
bool IniSettings::hasWindowPlacement(const std::string& section, const std::string& name) const
{
    return valueExists(section, name + "_Top");
}

std::string settingsFileName()
{
    return std::string(kSettingsBaseName) + ".ini";
}

// The user's folder wins when both hold a file, and is also the answer when neither does, so a new
// file is created there. The disk is asked at every call, so the answer changes once the file has
// moved.
std::string settingsFolder()
{
    const std::string user = userSettingsFolder();
    std::error_code ec;
    if (fs::is_regular_file(user + "/" + settingsFileName(), ec))
        return user;
    // Beside the program only where the user moved it (Options).
    const std::string program = Utils::programFolder();
    if (fs::is_regular_file(program + "/" + settingsFileName(), ec))
        return program;
    return user;
}

// Also true when there is no settings file yet, because settingsFolder() then names the user's
// folder.
bool settingsInUserFolder()
{
    return settingsFolder() == userSettingsFolder();
}

std::string settingsFilePath()
{
    return settingsFolder() + "/" + settingsFileName();
}

// Proves that toPath can be written, then moves fromPath over it, replacing what was there. False
// means the test failed and fromPath was not touched; a failing move throws instead, so callers
// must handle both. Without a file at fromPath the result is still true, and the target stays.
bool testSettingsFileWritable(const std::string& fromPath, const std::string& toPath)
{
    std::error_code ec;
    // Asked before the first IniSettings is made, because opening one for writing already creates
    // the file.
    const bool targetExisted = fs::exists(toPath, ec);
    bool result = false;
    {
        IniSettings target(toPath, false, 100);
        if (target.isOk()) {
            target.writeInteger("TEST", "test", 1);
            result = target.updateFile();
        }
    }
    if (result) {
        // A second object reads the value back from disk; asking the first would only show what it
        // holds in memory.
        IniSettings target(toPath, false, 100);
        result = target.isOk() && target.readInteger("TEST", "test", 0) == 1;
        if (result) {
            target.eraseSection("TEST");
            result = target.updateFile();
        }
    }
    if (!result) {
        // Removes only a file that this test created; one that was there before is kept.
        if (!targetExisted)
            fs::remove(toPath, ec);
        return false;
    }
    if (fs::exists(fromPath, ec)) {
        // rename replaces the target in one step; across file systems the
        // file is copied and the source removed.
        fs::rename(fromPath, toPath, ec);
        if (ec == std::errc::cross_device_link) {
            // These overloads throw on failure, so the source is removed only after a complete
            // copy.
            fs::copy_file(fromPath, toPath, fs::copy_options::overwrite_existing);
            fs::remove(fromPath);
        } else if (ec) {
            throw fs::filesystem_error("cannot move the settings file", fromPath, toPath, ec);
        }
    }
    return true;
}

// An IniSettings opened earlier keeps its old path, and its next updateFile() would write the file
// in the old folder again; open a new one after moving.
bool moveSettingsFile(bool toUserFolder)
{
    const std::string programFile = Utils::programFolder() + "/" + settingsFileName();
    const std::string userFile = userSettingsFolder() + "/" + settingsFileName();
    return toUserFolder ? testSettingsFileWritable(programFile, userFile)
                        : testSettingsFileWritable(userFile, programFile);
}

}  // namespace App
