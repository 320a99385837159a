#pragma once

// Rich text as the program writes it: paragraphs of runs, each run plain or
// bold, italic, underlined and coloured, in the document's font and size or
// in a font and size of its own. Reports and saved log
// windows are written as RTF from this model, and RTF files are read back
// into it.
//
// RTF written: version 1, Windows-1252 ("\ansicpg1252"), a font table of the
// document's font and the runs' own, a colour table of the colours used, each paragraph ended by "\par" and a CR LF.
// Characters outside ASCII are written as "\'hh" when Windows-1252 has them
// and as "\uN?" otherwise. Reading understands that and the common control
// words of other writers (\line, \tab, quotes and dashes, \plain, \ulnone,
// \ucN); groups it does not know (font tables, style sheets, pictures,
// "\*" destinations) are skipped whole. Text is UTF-8 in memory.

#include "foundation/AppDefinitions.h"

#include <string>
#include <string_view>
#include <vector>

namespace Utils {

struct RtfRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool hasColour = false;
    TColor colour = 0;  // 0x00BBGGRR, used when hasColour is set
    std::string fontName;  // empty: the document's font
    int sizeHalfPoints = 0;  // 0: the document's size

    bool sameFormat(const RtfRun& other) const
    {
        return bold == other.bold && italic == other.italic && underline == other.underline
            && hasColour == other.hasColour && (!hasColour || colour == other.colour) && fontName == other.fontName
            && sizeHalfPoints == other.sizeHalfPoints;
    }
    bool operator==(const RtfRun&) const = default;
};

struct RtfParagraph {
    std::vector<RtfRun> runs;

    // The paragraph's text without formatting.
    std::string text() const;
    bool operator==(const RtfParagraph&) const = default;
};

struct RtfDocument {
    std::string fontName = "Courier New";
    int fontSizeHalfPoints = 18;
    std::vector<RtfParagraph> paragraphs;

    // One paragraph of plain text per line.
    static RtfDocument fromLines(const std::vector<std::string>& lines);
    std::vector<std::string> lines() const;
};

// The RTF text of the document.
std::string writeRtf(const RtfDocument& document);

// Writes the document to the file; false (errorText says why) when the file
// cannot be written.
bool writeRtfFile(const std::string& path, const RtfDocument& document, std::string& errorText);

// Writes the bytes as the whole file, replacing an old one whole
// (AtomicOutputFile); false (errorText says why) when it cannot be created
// or written.
bool writeFileBytes(const std::string& path, std::string_view bytes, std::string& errorText);

// The document in RTF text. Text outside any known group, and anything
// after the closing brace, is ignored.
RtfDocument readRtf(std::string_view rtf);

// True when the text starts with "{\rtf".
bool isRtf(std::string_view text);

}  // namespace Utils
