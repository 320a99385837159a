#pragma once

// Reads a UKOOA P6/98 file once, from start to end: the header records into
// a P698Header and the nodes and texts of the four perimeter groups
// (H29/H30, H32/H33, H35/H36, H38/H39) by perimeter number. Lines end at LF
// or CR LF; a line is handed to its parser as the bytes it holds.

#include "ukooa/P698Header.h"
#include "ukooa/P698Records.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Domain {

class P698Reader {
public:
    explicit P698Reader(std::string path);
    ~P698Reader();
    P698Reader(const P698Reader&) = delete;
    P698Reader& operator=(const P698Reader&) = delete;

    // Reads the plain file or zip entry ("archive.zip>entry") the path
    // names through the line reader. False when it cannot be opened (an
    // empty path and a folder included) or its data is found damaged on the
    // way (the records before the damage are kept); true also when no line
    // was recognised.
    bool read();

    // Hands one line to its parser; the file loop calls it for every line.
    void readLine(std::string_view line);

    P698Header header;
    // Groups 0 to 3: total coverage, full fold, null full fold, null
    // coverage.
    std::array<std::map<int, std::vector<BinCoord>>, 4> perimeterNodes;
    std::array<std::map<int, std::vector<std::string>>, 4> perimeterTexts;
    std::string path;

private:
    std::unique_ptr<P698Records> records_;
};

}  // namespace Domain
