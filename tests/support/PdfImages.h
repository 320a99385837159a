#pragma once

// The raster images of a PDF as pdfimages lists them, one "page:WxH" text
// for each placement, in page order; the program's header logo is the
// 100 x 94 picture on every page of a report.

#include "support/RunCommand.h"

#include <sstream>
#include <string>
#include <vector>

namespace TestSupport {

inline std::vector<std::string> pdfImagePlacements(const std::string& path)
{
    std::vector<std::string> placements;
    std::istringstream rows(commandOutput("pdfimages -list '" + path + "'"));
    std::string row;
    while (std::getline(rows, row)) {
        std::istringstream fields(row);
        std::string page, number, type, width, height;
        if (fields >> page >> number >> type >> width >> height && type == "image")
            placements.push_back(page + ":" + width + "x" + height);
    }
    return placements;
}

// The number of pages pdfinfo reports; 0 when it reports none.
inline int pdfPageCount(const std::string& path)
{
    std::istringstream rows(commandOutput("pdfinfo '" + path + "'"));
    std::string row;
    while (std::getline(rows, row))
        if (row.rfind("Pages:", 0) == 0)
            return std::stoi(row.substr(6));
    return 0;
}

// "page:100x94" for each of the pages 1 to n.
inline std::vector<std::string> headerLogos(int pages)
{
    std::vector<std::string> logos;
    for (int page = 1; page <= pages; ++page)
        logos.push_back(std::to_string(page) + ":100x94");
    return logos;
}

}  // namespace TestSupport
