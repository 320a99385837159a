/*
 * Builds RTF text from a document and writes it to disk, and converts the model from and to plain
 * lines. writeRtf() passes over the runs to gather colours and fonts, because their tables must
 * precede the text, then passes again to write the runs, which refer to the tables by position.
 * Names and text both go through appendEscaped(), so the output is pure ASCII. Files are written
 * through AtomicOutputFile and count as written once its commit succeeds.
 */
#include "foundation/RtfDocument.h"

#include "foundation/AtomicOutputFile.h"
#include "foundation/TextEncoding.h"

#include <algorithm>
#include <cstdio>

namespace Utils {
namespace {

void appendEscaped(std::string& out, std::string_view text)
{
    for (const char32_t c : toCodePoints(text)) {
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\t') {
            // The space ends the control word; without it a letter that follows would be read as
            // part of the word. Readers take it as part of the word, not as text.
            out += "\\tab ";
        } else if (c == '\n' || c == '\r') {
            out += "\\line ";
        } else if (c >= 0x20 && c < 0x80) {
            out += static_cast<char>(c);
        } else {
            std::string utf8;
            appendUtf8(utf8, c);
            const std::string ansi = toAnsi(utf8);
            char buffer[24];
            // A real "?" is ASCII and was handled above, so "?" here means that Windows-1252 lacks
            // the character. The euro sign, for one, is there and becomes "\'80".
            if (c >= 0x80 && ansi.size() == 1 && ansi != "?") {
                std::snprintf(buffer, sizeof buffer, "\\'%02x", static_cast<unsigned char>(ansi[0]));
                out += buffer;
            } else if (c < 0x20) {
                // Other control characters have no place in the text.
            } else if (c <= 0xFFFF) {
                std::snprintf(buffer, sizeof buffer, "\\u%d?", static_cast<int>(static_cast<std::int16_t>(c)));
                out += buffer;
            } else {
                // Outside the basic plane: a surrogate pair.
                const char32_t v = c - 0x10000;
                // U+1F600 leaves v = 0xF600, so the halves are 0xD83D and 0xDE00, written as
                // -10179 and -8704.
                const int high = static_cast<std::int16_t>(0xD800 + (v >> 10));
                const int low = static_cast<std::int16_t>(0xDC00 + (v & 0x3FF));
                std::snprintf(buffer, sizeof buffer, "\\u%d?\\u%d?", high, low);
                out += buffer;
            }
        }
    }
}

}  // namespace

std::string RtfParagraph::text() const
{
    std::string result;
    for (const RtfRun& run : runs)
        result += run.text;
    return result;
}

// An empty line gives a paragraph too, so lines() returns the same lines again. Font and size are
// the defaults of RtfDocument.
RtfDocument RtfDocument::fromLines(const std::vector<std::string>& lines)
{
    RtfDocument document;
    for (const std::string& line : lines) {
        RtfRun run;
        run.text = line;
        document.paragraphs.push_back({{run}});
    }
    return document;
}

std::vector<std::string> RtfDocument::lines() const
{
    std::vector<std::string> result;
    for (const RtfParagraph& paragraph : paragraphs)
        result.push_back(paragraph.text());
    return result;
}

std::string writeRtf(const RtfDocument& document)
{
    // One entry for each colour, in order of first use. The \cf number of a colour is its place
    // here plus 1.
    std::vector<TColor> colours;
    for (const RtfParagraph& paragraph : document.paragraphs)
        for (const RtfRun& run : paragraph.runs)
            if (run.hasColour && std::find(colours.begin(), colours.end(), run.colour) == colours.end())
                colours.push_back(run.colour);

    // Font 0 is the document's; then each other font of a run.
    std::vector<std::string> fonts{document.fontName};
    for (const RtfParagraph& paragraph : document.paragraphs)
        for (const RtfRun& run : paragraph.runs)
            if (!run.fontName.empty() && std::find(fonts.begin(), fonts.end(), run.fontName) == fonts.end())
                fonts.push_back(run.fontName);
    // \deff0 stands before the font table, since readRtf() must know the default number when it
    // meets that entry.
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    for (std::size_t f = 0; f < fonts.size(); ++f) {
        out += "{\\f" + std::to_string(f) + "\\fnil\\fcharset0 ";
        appendEscaped(out, fonts[f]);
        out += ";}";
    }
    out += "}\r\n";
    if (!colours.empty()) {
        // Entry 0 is the automatic colour.
        out += "{\\colortbl;";
        char buffer[48];
        for (const TColor colour : colours) {
            std::snprintf(buffer, sizeof buffer, "\\red%u\\green%u\\blue%u;", colour & 0xFFu, (colour >> 8) & 0xFFu,
                          (colour >> 16) & 0xFFu);
            out += buffer;
        }
        out += "}\r\n";
    }
    // Written outside any inner group and before any text, which is what lets readRtf() take this
    // size as the document's.
    out += "\\uc1\\pard\\f0\\fs" + std::to_string(document.fontSizeHalfPoints) + " ";
    for (const RtfParagraph& paragraph : document.paragraphs) {
        for (const RtfRun& run : paragraph.runs) {
            const bool ownFont = !run.fontName.empty() && run.fontName != document.fontName;
            const bool plain = !run.bold && !run.italic && !run.underline && !run.hasColour && !ownFont
                && run.sizeHalfPoints <= 0;
            // Such a run needs no braces, as the format set at the top applies to it.
            if (plain) {
                // A text that starts with a blank or a letter must not run
                // into the control word before it.
                appendEscaped(out, run.text);
                continue;
            }
            // The braces end the run's format with the run, so nothing has to be switched off
            // afterwards.
            out += "{";
            if (run.bold)
                out += "\\b";
            if (run.italic)
                out += "\\i";
            if (run.underline)
                out += "\\ul";
            if (run.hasColour) {
                const auto at = std::find(colours.begin(), colours.end(), run.colour) - colours.begin();
                out += "\\cf" + std::to_string(at + 1);
            }
            if (ownFont)
                out += "\\f" + std::to_string(std::find(fonts.begin(), fonts.end(), run.fontName) - fonts.begin());
            if (run.sizeHalfPoints > 0)
                out += "\\fs" + std::to_string(run.sizeHalfPoints);
            // Ends the last control word. A run that gets here has written at least one, otherwise
            // this space would be text.
            out += " ";
            appendEscaped(out, run.text);
            out += "}";
        }
        out += "\\par\r\n";
    }
    out += "}\r\n";
    return out;
}

bool writeRtfFile(const std::string& path, const RtfDocument& document, std::string& errorText)
{
    return writeFileBytes(path, writeRtf(document), errorText);
}

bool writeFileBytes(const std::string& path, std::string_view bytes, std::string& errorText)
{
    AtomicOutputFile file(path);
    if (!file.isOpen()) {
        errorText = "Unable to create file: " + path;
        return false;
    }
    // The commit is tried only after every byte was accepted, so a short write does not replace
    // the old file. Empty content passes, as 0 of 0 bytes were written.
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.stream()) != bytes.size() || !file.commit()) {
        errorText = "Unable to write file: " + path;
        return false;
    }
    return true;
}

// A text shorter than five bytes is compared as it is and gives false. Blanks before the brace are
// not passed over.
bool isRtf(std::string_view text)
{
    return text.substr(0, 5) == "{\\rtf";
}

}  // namespace Utils
