#pragma once

// The colours and display options with which a project is drawn (plot
// window, plot report, PDF maps), and the position texts of the plot
// window. Stored in the "PLOT" section of the application settings file and
// of plot-options export files (App::Settings). A plain value, copied whole
// wherever it is handed on.

#include "foundation/AppDefinitions.h"

#include <cstdint>
#include <string>
#include <vector>

struct ShotPointParms;

// The colour of the shot points of one instrument code (the source's
// instrument code letter followed by the source number, "A2").
struct InstrumentCodeColour {
    std::string code;
    TColor colour = 0x0000FFFF;  // yellow

    bool operator==(const InstrumentCodeColour&) const = default;
};

// The colour of the shot points of one seismic datum code.
struct SeismicDatumCodeColour {
    std::int32_t code = 0;
    TColor colour = 0x0000FFFF;  // yellow

    bool operator==(const SeismicDatumCodeColour&) const = default;
};

// Field names are the keys of the "PLOT" section; colours are 0x00BBGGRR.
struct PlotOptions {
    TColor colour_background = 0x00FFFFF0;         // near white
    TColor colour_bin_grid = 0x00808080;           // grey
    TColor colour_sail_lines = 0x0000FF00;         // lime
    TColor colour_sail_lines_adj = 0x0000FF00;     // lime
    TColor colour_cmp_lines = 0x00008000;          // green
    TColor colour_rx_lines = 0x00008000;           // green
    TColor colour_shots = 0x0000FFFF;              // yellow
    TColor colour_shots_infill = 0x00008CFF;       // dark orange
    TColor colour_obn_nodes = 0x0000A5FF;          // orange
    TColor colour_obn_nodes_adj = 0x000000FF;      // red
    TColor colour_obn_nodes_moved = 0x00D30094;    // dark violet
    TColor colour_obn_nodes_removed = 0x00D30094;  // dark violet
    TColor colour_polygon = 0x00FFFF00;            // aqua
    TColor colour_adj_polygon = 0x00FF0000;        // blue
    TColor colour_ff_polygon = 0x00008CFF;         // dark orange
    TColor colour_coastlines = 0x008CE6F0;         // khaki
    TColor colour_poi = 0x0000FFFF;                // yellow
    // The colour dialog's custom colours, in that dialog's text form.
    std::vector<std::string> custom_colours;
    // 0 one colour, 1 by instrument code, 2 by seismic datum code.
    std::int32_t sp_colour_mode = 0;
    std::vector<InstrumentCodeColour> instrument_code_colours;
    std::vector<SeismicDatumCodeColour> seismic_datum_code_colours;
    std::int32_t layers_panel_width = 200;  // pixels
    double poi_radius = 100.0;              // radius of points of interest

    // The colour of one shot point of the given source number. Mode 0
    // distinguishes infill lines; mode 1 takes the first entry whose code is
    // the source instrument code letter followed by the source number (case
    // matters); mode 2 the first entry of the project's seismic datum code
    // when the project applies one. Anything unmatched is colour_shots.
    TColor spColour(std::int32_t sourceNumber, const ShotPointParms& shotPoints, bool infill) const;

    bool operator==(const PlotOptions&) const = default;
};

namespace Domain {

// The latitude and longitude texts of a position given in radians: with
// decimalMinutes "50 30.0000 N" and "003 15.0000 W", else "50 30 00.000 N"
// and "003 15 00.000 W". Minutes or seconds that round to 60 at the printed
// precision carry into the next minute or degree. Both texts are empty for
// a coordinate that is not finite.
void formatLatLon(double latitude, double longitude, bool decimalMinutes, std::string& latitudeText,
                  std::string& longitudeText);

}  // namespace Domain
