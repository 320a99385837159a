/*
 * Writes and reads whole text files as lists of lines. Writing encodes lines into a buffer and
 * sends it out in blocks, either to a file opened for appending or to an AtomicOutputFile that
 * takes effect through commit. Reading loads the complete file before it splits and decodes, so
 * the caller's list changes only after the last read has succeeded.
 */
#include "foundation/TextLineFile.h"

#include <cstdio>
#include <memory>
#include <string_view>

#include "foundation/AtomicOutputFile.h"
#include "foundation/TextEncoding.h"

namespace Utils {

namespace {

// A line as it goes to the file: Windows-1252, every line feed inside it
// written as CR LF like the final one.
void appendEncodedLine(std::string& out, const std::string& line)
{
    const std::string bytes = toAnsi(line);
    for (char c : bytes) {
        // A line feed that already follows a carriage return gets no second one: "a\nb" and
        // "a\r\nb" both become "a\r\nb\r\n".
        if (c == '\n' && (out.empty() || out.back() != '\r'))
            out += '\r';
        out += c;
    }
    out += "\r\n";
}

}  // namespace

bool writeTextLines(const std::string& path, const std::vector<std::string>& lines, bool append)
{
    // A replaced file is replaced whole.
    std::unique_ptr<AtomicOutputFile> whole;
    std::FILE* f = nullptr;
    if (append) {
        f = std::fopen(path.c_str(), "ab");
    } else {
        whole = std::make_unique<AtomicOutputFile>(path);
        // The stream belongs to whole and is not closed here; only the append stream is.
        f = whole->stream();
    }
    if (!f)
        return false;

    bool ok = true;
    std::string buffer;
    for (const auto& line : lines) {
        appendEncodedLine(buffer, line);
        if (buffer.size() >= 65536) {
            // Once a write has failed, ok short-circuits the later ones, so no block follows a
            // gap.
            ok = ok && std::fwrite(buffer.data(), 1, buffer.size(), f) == buffer.size();
            buffer.clear();
        }
    }
    if (!buffer.empty())
        ok = ok && std::fwrite(buffer.data(), 1, buffer.size(), f) == buffer.size();
    // After a failed write commit is not called.
    if (whole)
        return ok && whole->commit();
    // The calls stand left of ok so that they run even after a failure; fclose must release the
    // stream, and both can report buffered data that did not reach the file.
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

bool readTextLines(const std::string& path, std::vector<std::string>& lines)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;

    std::string content;
    char chunk[65536];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        content.append(chunk, n);
    // Read before fclose, after which the stream may no longer be used.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed)
        return false;

    std::vector<std::string> read;
    std::string_view rest(content);
    while (!rest.empty()) {
        const std::size_t lf = rest.find('\n');
        std::string_view line = rest.substr(0, lf);
        rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);
        // A carriage return is dropped only in front of a line feed; a last line "b\r" without
        // line feed keeps it.
        if (lf != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Decoded line by line, so one Windows-1252 line does not change how its UTF-8 neighbours
        // are read.
        read.push_back(decodeText(line));
    }
    lines.insert(lines.end(), read.begin(), read.end());
    return true;
}

}  // namespace Utils
