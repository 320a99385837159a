#pragma once

// Adds what the PDF engine does not write to a finished PDF, as an
// incremental update appended to its bytes: an outline (bookmarks), the
// document information (keeping the engine's Producer) and a catalog with
// viewer settings. Reads the trailer, the catalog, the page list and the
// engine's document information of a classic cross-reference table. No Qt.
// Safe to call from several threads.

#include <string>
#include <vector>

namespace App {

struct PdfOutlineItem {
    std::string title;  // UTF-8
    int level = 1;      // 1, or 2 under the last level-1 item
    int page = 0;       // 0-based
    double top = 0.0;   // points from the bottom of the page
};

struct PdfDocumentInfo {
    std::string title;
    std::string author;
    std::string subject;
    std::string keywords;
    std::string creator;
};

// Appends the update to pdf; false, with pdf unchanged, when its structure
// cannot be read.
bool appendPdfUpdate(std::string& pdf, const std::vector<PdfOutlineItem>& outline, const PdfDocumentInfo& info,
                     bool useOutlines);

}  // namespace App
