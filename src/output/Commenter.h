#pragma once

// Label-then-value comment lines of the exchange-file headers: labels padded
// on the right to a width (a longer label stays whole), numbers rounded
// half-up, polygon node listings with grid and geographic coordinates.

#include <cstddef>
#include <string>
#include <vector>

struct PreplotPolygon;

namespace Domain::EPSG {
class EPSG_ModuleData;
}

namespace Domain {

// The most vertices a header or report lists of one polygon: a perimeter of
// millions of vertices would make every header gigabytes long. The first
// ones are listed, then the line of listedVerticesLeftOut.
inline constexpr std::size_t MAX_LISTED_VERTICES = 1000;
// "... 199000 more vertices not listed (200000 in all)".
std::string listedVerticesLeftOut(std::size_t listed, std::size_t total);

class Commenter {
public:
    // degMin: degrees and decimal minutes, else degrees, minutes, seconds.
    // context may be null: node latitudes and longitudes are then 0.
    // valueWidth, when above 0, is the room of a value after its label.
    Commenter(int labelWidth, bool degMin, EPSG::EPSG_ModuleData* context, int valueWidth = 0);

    void addText(const std::string& text);
    void addTextValue(const std::string& label, const std::string& text);
    void addInteger(const std::string& label, long long n);
    // Six decimals, then " " and the unit when there is one; fewer decimals
    // when that would pass the value's room.
    void addReal(const std::string& label, double x, const std::string& unit = "");
    void addReal3(const std::string& label, double x);
    // The shortest general form (up to 15 significant digits).
    void addNumber(const std::string& label, double x);
    // Title and suffix, the column header, one line per node of the second
    // node list when wanted and not empty, else of the node list, at most
    // MAX_LISTED_VERTICES of them.
    void addPolygon(const std::string& title, const std::string& suffix, const PreplotPolygon& polygon,
                    bool secondList);
    // The column header of addPolygon.
    std::string columnHeader() const;
    // "%3d %9.1f %9.1f " and the latitude and longitude texts.
    std::string nodeLine(int number, double E, double N) const;
    void addNodeLines(const PreplotPolygon& polygon, bool secondList);

    const std::vector<std::string>& lines() const { return lines_; }
    std::vector<std::string> takeLines() { return std::move(lines_); }

private:
    std::string label(const std::string& text) const;

    int labelWidth_;
    int valueWidth_;
    bool degMin_;
    EPSG::EPSG_ModuleData* context_;
    std::vector<std::string> lines_;
};

}  // namespace Domain
