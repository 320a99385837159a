#include "project/PlotOptions.h"

#include "foundation/AngleUtils.h"
#include "foundation/NumericUtils.h"
#include "foundation/TextEncoding.h"
#include "project/ProjectParms.h"

#include <cmath>
#include <cstdio>
#include <string>

TColor PlotOptions::spColour(std::int32_t sourceNumber, const ShotPointParms& shotPoints, bool infill) const
{
    switch (sp_colour_mode) {
    case 0:
        return infill ? colour_shots_infill : colour_shots;
    case 1: {
        // The letter is a Windows-1252 character; codes are held as UTF-8.
        const std::string code =
            Utils::fromAnsi(std::string(1, shotPoints.instrument_code_src)) + std::to_string(sourceNumber);
        for (const InstrumentCodeColour& entry : instrument_code_colours) {
            if (entry.code == code)
                return entry.colour;
        }
        return colour_shots;
    }
    case 2:
        if (shotPoints.apply_seismic_datum_code) {
            for (const SeismicDatumCodeColour& entry : seismic_datum_code_colours) {
                if (entry.code == shotPoints.seismic_datum_code)
                    return entry.colour;
            }
        }
        return colour_shots;
    default:
        return colour_shots;
    }
}

namespace Domain {

namespace {

// kind 0 latitude, 1 longitude.
std::string degMinText(double radians, int kind)
{
    int deg = 0;
    double min = 0.0;
    char letter = ' ';
    Utils::radiansToDegMin(radians, kind, deg, min, letter);
    // Minutes are printed with 4 decimals: carry what would print as 60.
    min = Utils::roundTo(min, 4);
    if (min >= 60.0) {
        min = 0.0;
        ++deg;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, kind == 0 ? "%02d %07.4f %c" : "%03d %07.4f %c", deg, min, letter);
    return buffer;
}

std::string dmsText(double radians, int kind)
{
    int deg = 0;
    int min = 0;
    double sec = 0.0;
    char letter = ' ';
    Utils::radiansToDms(radians, kind, deg, min, sec, letter);
    Utils::roundDmsSeconds(deg, min, sec, 3);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, kind == 0 ? "%02d %02d %06.3f %c" : "%03d %02d %06.3f %c", deg, min, sec,
                  letter);
    return buffer;
}

}  // namespace

void formatLatLon(double latitude, double longitude, bool decimalMinutes, std::string& latitudeText,
                  std::string& longitudeText)
{
    if (!std::isfinite(latitude) || !std::isfinite(longitude)) {
        latitudeText.clear();
        longitudeText.clear();
        return;
    }
    latitudeText = decimalMinutes ? degMinText(latitude, 0) : dmsText(latitude, 0);
    longitudeText = decimalMinutes ? degMinText(longitude, 1) : dmsText(longitude, 1);
}

}  // namespace Domain
