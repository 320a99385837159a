/*
 * Picks the colour of a shot point from the colour mode and code lists held in the options, and
 * turns a position in radians into a pair of display texts. Neither function changes the options
 * or keeps state between calls.
 */
#include "project/PlotOptions.h"

#include "foundation/AngleUtils.h"
#include "foundation/NumericUtils.h"
#include "foundation/TextEncoding.h"
#include "project/ProjectParms.h"

#include <cmath>
#include <string>

// Only mode 0 looks at infill. In modes 1 and 2 an infill shot without a matching code gets
// colour_shots, not colour_shots_infill.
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

void formatLatLon(double latitude, double longitude, bool decimalMinutes, std::string& latitudeText,
                  std::string& longitudeText)
{
    // One bad coordinate blanks both texts, so half a position is never shown and nothing from an
    // earlier call stays in the caller's strings.
    if (!std::isfinite(latitude) || !std::isfinite(longitude)) {
        latitudeText.clear();
        longitudeText.clear();
        return;
    }
    const auto text = [decimalMinutes](double radians, Utils::AngleAxis axis) {
        if (decimalMinutes)
            return Utils::radiansToDegMinText(radians, axis, Utils::AngleStyle::Fields);
        // encodeAngle is given degrees, while radiansToDegMinText above takes the radians as they
        // are, so the factor belongs to this branch only.
        return Utils::encodeAngle(radians * RAD_TO_DEG, axis,
                                  {Utils::AngleComponent::Seconds, 3, Utils::degreeDigits(axis), Utils::BLANK_MARKS,
                                   Utils::AngleIndicator::LetterAfter, Utils::AngleFill::Zeros,
                                   Utils::POSITION_STEPS});
    };
    latitudeText = text(latitude, Utils::AngleAxis::Latitude);
    longitudeText = text(longitude, Utils::AngleAxis::Longitude);
}

}  // namespace Domain
