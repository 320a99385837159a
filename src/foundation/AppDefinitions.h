#pragma once

// Program-wide constants and the small value records that every layer passes
// around: points, extents, window placements, background-graphics entries,
// General Info entries and the application-wide options.

#include "foundation/AngleConstants.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Colour in the order 0x00BBGGRR (0xFF0000 is blue).
using TColor = std::uint32_t;
// Days since 1899-12-30.
using TDateTime = double;

// Null markers ----------------------------------------------------------------

inline constexpr std::int32_t NULL_INT = INT32_MIN;  // -2147483648
inline constexpr TDateTime NULL_DATE = 0.0;
inline constexpr double NULL_VALUE = -999999999.9;

// Metres by which a point is carried along a bearing, or a segment lengthened
// at both ends, before intersections are computed.
inline constexpr double FAR_DISTANCE = 10000000.0;

// File-dialog filters: description|patterns|. All but the last end with a
// bar so that a dialog's filter is their concatenation.
inline constexpr const char* FILTER_P1_FILES = "P1 files|*p1*|";
inline constexpr const char* FILTER_P2_FILES = "P2 files|*p2*|";
inline constexpr const char* FILTER_P6_FILES = "P6 files|*p6*|";
inline constexpr const char* FILTER_PX11_FILES = "Px11 files|*.??11|";
inline constexpr const char* FILTER_SPS_FILES = "SPS files|*.s;*.s??;*.r;*.r??|";
inline constexpr const char* FILTER_SPS_FILES_WITH_X = "SPS files|*.s;*.s??;*.r;*.r??;*.x;*.x??|";
inline constexpr const char* FILTER_ZIP_FILES = "Zip files|*.zip|";
inline constexpr const char* FILTER_TEXT_FILES = "Text files|*.txt|";
inline constexpr const char* FILTER_CSV_FILES = "CSV files|*.csv|";
inline constexpr const char* FILTER_EXCEL_FILES = "Excel files|*.xlsx|";
inline constexpr const char* FILTER_RTF_FILES = "Rich Text Files|*.rtf|";
inline constexpr const char* FILTER_LOG_FILES = "Log files|*.log|";
inline constexpr const char* FILTER_CONFIG_FILES = "Config files|*.config|";
inline constexpr const char* FILTER_GEO_FILES = "Geodetic parameter files|*.geo|";
inline constexpr const char* FILTER_DXF_FILES = "DXF files|*.dxf|";
inline constexpr const char* FILTER_SHAPEFILES = "Shapefiles|*.shp|";
inline constexpr const char* FILTER_GRAPHICS_FILES = "Graphics files|*.dxf;*.shp;|";
inline constexpr const char* FILTER_PDF_FILES = "PDF files|*.pdf|";
inline constexpr const char* FILTER_ADS_FILES = "ADS files|*.ads|";
inline constexpr const char* FILTER_ALL_FILES = "All files|*.*|";
inline constexpr const char* FILTER_IMAGE_FILES = "Image files|*.bmp;*.jpg;*.png;|";
inline constexpr const char* FILTER_INI_FILES = "INI files|*.ini|";
inline constexpr const char* FILTER_REPORT_CONFIG_FILES = "Report configuration files|*.rep";

// The maker ------------------------------------------------------------------

inline constexpr const char* COMPANY_NAME = "ZELK Limited";
inline constexpr const char* COMPANY_SHORT_NAME = "ZELK";

namespace App {
// The databases folder used when the settings name none:
// $XDG_DATA_HOME/ZELK/Databases, or ~/.local/share/ZELK/Databases when
// XDG_DATA_HOME is unset, empty or not absolute. Read from the environment
// at each call.
std::string defaultDatabasesDir();
}  // namespace App

// App::defaultDatabasesDir() as found when the program started.
inline const std::string DEFAULT_DATABASES_DIR = App::defaultDatabasesDir();

// Points ---------------------------------------------------------------------

struct coord_struct {
    double x = 0.0;
    double y = 0.0;

    coord_struct() = default;
    coord_struct(double xValue, double yValue) : x(xValue), y(yValue) {}

    void set(double xValue, double yValue)
    {
        x = xValue;
        y = yValue;
    }
};

using CoordVec = std::vector<coord_struct>;

namespace App {

// True when either coordinate is exactly NULL_VALUE.
bool isNullCoord(const coord_struct& p);

// Both coordinates differ by less than 1e-10.
bool coordsNearlyEqual(const coord_struct& a, const coord_struct& b);

// a += b (a -= b) coordinate-wise; returns the new a.
coord_struct addCoord(coord_struct& a, const coord_struct& b);
coord_struct subtractCoord(coord_struct& a, const coord_struct& b);

// An axis-parallel rectangle in map coordinates.
struct MapExtent {
    double Emin = 0.0;
    double Emax = 0.0;
    double Nmin = 0.0;
    double Nmax = 0.0;

    MapExtent() = default;
    MapExtent(double eMin, double eMax, double nMin, double nMax)
        : Emin(eMin), Emax(eMax), Nmin(nMin), Nmax(nMax)
    {
    }

    void clear();
    bool equals(const MapExtent& other) const;  // all four exactly equal
    // False only for a degenerate rectangle (Emin == Emax or Nmin == Nmax);
    // minima above maxima still count as valid.
    bool isValid() const;
    void expandBy(double distance);
    // Each side moves out by percent of the width or height before the call.
    void expandByPercent(double percent);
    void offsetBy(double dE, double dN);
    void radiansToDegrees();
    // Minima down and maxima up to multiples of step; no change for step <= 0.
    void snapOutward(double step);
    // "Emin=%0.2f,Emax=%0.2f,Nmin=%0.2f,Nmax=%0.2f"
    std::string toText() const;
};

// The saved geometry of a window.
struct WindowPlacement {
    std::int32_t top = 0;
    std::int32_t left = 0;
    std::int32_t height = 0;
    std::int32_t width = 0;
    std::int32_t state = 0;  // the window state code
    bool visible = true;
};

// Enumerations ---------------------------------------------------------------

enum class PaperSize : std::int32_t { A0 = 0, A1 = 1, A2 = 2, A3 = 3, A4 = 4 };
enum class Quality : std::int32_t { Low = 0, Medium = 1, High = 2, VeryHigh = 3 };
enum class InfoPanelPosition : std::int32_t { Automatic = 0, Side = 1, Bottom = 2 };
enum class GraphicsFileType : std::int32_t { DXF = 0, SHP = 1, Other = 2, CSV = 3 };

// Display texts; "" for a value outside the enumeration.
std::string paperSizeName(PaperSize size);         // "A0" .. "A4"
std::string qualityName(Quality quality);          // "Low", "Medium", "High", "Very High"
std::string infoPanelPositionName(InfoPanelPosition position);  // "Automatic", "Side", "Bottom"
std::string graphicsFileTypeName(GraphicsFileType type);        // "DXF", "SHP", "", "CSV"

// Sheet size in millimetres, long side first (A4 is (297, 210)); swapped for
// orientation 1; (0, 0) for a size outside A0 to A4.
std::pair<std::int32_t, std::int32_t> paperSizeMm(PaperSize size, std::int32_t orientation);

// The extension, compared ignoring case, is "shp" or "dxf".
bool isShapefilePath(const std::string& path);
bool isDxfPath(const std::string& path);

// One background-graphics file of a project.
struct GraphicsFileAttributes {
    std::string fileName;
    GraphicsFileType type = GraphicsFileType::Other;  // from the extension
    bool plot = false;    // drawn on the plot
    bool output = true;   // drawn on the output maps
    TColor colour = 0;
    TColor secondColour = 0xFFFFFF;

    GraphicsFileAttributes() = default;
    // type from the extension (DXF, SHP, CSV ignoring case, else Other);
    // output true.
    GraphicsFileAttributes(const std::string& fileName, bool plot, TColor colour, TColor secondColour);

    std::string typeName() const;
    bool isEnabled() const;  // a DXF, SHP or CSV file
};

// One entry of a project's General Info list.
struct GeneralInfo {
    std::string title;
    std::string text;

    bool operator==(const GeneralInfo& other) const = default;
};

// The application-wide options that the settings frame edits.
struct ApplicationSettings {
    bool showDatabasesPanel = true;
    bool showAppDataPanel = false;
    bool showLaunchOnStartupPanel = false;
    bool showDiskUsagePanel = false;
    std::string databasesPath;
    // 0 always, 1 daily, 2 weekly, 3 monthly, 4 never
    std::int32_t updateCheckFrequency = 3;
    bool useAppDataPath = false;
    bool runAtWindowsStartup = false;
    bool diskSpaceWarningActive = true;
    std::int32_t diskSpaceWarningThreshold = 95;  // per cent of the disk in use
};

}  // namespace App
