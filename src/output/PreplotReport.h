#pragma once

// The texts of the preplot report, section by section, each line formatted
// as printed: geophysical and geodetic parameters, the preplot parameters,
// the polygon listing, the computation results and the line lists. The
// report writers lay the lists out; the exchange-file headers copy the
// preplot-parameter lines.
//
// Built on the run's snapshot on the worker thread, its geodesy taken for
// the geodetic section only. Lines are UTF-8; the degree sign is U+00B0. The
// line list gives negative grid azimuths as their positive equivalents.

#include "output/PreplotOutputSnapshot.h"

#include <memory>
#include <string>
#include <vector>

struct PreplotLine;
struct PreplotPolygon;

namespace Domain {

class PreplotReport {
public:
    using Lines = std::vector<std::string>;

    // Fills every list, or with fill false nothing: for callers that want
    // single sections.
    explicit PreplotReport(PreplotOutputSnapshot::Ref model, bool fill = true);
    // The snapshot outlives the report.
    explicit PreplotReport(const PreplotOutputSnapshot& model, bool fill = true);
    PreplotReport(const PreplotReport&) = delete;
    PreplotReport& operator=(const PreplotReport&) = delete;

    void writeGeophysicalSection(Lines& list);
    void writeGeodeticSection(Lines& list);
    void writePreplotParametersSection(Lines& list, bool degreeSigns);
    void writePolygonSection(Lines& list);
    void writePolygonListing(Lines& list, const PreplotPolygon& polygon, const std::string& title, bool original);
    void writeResultsSection(Lines& list);
    void writeLineList(const std::vector<PreplotLine>& lines, Lines& list, bool receivers);

    const Lines& geophysicalLines() const { return geophysical_; }
    const Lines& geodeticLines() const { return geodetic_; }
    const Lines& preplotParameterLines() const { return parameters_; }
    const Lines& polygonLines() const { return polygons_; }
    const Lines& resultLines() const { return results_; }
    const Lines& sailLineList() const { return sailLines_; }
    const Lines& receiverLineList() const { return receiverLines_; }

    // The line forms: the label padded to 35 characters and the value; the
    // label alone when the value is empty.
    static void addLine(Lines& list, const std::string& label, const std::string& value);
    static void addInteger(Lines& list, const std::string& label, long long n);
    static void addReal(Lines& list, const std::string& label, double x, int decimals, const std::string& unit = "");
    // The code, a blank and the name for an EPSG code, else the name.
    static void addCodeName(Lines& list, const std::string& label, int code, const std::string& name);
    static void addLatitude(Lines& list, const std::string& label, double radians, bool degreeSigns);
    static void addLongitude(Lines& list, const std::string& label, double radians, bool degreeSigns);
    // Degrees, minutes and seconds (3 decimals) of an angle: with degree
    // signs "dd° mm' ss.sss\" H" (three-digit degrees for a longitude), else
    // "%02d %02d %06.3f %c" / "%03d ...".
    static std::string dmsText(double radians, bool longitude, bool degreeSigns);
    // The 28-character geographic columns of the polygon and line lists.
    std::string latLonText(double latitude, double longitude) const;

private:
    std::shared_ptr<const PreplotOutputSnapshot> owned_;
    const PreplotOutputSnapshot* model_;
    Lines geophysical_;
    Lines geodetic_;
    Lines parameters_;
    Lines polygons_;
    Lines results_;
    Lines sailLines_;
    Lines receiverLines_;
};

}  // namespace Domain
