/*
 * Turns RTF text into an RtfDocument in one forward pass. The loop in read() splits the input into
 * braces, control words and plain bytes, while a stack of GroupState values brings the format back
 * when a group closes. Text bytes wait in pendingBytes_ and get the current format when they are
 * flushed, so a change of format, group or paragraph has to flush before it takes effect. Font and
 * colour tables fill members of their own; text() looks them up as it makes a run, so a table must
 * come before the text that uses it.
 */
#include "foundation/RtfDocument.h"

#include "foundation/TextEncoding.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <limits>
#include <map>
#include <vector>

namespace Utils {
namespace {

// Copied onto the stack at an opening brace and copied back at the closing one, so what a group
// changes ends with it. Inner groups inherit the three flags at the end, which is how a skipped
// destination or a table covers whatever is nested in it.
struct GroupState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int colourIndex = 0;
    int skipAfterUnicode = 1;
    int font = -1;           // -1: the document's font
    int sizeHalfPoints = 0;  // 0: the document's size
    bool skip = false;
    bool colourTable = false;
    bool fontTable = false;
};

// Groups whose content is no text of the document.
bool isSkippedDestination(std::string_view word)
{
    // Names are compared whole and with their case, so "headerl" needs an entry beside "header".
    static constexpr std::array<std::string_view, 21> names = {
        "fonttbl", "stylesheet", "info",    "pict",     "header",   "footer",     "headerl",
        "headerr", "footerl",    "footerr", "footnote", "object",   "listtable",  "listoverridetable",
        "rsidtbl", "generator",  "themedata", "colorschememapping", "datastore", "latentstyles", "xmlnstbl",
    };
    for (const std::string_view name : names)
        if (word == name)
            return true;
    return false;
}

// Serves one text: read() moves the document out when it ends, so it is to be called once. The
// bytes behind rtf_ are not copied and must outlive the reader.
class Reader {
public:
    explicit Reader(std::string_view rtf) : rtf_(rtf) {}

    RtfDocument read()
    {
        // Text is added to the last paragraph, so one has to exist from the start. Input without
        // any text leaves this one, empty.
        document_.paragraphs.emplace_back();
        std::vector<GroupState> stack;
        GroupState state;
        bool groupStart = false;
        bool started = false;
        std::size_t i = 0;
        while (i < rtf_.size()) {
            const char c = rtf_[i];
            if (c == '{') {
                // The bytes before the brace belong to the outer format, so they go out before the
                // group can change it.
                flushBytes(state);
                stack.push_back(state);
                depth_ = stack.size();
                groupStart = true;
                started = true;
                ++i;
                continue;
            }
            if (c == '}') {
                // Flushed with the inner state, before the saved one replaces it.
                flushBytes(state);
                if (stack.empty())
                    break;
                state = stack.back();
                stack.pop_back();
                depth_ = stack.size();
                if (stack.empty())
                    break;  // the document's closing brace
                groupStart = false;
                ++i;
                continue;
            }
            // Nothing counts before the first opening brace, not even control words.
            if (!started) {
                ++i;
                continue;
            }
            if (c == '\\') {
                i = controlWord(i + 1, state, groupStart);
                groupStart = false;
                continue;
            }
            groupStart = false;
            ++i;
            // Line breaks in the RTF source are layout of the file; paragraphs come from control
            // words.
            if (c == '\r' || c == '\n')
                continue;
            // The colour values arrive as control words through apply(); of the plain bytes, only
            // the ";" that ends an entry matters.
            if (state.colourTable) {
                if (c == ';')
                    finishColour();
                continue;
            }
            if (state.fontTable) {
                // A group marked "\*" inside a font entry has skip set and adds nothing: "{\f1
                // Mono{\*\falt X};}" gives the name "Mono".
                if (!state.skip) {
                    if (c == ';')
                        finishFont();
                    else
                        fontBytes_ += c;
                }
                continue;
            }
            if (!state.skip)
                pendingBytes_ += c;
        }
        // Needed when the input ends without its closing brace; after a closing brace nothing is
        // pending.
        flushBytes(state);
        // A final "\par" ends the last paragraph; it starts none.
        if (endedWithPar_ && document_.paragraphs.back().runs.empty())
            document_.paragraphs.pop_back();
        // A member is not moved by a plain return, so without std::move the whole document would
        // be copied.
        return std::move(document_);
    }

private:
    // Reads the control word or symbol after the backslash at i - 1 and
    // returns the position after it.
    std::size_t controlWord(std::size_t i, GroupState& state, bool groupStart)
    {
        if (i >= rtf_.size())
            return i;
        const char c = rtf_[i];
        // The cast matters: isalpha is undefined for the negative values that bytes above 0x7F
        // have where char is signed.
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            // Control symbols.
            if (c == '\'') {
                // Both digits must lie within the input; an escape cut off by its end adds
                // nothing. In skipped groups and the colour table the digits are passed over
                // without being kept.
                if (i + 2 < rtf_.size() + 0 && !state.skip && !state.colourTable) {
                    const std::string hex(rtf_.substr(i + 1, 2));
                    // A font name is escaped as text is.
                    (state.fontTable ? fontBytes_ : pendingBytes_) += static_cast<char>(std::strtol(hex.c_str(), nullptr, 16));
                }
                return std::min(i + 3, rtf_.size());
            }
            // Marks a destination that readers may ignore; it counts only as the first thing in
            // its group.
            if (c == '*') {
                if (groupStart)
                    state.skip = true;
                return i + 1;
            }
            // A backslash before a line break is a paragraph break. Of a CR LF the LF is left
            // over, and read() drops it as layout.
            if (c == '\r' || c == '\n') {
                paragraph(state);
                return i + 1;
            }
            if (state.fontTable && !state.skip && (c == '\\' || c == '{' || c == '}'))
                fontBytes_ += c;
            if (state.skip || state.colourTable || state.fontTable)
                return i + 1;
            // Escaped braces and backslashes are the same in Windows-1252 and can join the pending
            // bytes. The no-break space is UTF-8 already and goes to text() directly, which first
            // places the bytes waiting before it. Symbols without a case here are dropped.
            if (c == '\\' || c == '{' || c == '}')
                pendingBytes_ += c;
            else if (c == '~')
                text(state, "\xC2\xA0");
            else if (c == '_')
                text(state, "-");
            return i + 1;
        }
        std::size_t end = i;
        while (end < rtf_.size() && std::isalpha(static_cast<unsigned char>(rtf_[end])))
            ++end;
        const std::string_view word = rtf_.substr(i, end - i);
        bool hasParameter = false;
        int parameter = 0;
        std::size_t numberStart = end;
        if (end < rtf_.size() && (rtf_[end] == '-' || std::isdigit(static_cast<unsigned char>(rtf_[end])))) {
            std::size_t numberEnd = end + 1;
            while (numberEnd < rtf_.size() && std::isdigit(static_cast<unsigned char>(rtf_[numberEnd])))
                ++numberEnd;
            // A number beyond the range of int is held at its end (atoi
            // would overflow).
            const long value = std::strtol(std::string(rtf_.substr(numberStart, numberEnd - numberStart)).c_str(),
                                           nullptr, 10);
            parameter = static_cast<int>(
                std::clamp<long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
            hasParameter = true;
            end = numberEnd;
        }
        // One space ends a control word and belongs to it; a second one is text, so "\b  x" yields
        // " x".
        if (end < rtf_.size() && rtf_[end] == ' ')
            ++end;
        apply(word, hasParameter, parameter, state, groupStart);
        if (word == "u" && !state.skip) {
            // Skip the fallback characters that follow.
            for (int n = 0; n < state.skipAfterUnicode && end < rtf_.size(); ++n) {
                if (rtf_[end] == '\\' && end + 1 < rtf_.size() && rtf_[end + 1] == '\'')
                    end += 4;
                else if (rtf_[end] == '\\' || rtf_[end] == '{' || rtf_[end] == '}')
                    break;
                else
                    ++end;
            }
        }
        return end;
    }

    void apply(std::string_view word, bool hasParameter, int parameter, GroupState& state, bool groupStart)
    {
        if (groupStart && word == "fonttbl") {
            state.fontTable = true;
            return;
        }
        if (word == "deff") {
            // finishFont() compares entry numbers with this, so a \deff before the font table lets
            // the matching entry name the document's font.
            defaultFont_ = parameter;
            return;
        }
        // A word opens a destination only right after the brace. In "{\*\generator" that moment
        // has passed, but "\*" has set skip by then.
        if (groupStart && isSkippedDestination(word)) {
            state.skip = true;
            return;
        }
        if (word == "colortbl") {
            // A new table replaces the old one, so \cf numbers count from its first entry. The
            // flag itself ends with the group.
            state.colourTable = true;
            colours_.clear();
            colour_ = {};
            return;
        }
        if (state.colourTable) {
            if (word == "red")
                colour_[0] = parameter;
            else if (word == "green")
                colour_[1] = parameter;
            else if (word == "blue")
                colour_[2] = parameter;
            // A word in an entry makes it a colour, so "\red0\green0\blue0;" is black and not
            // automatic. Components left out are 0.
            colourSet_ = true;
            return;
        }
        if (state.skip)
            return;
        if (state.fontTable) {
            if (word == "f") {
                // \f starts an entry, so whatever was left of an unfinished name is dropped.
                fontNumber_ = parameter;
                fontName_.clear();
                fontBytes_.clear();
            } else if (word == "uc") {
                state.skipAfterUnicode = parameter;
            } else if (word == "u") {
                // The bytes gathered so far stand before this character in the name and are
                // converted first to keep the order.
                fontName_ += fromAnsi(fontBytes_);
                fontBytes_.clear();
                // A surrogate pair is one character, as in the text.
                char32_t value = 0;
                if (codePoint(parameter, fontHighSurrogate_, value))
                    appendUtf8(fontName_, value);
            }
            return;
        }
        // "\b" and "\b1" switch on, "\b0" switches off.
        const bool on = !hasParameter || parameter != 0;
        if (word == "par") {
            paragraph(state);
            // Set after paragraph(), because the flush in there may add text, and text() clears
            // the mark.
            endedWithPar_ = true;
            return;
        }
        // A word that gets this far after a "\par" clears the mark, so read() then keeps an empty
        // last paragraph.
        endedWithPar_ = false;
        // The model has no line break within a paragraph, so "\line" starts a new one. It does not
        // count as "\par" and leaves an empty last paragraph when nothing follows.
        if (word == "line")
            paragraph(state);
        else if (word == "tab")
            text(state, "\t");
        else if (word == "b")
            setFormat(state, state.bold, on);
        else if (word == "i")
            setFormat(state, state.italic, on);
        else if (word == "ul")
            setFormat(state, state.underline, on);
        else if (word == "ulnone")
            setFormat(state, state.underline, false);
        else if (word == "cf") {
            // The number is kept unchecked; text() tests it against the colour table when a run is
            // made.
            flushBytes(state);
            state.colourIndex = parameter;
        } else if (word == "f") {
            flushBytes(state);
            state.font = parameter;
        } else if (word == "fs") {
            // Flushing comes first for a second reason here: waiting bytes set hasText_, and the
            // test below must know of them.
            flushBytes(state);
            // A size set at the top before any text is the document's. A
            // size of no half points or fewer is none: the document's.
            if (depth_ == 1 && !hasText_ && hasParameter && parameter > 0)
                document_.fontSizeHalfPoints = parameter;
            else
                state.sizeHalfPoints = std::max(parameter, 0);
        } else if (word == "plain") {
            flushBytes(state);
            state.bold = state.italic = state.underline = false;
            state.colourIndex = 0;
            state.font = -1;
            state.sizeHalfPoints = 0;
        } else if (word == "uc")
            state.skipAfterUnicode = parameter;
        else if (word == "u")
            unicode(state, parameter);
        else if (word == "emdash")
            text(state, "\xE2\x80\x94");
        else if (word == "endash")
            text(state, "\xE2\x80\x93");
        else if (word == "lquote")
            text(state, "\xE2\x80\x98");
        else if (word == "rquote")
            text(state, "\xE2\x80\x99");
        else if (word == "ldblquote")
            text(state, "\xE2\x80\x9C");
        else if (word == "rdblquote")
            text(state, "\xE2\x80\x9D");
        else if (word == "bullet")
            text(state, "\xE2\x80\xA2");
    }

    // The flag is a reference into state, so the bytes that precede the word must be flushed
    // before the assignment or they would take the new value.
    void setFormat(GroupState& state, bool& flag, bool on)
    {
        flushBytes(state);
        flag = on;
    }

    // The character of the UTF-16 unit of a \u word (signed, as RTF writes
    // it), false while it is the first half of a surrogate pair or a second
    // half without its first. A number that is no 16-bit unit stands for
    // U+FFFD, the replacement character.
    static bool codePoint(int parameter, int& highSurrogate, char32_t& value)
    {
        if (parameter < -32768 || parameter > 0xFFFF) {
            highSurrogate = 0;
            value = 0xFFFD;
            return true;
        }
        // -10179 becomes 55357, which is 0xD83D. Writers that put the unsigned number are
        // understood as well.
        const int unit = parameter < 0 ? parameter + 65536 : parameter;
        if (unit >= 0xD800 && unit < 0xDC00) {
            highSurrogate = unit;
            return false;
        }
        value = static_cast<char32_t>(unit);
        if (unit >= 0xDC00 && unit < 0xE000) {
            if (highSurrogate == 0)
                return false;
            // 0xD83D and 0xDE00 give 0x10000 + (0x3D << 10) + 0x200, which is U+1F600.
            value = 0x10000 + ((static_cast<char32_t>(highSurrogate) - 0xD800) << 10) + (value - 0xDC00);
        }
        highSurrogate = 0;
        return true;
    }

    void unicode(const GroupState& state, int parameter)
    {
        // Done even if the unit turns out to be half a pair, so that the bytes before it keep
        // their place.
        flushBytes(state);
        char32_t value = 0;
        if (!codePoint(parameter, highSurrogate_, value))
            return;
        std::string utf8;
        appendUtf8(utf8, value);
        text(state, utf8);
    }

    // Windows-1252 bytes gathered from plain text and "\'hh".
    void flushBytes(const GroupState& state)
    {
        if (pendingBytes_.empty())
            return;
        const std::string utf8 = fromAnsi(pendingBytes_);
        // Cleared before the call, since text() places pending bytes itself and would add the same
        // ones twice.
        pendingBytes_.clear();
        text(state, utf8);
    }

    // Adds the text to the last paragraph in the format of the state. The call to itself for
    // pending bytes goes one level deep, as they are cleared before it.
    void text(const GroupState& state, std::string utf8)
    {
        if (!pendingBytes_.empty()) {
            const std::string before = fromAnsi(pendingBytes_);
            pendingBytes_.clear();
            text(state, before);
        }
        // Control characters have no place in the text (the writer leaves
        // them out too; a line break is a paragraph): only tabs stay.
        utf8.erase(std::remove_if(utf8.begin(), utf8.end(),
                                  [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t'; }),
                   utf8.end());
        if (utf8.empty())
            return;
        // Reached with real text only: a string of nothing but dropped control characters changes
        // neither mark.
        endedWithPar_ = false;
        hasText_ = true;
        RtfRun run;
        // A font that is the default, is not in the table or has the document's font name leaves
        // fontName empty, which means the document's font.
        if (state.font >= 0 && state.font != defaultFont_) {
            const auto font = fonts_.find(state.font);
            if (font != fonts_.end() && font->second != document_.fontName)
                run.fontName = font->second;
        }
        // A size equal to the document's is left at 0, so such text has the same format as text
        // that set no size and can join its run.
        if (state.sizeHalfPoints != document_.fontSizeHalfPoints)
            run.sizeHalfPoints = state.sizeHalfPoints;
        run.bold = state.bold;
        run.italic = state.italic;
        run.underline = state.underline;
        // Index 0, an index beyond the table and an automatic entry (-1) all leave the run without
        // a colour.
        if (state.colourIndex > 0 && static_cast<std::size_t>(state.colourIndex) < colours_.size()
            && colours_[static_cast<std::size_t>(state.colourIndex)] >= 0) {
            run.hasColour = true;
            run.colour = static_cast<TColor>(colours_[static_cast<std::size_t>(state.colourIndex)]);
        }
        std::vector<RtfRun>& runs = document_.paragraphs.back().runs;
        // Joining equal formats keeps flushes from splitting the text: "a\~b" is added in three
        // steps and ends as one run.
        if (!runs.empty() && runs.back().sameFormat(run))
            runs.back().text += utf8;
        else {
            run.text = utf8;
            runs.push_back(std::move(run));
        }
    }

    // The flush comes first, or the waiting bytes would land in the new paragraph.
    void paragraph(const GroupState& state)
    {
        flushBytes(state);
        document_.paragraphs.emplace_back();
    }

    // A font table entry ends with ";": its name, without surrounding blanks.
    void finishFont()
    {
        std::string name = fontName_ + fromAnsi(fontBytes_);
        fontName_.clear();
        fontBytes_.clear();
        // No control characters in a name, as in the text.
        name.erase(std::remove_if(name.begin(), name.end(),
                                  [](char c) { return static_cast<unsigned char>(c) < 0x20; }),
                   name.end());
        const auto first = name.find_first_not_of(' ');
        const auto last = name.find_last_not_of(' ');
        name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
        // Stored even when empty; a run in such a font falls back to the document's.
        fonts_[fontNumber_] = name;
        // As with the size, the default font named before any text is the
        // document's: a later font table changes no run already read.
        if (fontNumber_ == defaultFont_ && !name.empty() && !hasText_)
            document_.fontName = name;
    }

    // An entry without values (entry 0 as a rule) is the automatic colour.
    void finishColour()
    {
        // Red is the lowest byte: red 255, green 128, blue 0 gives 0x0080FF. The -1 is what text()
        // tells apart with its test for >= 0.
        colours_.push_back(colourSet_ ? static_cast<long>(colour_[0] | (colour_[1] << 8) | (colour_[2] << 16)) : -1);
        colour_ = {};
        colourSet_ = false;
    }

    std::string_view rtf_;
    RtfDocument document_;
    // Windows-1252 text not yet in a run; it belongs to the format of the current state.
    std::string pendingBytes_;
    // By \cf number.
    std::vector<long> colours_;
    std::array<int, 3> colour_{};
    bool colourSet_ = false;
    std::map<int, std::string> fonts_;
    std::string fontName_;   // UTF-8 so far
    std::string fontBytes_;  // Windows-1252 bytes after it
    int fontNumber_ = 0;
    int defaultFont_ = 0;
    // Number of open groups; 1 directly inside the outermost one.
    std::size_t depth_ = 0;
    bool hasText_ = false;
    bool endedWithPar_ = false;
    // First half of a pair still waiting, 0 for none. Text and font names have one each, so
    // neither can complete the other's pair.
    int highSurrogate_ = 0;
    int fontHighSurrogate_ = 0;
};

}  // namespace

// There is no error result: input without a group gives a document with one empty paragraph.
RtfDocument readRtf(std::string_view rtf)
{
    return Reader(rtf).read();
}

}  // namespace Utils
