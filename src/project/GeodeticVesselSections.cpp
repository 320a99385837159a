// The Geodetic, Binning Grid and Vessel sections of a project version, with
// the source and streamer lists of the Vessel section.

#include "project/MarvolenProjectManager.h"
#include "project/ParmDescriptor.h"

#include <algorithm>
#include <array>

namespace {

using App::floatParm;
using App::intAsFloatParm;
using App::parm;
using App::ParmCompare;

// The same table drives readGeodetic and writeGeodetic, so an entry added here is both read and
// written. The key texts are part of the file format: after renaming one, the value stored under
// the old key is no longer found.
constexpr std::array kGeodeticParms{
    parm<&GeodeticParms::selected_crs_code>("selected_crs_code"),
    parm<&GeodeticParms::selected_crs_code_2>("selected_crs_code_2"),
    parm<&GeodeticParms::selected_op_code>("selected_op_code"),
    parm<&GeodeticParms::apply_wgs84_trans>("apply_wgs84_trans"),
    parm<&GeodeticParms::selected_op_wgs84_input_code>("selected_op_wgs84_input_code"),
    parm<&GeodeticParms::selected_op_wgs84_output_code>("selected_op_wgs84_output_code"),
    parm<&GeodeticParms::second_crs_active>("second_crs_active"),
    parm<&GeodeticParms::crs_id_1>("crs_id_1"),
    parm<&GeodeticParms::crs_id_2>("crs_id_2"),
};

// Latitude, longitude and orientation are radians and keep ten decimals.
constexpr std::array kBinGridParms{
    parm<&BinGridParms::method>("method"),
    floatParm<&BinGridParms::i_0>("i_0", 6, ParmCompare::Within1e9),
    floatParm<&BinGridParms::j_0>("j_0", 6, ParmCompare::Within1e9),
    floatParm<&BinGridParms::i_inc>("i_inc", 6, ParmCompare::Within1e9),
    floatParm<&BinGridParms::j_inc>("j_inc", 6, ParmCompare::Within1e9),
    floatParm<&BinGridParms::origin_E>("origin_E", 6, ParmCompare::Within1e9),
    floatParm<&BinGridParms::origin_N>("origin_N", 6, ParmCompare::Within1e9),
    floatParm<&BinGridParms::origin_lat>("origin_lat", 10, ParmCompare::Within1e9),
    floatParm<&BinGridParms::origin_lon>("origin_lon", 10, ParmCompare::Within1e9),
    floatParm<&BinGridParms::bin_wid>("bin_wid", 6, ParmCompare::Within1e9),
    floatParm<&BinGridParms::bin_len>("bin_len", 6, ParmCompare::Within1e9),
    floatParm<&BinGridParms::orientation>("orientation", 10, ParmCompare::Within1e9),
    parm<&BinGridParms::definition_source>("definition_source"),
    parm<&BinGridParms::bin_wid_calc_mode>("bin_wid_calc_mode"),
    parm<&BinGridParms::target_alignment>("target_alignment"),
    parm<&BinGridParms::origin_coords_type>("origin_coords_type"),
    parm<&BinGridParms::origin_location>("origin_location"),
    parm<&BinGridParms::extent_mode>("extent_mode"),
    parm<&BinGridParms::i_offset>("i_offset"),
    parm<&BinGridParms::j_offset>("j_offset"),
    floatParm<&BinGridParms::i_max>("i_max", 6),
    floatParm<&BinGridParms::j_max>("j_max", 6),
    parm<&BinGridParms::iaxis_inline>("iaxis_inline"),
    parm<&BinGridParms::auto_grid_orientation>("auto_grid_orientation"),
    parm<&BinGridParms::polygon_alignment>("polygon_alignment"),
};

// Written after the source list.
constexpr std::array kSourceDefaultParms{
    parm<&VesselParms::dflt_num_sources>("dflt_num_sources"),
    parm<&VesselParms::dflt_source_start_id>("dflt_source_start_id"),
    intAsFloatParm<&VesselParms::dflt_source_sep>("dflt_source_sep", 6),
    floatParm<&VesselParms::dflt_source_Y_offset>("dflt_source_Y_offset", 6),
};

// Written after the streamer list.
constexpr std::array kStreamerDefaultParms{
    parm<&VesselParms::id>("id"),
    floatParm<&VesselParms::streamer_sep>("streamer_sep", 6),
    floatParm<&VesselParms::rx_interval>("rx_interval", 6),
    parm<&VesselParms::dflt_num_streamers>("dflt_num_streamers"),
    parm<&VesselParms::dflt_streamer_start_id>("dflt_streamer_start_id"),
    parm<&VesselParms::dflt_num_rx_per_streamer>("dflt_num_rx_per_streamer"),
    floatParm<&VesselParms::dflt_streamer_Y_offset>("dflt_streamer_Y_offset", 6),
};

// Written for an empty list too. When the key is missing, readSources takes the count as 0 and
// returns no sources.
const std::string kSourceCountKey = "SourceDefinitionCount";
// The presence of this key, not its value, tells readStreamers that the section holds a list. A
// stored 0 therefore means a vessel without streamers and does not lead to the older form.
const std::string kStreamerCountKey = "StreamerDefinitionCount";

// Entry keys: base key, "_" and the index.
constexpr std::array kSourceParms{
    parm<&SourceDefinition::id>("SourceDefinition_id"),
    floatParm<&SourceDefinition::X>("SourceDefinition_X", 8),
    floatParm<&SourceDefinition::Y>("SourceDefinition_Y", 8),
};

constexpr std::array kStreamerParms{
    parm<&StreamerDefinition::id>("StreamerDefinition_id"),
    parm<&StreamerDefinition::num_rx>("StreamerDefinition_num_rx"),
    floatParm<&StreamerDefinition::X>("StreamerDefinition_X", 8),
    floatParm<&StreamerDefinition::Y>("StreamerDefinition_Y", 8),
};

// Index 2 turns "SourceDefinition_X" into "SourceDefinition_X_2". The result has to match what
// indexedKey builds, because entryExists looks for entries with that function while the values are
// read and written with this affix.
App::ParmKeyAffix entryAffix(std::int32_t index)
{
    return {"", "_" + std::to_string(index)};
}

// True when any key of entry index exists.
template <class Table>
bool entryExists(const App::IniSettings& ini, const std::string& section, const Table& table, std::int32_t index)
{
    // One key is enough, so an entry of which just "SourceDefinition_Y_1" is left still counts as
    // present. The defaults object handed to readParms is there for the keys that are missing.
    return std::any_of(table.begin(), table.end(), [&](const auto& descriptor) {
        return ini.valueExists(section, MarvolenProjectManager::indexedKey(std::string(descriptor.key), index));
    });
}

}  // namespace

void MarvolenProjectManager::readGeodetic(App::IniSettings& ini, MarvolenProject& project) const
{
    App::readParms(ini, sectionName(App::ProjectSection::Geodetic), kGeodeticParms, project.geodetic);
}

void MarvolenProjectManager::writeGeodetic(App::IniSettings& ini, const MarvolenProject& project) const
{
    App::writeParms(ini, sectionName(App::ProjectSection::Geodetic), kGeodeticParms, project.geodetic);
}

void MarvolenProjectManager::readBinningGrid(App::IniSettings& ini, MarvolenProject& project) const
{
    App::readParms(ini, sectionName(App::ProjectSection::BinningGrid), kBinGridParms, project.bin_grid);
}

void MarvolenProjectManager::writeBinningGrid(App::IniSettings& ini, const MarvolenProject& project) const
{
    App::writeParms(ini, sectionName(App::ProjectSection::BinningGrid), kBinGridParms, project.bin_grid);
}

// The order of the steps matters for the older streamer form: readStreamers then uses the receiver
// interval and the mean source position of the same vessel, so the scalars and the sources have to
// be in place before it runs. It also takes the project's 4D-base state as it stands at the call,
// so whatever is4DBase() rests on must be loaded earlier.
void MarvolenProjectManager::readVessel(App::IniSettings& ini, MarvolenProject& project) const
{
    const std::string section = sectionName(App::ProjectSection::Vessel);
    VesselParms& vessel = project.vessel;
    // The scalars alone: reading them does not rebuild the lists.
    const VesselParms defaults;
    // Brings in rx_interval, by which readStreamers may divide the streamer length.
    App::readParms(ini, section, kStreamerDefaultParms, vessel, defaults);
    App::readParms(ini, section, kSourceDefaultParms, vessel, defaults);
    // Replaces the whole list, and must come before readStreamers, which may ask the vessel for
    // meanSourceY().
    vessel.sources = readSources(ini, section);
    readStreamers(ini, section, project.is4DBase(), vessel);
}

// Writes each list ahead of its default scalars, which fixes the layout of the section. readVessel
// takes them in another order, which works because values are looked up by key and not by
// position.
void MarvolenProjectManager::writeVessel(App::IniSettings& ini, const MarvolenProject& project) const
{
    const std::string section = sectionName(App::ProjectSection::Vessel);
    const VesselParms& vessel = project.vessel;
    writeSources(ini, section, vessel.sources);
    App::writeParms(ini, section, kSourceDefaultParms, vessel);
    writeStreamers(ini, section, vessel.streamers);
    App::writeParms(ini, section, kStreamerDefaultParms, vessel);
}

std::vector<SourceDefinition> MarvolenProjectManager::readSources(App::IniSettings& ini, const std::string& section)
{
    // The stored count is not used as it is. cappedListCount also gets a test for the existence of
    // entry i, so that a count far beyond the entries in the file does not decide the size of the
    // reserve and the length of the loop.
    const std::int32_t count =
        App::cappedListCount(ini.readInteger(section, kSourceCountKey, 0),
                             [&](std::int32_t i) { return entryExists(ini, section, kSourceParms, i); });
    std::vector<SourceDefinition> sources;
    sources.reserve(static_cast<std::size_t>(count));
    const SourceDefinition defaults;
    for (std::int32_t i = 0; i < count; ++i) {
        SourceDefinition source;
        App::readParms(ini, section, kSourceParms, source, defaults, entryAffix(i));
        sources.push_back(source);
    }
    return sources;
}

// Makes the section match the given list: surplus entries go first, then the count and the entries
// are written with indices from 0 without gaps. Entries are numbered by position in the vector,
// and the source's own id is an ordinary value that plays no part in the key.
void MarvolenProjectManager::writeSources(App::IniSettings& ini, const std::string& section,
                                          const std::vector<SourceDefinition>& sources)
{
    // Deletes from the first index past the new list. When five sources shrink to three, the keys
    // ending in _3 and _4 go; left in place, they would pass entryExists and could return as
    // sources under a larger count.
    App::deleteListEntries(ini, section, kSourceParms, "", App::EntryIndexPlace::AfterKey, sources.size());
    ini.writeInteger(section, kSourceCountKey, static_cast<std::int32_t>(sources.size()));
    for (std::size_t i = 0; i < sources.size(); ++i)
        App::writeParms(ini, section, kSourceParms, sources[i], entryAffix(static_cast<std::int32_t>(i)));
}

// Fills vessel.streamers from one of two forms. With the count key present the entries are read
// one by one; without it the list is left to setStreamerDefaults, fed from a few scalar keys.
void MarvolenProjectManager::readStreamers(App::IniSettings& ini, const std::string& section, bool is4DBase,
                                           VesselParms& vessel)
{
    // Cleared ahead of both forms, since the list form appends and would otherwise add to
    // streamers the vessel already had.
    vessel.streamers.clear();
    if (ini.valueExists(section, kStreamerCountKey)) {
        const std::int32_t count =
            App::cappedListCount(ini.readInteger(section, kStreamerCountKey, 0),
                                 [&](std::int32_t i) { return entryExists(ini, section, kStreamerParms, i); });
        vessel.streamers.reserve(static_cast<std::size_t>(count));
        const StreamerDefinition defaults;
        for (std::int32_t i = 0; i < count; ++i) {
            StreamerDefinition streamer;
            App::readParms(ini, section, kStreamerParms, streamer, defaults, entryAffix(i));
            vessel.streamers.push_back(streamer);
        }
        // A list, even an empty one, wins over the older keys, which are then not looked at.
        return;
    }

    // The older form without a list: a count and a separation, and for a 4D
    // base project the layback and streamer length. The count has no entries
    // to cap it, so it is held to the length of the longest list a file
    // holds.
    const std::int32_t count = std::clamp(ini.readInteger(section, "num_streamers", 0), 0, ini.defaultListLength());
    // The key is also in kStreamerDefaultParms and so has been read once by readVessel. It is read
    // again here because this form has its own fallback, a separation of 100.
    const double separation = ini.readFloat(section, "streamer_sep", 100.0);
    std::int32_t rxPerStreamer = 0;
    double yOffset = 0.0;
    // Outside a 4D base project both values stay 0 and the two 4D keys are not read.
    if (is4DBase) {
        const double layback = ini.readFloat(section, "layback_4d", 0.0);
        // Serves just to count receivers: a length of 105 with an interval of 12.5 gives 8.4,
        // which is cut to 8.
        const double streamerLength = ini.readFloat(section, "streamer_len_4d", 0.0);
        // The layback is subtracted, so a mean source Y of -50 and a layback of 100 give an offset
        // of -150.
        yOffset = vessel.meanSourceY() - layback;
        // Without a receiver interval there are no receivers to count.
        rxPerStreamer = vessel.rx_interval != 0.0 ? App::truncateToInt32(streamerLength / vessel.rx_interval) : 0;
    }
    // Called for a count of 0 as well, which is the case for a section with neither form. It runs
    // after the scalars have been read, so it has the last word on the vessel fields it sets.
    vessel.setStreamerDefaults(count, 1, rxPerStreamer, separation, yOffset);
}

// Writes the list form whichever form was read. A version loaded from the older keys thus gets a
// StreamerDefinitionCount when saved, and the next readStreamers takes the entries. The older
// keys, such as num_streamers, are not removed here but no longer have an effect.
void MarvolenProjectManager::writeStreamers(App::IniSettings& ini, const std::string& section,
                                            const std::vector<StreamerDefinition>& streamers)
{
    // Must name the same table and index place as the writing below, or entries past the new end
    // would not be found.
    App::deleteListEntries(ini, section, kStreamerParms, "", App::EntryIndexPlace::AfterKey, streamers.size());
    ini.writeInteger(section, kStreamerCountKey, static_cast<std::int32_t>(streamers.size()));
    for (std::size_t i = 0; i < streamers.size(); ++i)
        App::writeParms(ini, section, kStreamerParms, streamers[i], entryAffix(static_cast<std::int32_t>(i)));
}
