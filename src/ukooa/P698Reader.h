#pragma once

// Reads a UKOOA P6/98 file from start to end: the header records into
// a P698Header and the nodes and texts of the four perimeter groups
// (H29/H30, H32/H33, H35/H36, H38/H39) by perimeter number. Lines end at LF
// or CR LF.
//
// The text encoding is one for the whole file: UTF-8 when every byte of it
// is valid UTF-8, else Windows-1252. Each line is decoded so before it is
// parsed, so that columns count the same characters on every line whichever
// way the file is read. The file is read once, and a second time only when
// a line that is not UTF-8 follows one that is UTF-8 but not ASCII.

#include "ukooa/P698Header.h"
#include "ukooa/P698Records.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Domain {

enum class P698TextEncoding { Utf8, Windows1252 };

// Where a header record was read and the texts of its number fields, in
// layout order and trimmed, for a caller that must tell a value the file
// gives from one a blank or unreadable field left at 0.
struct P698RecordSeen {
    int line = 0;  // from 1
    std::vector<std::string> numbers;
};

class P698Reader {
public:
    explicit P698Reader(std::string path);
    ~P698Reader();
    P698Reader(const P698Reader&) = delete;
    P698Reader& operator=(const P698Reader&) = delete;

    // The encoding of a file that holds these bytes.
    static P698TextEncoding encodingOf(std::string_view fileBytes);

    // Reads the plain file or zip entry ("archive.zip>entry") the path
    // names, in its encoding. False when it cannot be opened
    // (an empty path and a folder included) or its data is found damaged on
    // the way (the records before the damage are kept); true also when no
    // line was recognised.
    bool read();

    // The encoding the lines handed to readLine are in; read sets it.
    void setEncoding(P698TextEncoding encoding) { encoding_ = encoding; }
    // Hands one line of the file, its bytes without the line end, to its
    // parser; the file loop calls it for every line.
    void readLine(std::string_view bytes);

    // The last record read with this identifier; null when there was none.
    const P698RecordSeen* recordSeen(std::string_view id) const;
    // The first perimeter coordinate line that gives half of a pair (I
    // without J, E without N) or a number that does not read, with that
    // text ("" for the half not given); null when there is none.
    const P698RecordSeen* firstDamagedPerimeterLine() const
    {
        return damagedPerimeterLine_.line > 0 ? &damagedPerimeterLine_ : nullptr;
    }

    P698Header header;
    // Groups 0 to 3: total coverage, full fold, null full fold, null
    // coverage.
    std::array<std::map<int, std::vector<BinCoord>>, 4> perimeterNodes;
    std::array<std::map<int, std::vector<std::string>>, 4> perimeterTexts;
    std::string path;

private:
    void parse(std::string_view line);
    void checkPerimeterLine();
    // Back to the state before the first line, the encoding kept.
    void restart();

    std::unique_ptr<P698Records> records_;
    P698TextEncoding encoding_ = P698TextEncoding::Utf8;
    std::string decoded_;  // room for a line decoded from Windows-1252
    int lineNumber_ = 0;
    std::map<std::string, P698RecordSeen, std::less<>> seen_;
    P698RecordSeen damagedPerimeterLine_;
};

}  // namespace Domain
