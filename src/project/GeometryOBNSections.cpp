// The Geometry and OBN sections of a project version: data-file
// descriptions stored under a key prefix, lists of perimeter files and the
// list of OBN receiver files.

#include "project/MarvolenProjectManager.h"
#include "project/ParmDescriptor.h"

#include <algorithm>
#include <array>

namespace {

using App::floatParm;
using App::parm;
using App::wrappedParm;

// Each key is prefix + "_" + the key below.
constexpr std::array kExdatParms{
    wrappedParm<&Domain::ExdatParms::Format>("format"),
    parm<&Domain::ExdatParms::DataFilePath>("data_file_path"),
    parm<&Domain::ExdatParms::Delimited>("delimited"),
    wrappedParm<&Domain::ExdatParms::Delimiter>("delimiter"),
    parm<&Domain::ExdatParms::StartRecord>("start_record"),
    parm<&Domain::ExdatParms::ColonAsDelimiter>("colon_as_delimiter"),
    parm<&Domain::ExdatParms::PolylineEndpointsOnly>("polyline_endpoints_only"),
    wrappedParm<&Domain::ExdatParms::SHPDBLineNameField>("shpdb_line_name_field"),
    wrappedParm<&Domain::ExdatParms::SHPDBFSPField>("shpdb_fsp_field"),
    wrappedParm<&Domain::ExdatParms::SHPDBLSPField>("shpdb_lsp_field"),
    wrappedParm<&Domain::ExdatParms::SHPDBSPField>("shpdb_sp_field"),
};

// Entry i of a list: prefix + the key below + "_" + i, after the entry's
// data-file description under prefix + "_" + i.
constexpr std::array kPolygonParms{
    parm<&PreplotPolygonParms::type>("_type"),
    parm<&PreplotPolygonParms::target>("_target"),
    parm<&PreplotPolygonParms::action>("_action"),
    floatParm<&PreplotPolygonParms::excl_dist>("_excl_dist", 3),
    parm<&PreplotPolygonParms::plot>("_plot"),
    parm<&PreplotPolygonParms::plot_colour>("_plot_colour"),
};

// These keys begin with "_" because entryAffix puts the bare prefix in front of them. The keys of
// kExdatParms have none, as exdatAffix adds it. A key added without the underscore would run into
// the prefix, as in "receiver_file_parmsplot_0".
constexpr std::array kReceiverFileParms{
    floatParm<&OBNReceiverFileParms::node_line_direction>("_node_line_direction", 6),
    floatParm<&OBNReceiverFileParms::node_alongline_interval>("_node_alongline_interval", 6),
    floatParm<&OBNReceiverFileParms::node_acrossline_interval>("_node_acrossline_interval", 6),
    floatParm<&OBNReceiverFileParms::node_alongline_adjacent_offset>("_node_alongline_adjacent_offset", 6),
    parm<&OBNReceiverFileParms::plot>("_plot"),
    parm<&OBNReceiverFileParms::plot_colour>("_plot_colour"),
};

// Geometry, in key order around the compound entries.
const std::string kPolyfilePrefix = "polyfile_parms";
const std::string kLinefilePrefix = "linefile_parms";
const std::string kExclPolyfilePrefix = "excl_polyfile_parms";

constexpr std::array kGeometryLineParms{
    parm<&GeometryParms::use_fsp_from_line_file>("use_fsp_from_line_file"),
    floatParm<&GeometryParms::line_direction>("line_direction", 10),
    parm<&GeometryParms::sail_line_separation_mode>("sail_line_separation_mode"),
    floatParm<&GeometryParms::sail_line_separation>("sail_line_separation", 6),
    floatParm<&GeometryParms::spiral_E0>("spiral_E0", 6),
    floatParm<&GeometryParms::spiral_N0>("spiral_N0", 6),
    floatParm<&GeometryParms::spiral_max_radius>("spiral_max_radius", 6),
    floatParm<&GeometryParms::spiral_min_radius>("spiral_min_radius", 6),
    floatParm<&GeometryParms::spiral_azimuth>("spiral_azimuth", 6),
    parm<&GeometryParms::spiral_dir>("spiral_dir"),
    floatParm<&GeometryParms::spiral_spacing>("spiral_spacing", 6),
    floatParm<&GeometryParms::spiral_E1>("spiral_E1", 6),
    floatParm<&GeometryParms::spiral_N1>("spiral_N1", 6),
    floatParm<&GeometryParms::spiral_coil_spacing>("spiral_coil_spacing", 6),
};

// A list of integers, which goes through readIntList and writeIntList instead of a descriptor. It
// lies between the two geometry tables, so joining them would change the key order of the section.
const std::string kSegmentDirectionNodesKey = "segment_direction_nodes";

// Kept apart from kGeometryLineParms so that these keys follow the node list. A key moved from one
// table to the other is still read from existing files, since the lookup goes by name.
constexpr std::array kGeometrySegmentParms{
    parm<&GeometryParms::segment_border_calculation_type>("segment_border_calculation_type"),
    floatParm<&GeometryParms::min_segment_gap>("min_segment_gap", 6),
};

// OBN, in key order around the compound entries.
constexpr std::array kOBNNodeParms{
    parm<&OBNParms::receiver_file_type>("receiver_file_type"),
    parm<&OBNParms::node_receiver_file_has_line_names>("node_receiver_file_has_line_names"),
    parm<&OBNParms::node_receiver_file_has_node_nums>("node_receiver_file_has_node_nums"),
    parm<&OBNParms::node_numbering_mode>("node_numbering_mode"),
    parm<&OBNParms::node_numbering_start>("node_numbering_start"),
    parm<&OBNParms::node_numbering_inc>("node_numbering_inc"),
    parm<&OBNParms::source_polygon_mode>("source_polygon_mode"),
};

const std::string kSourcePolyPrefix = "source_poly_file_parms";
const std::string kSourcePolyHiresPrefix = "source_poly_file_hires_parms";

// Comes after both source polygon descriptions. Together with kOBNNodeParms it covers the plain
// OBN values; the file descriptions and the two lists have their own readers and writers.
constexpr std::array kOBNSourceParms{
    floatParm<&OBNParms::offset_radius>("offset_radius", 6),
    floatParm<&OBNParms::max_rcvr_dist>("max_rcvr_dist", 6),
    floatParm<&OBNParms::angular_interpolation>("angular_interpolation", 6),
    parm<&OBNParms::cable_breaks_auto>("cable_breaks_auto"),
    parm<&OBNParms::cable_breaks_interval>("cable_breaks_interval"),
    parm<&OBNParms::remove_colocated_nodes>("remove_colocated_nodes"),
    floatParm<&OBNParms::remove_colocated_nodes_dist>("remove_colocated_nodes_dist", 6),
};

const std::string kReceiverFilesPrefix = "receiver_file_parms";
const std::string kExclPolyfileOBNPrefix = "excl_polyfile_parms_obn";

// Turns "format" into "polyfile_parms_format". For a list entry the caller passes a prefix that
// already holds the index, which gives "excl_polyfile_parms_2_format".
App::ParmKeyAffix exdatAffix(const std::string& prefix)
{
    return {prefix + "_", ""};
}

// Here the index goes last: "_plot" of entry 2 becomes "excl_polyfile_parms_plot_2". One list
// entry therefore uses two key patterns, and code that looks for or deletes entries has to handle
// both.
App::ParmKeyAffix entryAffix(const std::string& prefix, std::int32_t index)
{
    return {prefix, "_" + std::to_string(index)};
}

// Gives the prefix under which the data-file description of one entry is stored; it is meant for
// exdatAffix, not for entryAffix, which adds the index itself.
std::string entryPrefix(const std::string& prefix, std::int32_t index)
{
    return MarvolenProjectManager::indexedKey(prefix, index);
}

// Gives, for example, "receiver_file_parms_count". Reader and writer both get the key from here,
// so they cannot disagree on it.
std::string countKey(const std::string& prefix)
{
    return prefix + "_count";
}

// True when any key of list entry index exists: its description or its own
// keys.
template <class Table>
bool listEntryExists(const App::IniSettings& ini, const std::string& section, const std::string& prefix,
                     const Table& table, std::int32_t index)
{
    // The two affixes stand for the two key patterns of an entry: index before the key for the
    // description, index after it for the entry's own values.
    const App::ParmKeyAffix exdat = exdatAffix(entryPrefix(prefix, index));
    const App::ParmKeyAffix entry = entryAffix(prefix, index);
    // A single key of either group is enough. An entry that has lost its description but still has
    // "_plot" counts as present, so the entries after it stay within reach of the count.
    return std::any_of(kExdatParms.begin(), kExdatParms.end(),
                       [&](const auto& d) { return ini.valueExists(section, exdat(d.key)); }) ||
           std::any_of(table.begin(), table.end(),
                       [&](const auto& d) { return ini.valueExists(section, entry(d.key)); });
}

// The entries of a file list from index first on: their descriptions and
// their own keys.
template <class Table>
void deleteListEntries(App::IniSettings& ini, const std::string& section, const std::string& prefix,
                       const Table& table, std::size_t first)
{
    // BeforeKey belongs to the description keys and AfterKey to the entry's own keys, matching
    // exdatAffix and entryAffix. With the two exchanged, the deletion would look for names that
    // are not written and leave the old entries behind.
    App::deleteListEntries(ini, section, kExdatParms, prefix, App::EntryIndexPlace::BeforeKey, first);
    App::deleteListEntries(ini, section, table, prefix, App::EntryIndexPlace::AfterKey, first);
}

// The number of entries a reader may ask for: the stored count, limited by the entries that exist.
// Without a count key it is 0, even if entries are there. The table must be the one the list is
// written with, as it decides which keys prove an entry.
template <class Table>
std::int32_t storedListCount(const App::IniSettings& ini, const std::string& section, const std::string& prefix,
                             const Table& table)
{
    return App::cappedListCount(ini.readInteger(section, countKey(prefix), 0), [&](std::int32_t i) {
        return listEntryExists(ini, section, prefix, table, i);
    });
}

}  // namespace

// Handles the fields named in kExdatParms. Type, Decimals, WithLineNames and WithPointNumbers have
// no key there, so the caller has to set those it needs. The parameter is the base type, which
// lets the list readers pass their polygon and receiver file entries directly.
void MarvolenProjectManager::readExdatParms(App::IniSettings& ini, const std::string& section,
                                            const std::string& prefix, Domain::ExdatParms& parms)
{
    App::readParms(ini, section, kExdatParms, parms, exdatAffix(prefix));
}

// Writes the description for a description without a data file as well, so the keys of an unset
// file are still in the section, with an empty path.
void MarvolenProjectManager::writeExdatParms(App::IniSettings& ini, const std::string& section,
                                             const std::string& prefix, const Domain::ExdatParms& parms)
{
    App::writeParms(ini, section, kExdatParms, parms, exdatAffix(prefix));
}

// Reads the exclusion polygons of the Geometry or OBN section, depending on section and prefix.
// The result can be shorter than the stored count, because entries without a data file are left
// out, and an index in the list is then not the index in the file. Of three entries with the
// middle one empty, file entry 2 becomes list entry 1 and is stored under that index at the next
// write.
std::vector<PreplotPolygonParms> MarvolenProjectManager::readPolygonList(App::IniSettings& ini,
                                                                         const std::string& section,
                                                                         const std::string& prefix)
{
    const std::int32_t count = storedListCount(ini, section, prefix, kPolygonParms);
    std::vector<PreplotPolygonParms> list;
    const PreplotPolygonParms defaults;
    for (std::int32_t i = 0; i < count; ++i) {
        PreplotPolygonParms entry;
        // Fills the base part of the entry from its own prefix; the polygon values follow from
        // keys of the other pattern.
        readExdatParms(ini, section, entryPrefix(prefix, i), entry);
        // Type and type are two different members. Type says what the data file holds, here 1 for
        // coordinates, and is set by hand as it has no key; type is read from "_type" on the next
        // line.
        entry.Type = 1;
        App::readParms(ini, section, kPolygonParms, entry, defaults, entryAffix(prefix, i));
        // Skips this entry but goes on with the rest, so a gap does not cut off the polygons
        // behind it.
        if (entry.DataFilePath.empty())
            continue;
        // Types 7, 9, 10 and 11 of older files are read as type 6.
        if (entry.type == 7 || entry.type == 9 || entry.type == 10 || entry.type == 11)
            entry.type = 6;
        // The entry carries the converted type, so a 9 from an older file is stored as 6 when the
        // list is written again.
        list.push_back(entry);
    }
    return list;
}

// Brings the stored list in line with the given one: leftovers are deleted, the count is set, and
// the entries are written from index 0. An empty list removes the entries and stores a count of 0.
void MarvolenProjectManager::writePolygonList(App::IniSettings& ini, const std::string& section,
                                              const std::string& prefix, const std::vector<PreplotPolygonParms>& list)
{
    // Going from four polygons to two deletes indices 2 and 3 in both key patterns. Indices 0 and
    // 1 need no deletion, as the loop below writes their keys anew.
    deleteListEntries(ini, section, prefix, kPolygonParms, list.size());
    ini.writeInteger(section, countKey(prefix), static_cast<std::int32_t>(list.size()));
    for (std::size_t n = 0; n < list.size(); ++n) {
        const auto i = static_cast<std::int32_t>(n);
        writeExdatParms(ini, section, entryPrefix(prefix, i), list[n]);
        App::writeParms(ini, section, kPolygonParms, list[n], entryAffix(prefix, i));
    }
}

// Unlike readPolygonList, this keeps entries whose data file path is empty, so position in the
// list and index in the file stay the same.
std::vector<OBNReceiverFileParms> MarvolenProjectManager::readOBNReceiverFiles(App::IniSettings& ini,
                                                                               const std::string& section,
                                                                               const std::string& prefix)
{
    const std::int32_t count = storedListCount(ini, section, prefix, kReceiverFileParms);
    std::vector<OBNReceiverFileParms> list;
    // Exact, since each round of the loop adds one entry.
    list.reserve(static_cast<std::size_t>(count));
    const OBNReceiverFileParms defaults;
    for (std::int32_t i = 0; i < count; ++i) {
        OBNReceiverFileParms entry;
        readExdatParms(ini, section, entryPrefix(prefix, i), entry);
        App::readParms(ini, section, kReceiverFileParms, entry, defaults, entryAffix(prefix, i));
        list.push_back(entry);
    }
    return list;
}

// Follows the same steps as writePolygonList with the receiver file table. The table has to be the
// one readOBNReceiverFiles uses, both for the values and for the deletion.
void MarvolenProjectManager::writeOBNReceiverFiles(App::IniSettings& ini, const std::string& section,
                                                   const std::string& prefix,
                                                   const std::vector<OBNReceiverFileParms>& list)
{
    deleteListEntries(ini, section, prefix, kReceiverFileParms, list.size());
    // The count is stored separately from the entries and limits what is read back; entries
    // written without it would be ignored.
    ini.writeInteger(section, countKey(prefix), static_cast<std::int32_t>(list.size()));
    for (std::size_t n = 0; n < list.size(); ++n) {
        const auto i = static_cast<std::int32_t>(n);
        writeExdatParms(ini, section, entryPrefix(prefix, i), list[n]);
        App::writeParms(ini, section, kReceiverFileParms, list[n], entryAffix(prefix, i));
    }
}

// Overwrites the geometry of the project in place. No step uses the result of an earlier one, so
// the order just mirrors writeGeometry.
void MarvolenProjectManager::readGeometry(App::IniSettings& ini, MarvolenProject& project) const
{
    const std::string section = sectionName(App::ProjectSection::Geometry);
    GeometryParms& geometry = project.geometry;
    readExdatParms(ini, section, kPolyfilePrefix, geometry.polyfile_parms);
    readExdatParms(ini, section, kLinefilePrefix, geometry.linefile_parms);
    // The list is assigned as a whole, so polygons the project held before do not remain.
    geometry.excl_polyfile_parms = readPolygonList(ini, section, kExclPolyfilePrefix);
    const GeometryParms defaults;
    App::readParms(ini, section, kGeometryLineParms, geometry, defaults);
    // The node indices are taken as stored. No perimeter is loaded at this point, so they are not
    // compared with a node count.
    geometry.segment_direction_nodes = ini.readIntList(section, kSegmentDirectionNodesKey);
    App::readParms(ini, section, kGeometrySegmentParms, geometry, defaults);
}

// The order of the calls is the order of the keys in the section: the two file descriptions, the
// exclusion polygons, then the line values, with the node list ahead of the segment values.
void MarvolenProjectManager::writeGeometry(App::IniSettings& ini, const MarvolenProject& project) const
{
    const std::string section = sectionName(App::ProjectSection::Geometry);
    const GeometryParms& geometry = project.geometry;
    writeExdatParms(ini, section, kPolyfilePrefix, geometry.polyfile_parms);
    writeExdatParms(ini, section, kLinefilePrefix, geometry.linefile_parms);
    writePolygonList(ini, section, kExclPolyfilePrefix, geometry.excl_polyfile_parms);
    App::writeParms(ini, section, kGeometryLineParms, geometry);
    ini.writeIntList(section, kSegmentDirectionNodesKey, geometry.segment_direction_nodes);
    App::writeParms(ini, section, kGeometrySegmentParms, geometry);
}

// Both tables share one default object, while the descriptions and lists get theirs inside their
// own readers.
void MarvolenProjectManager::readOBN(App::IniSettings& ini, MarvolenProject& project) const
{
    const std::string section = sectionName(App::ProjectSection::OBN);
    OBNParms& obn = project.obn;
    const OBNParms defaults;
    App::readParms(ini, section, kOBNNodeParms, obn, defaults);
    readExdatParms(ini, section, kSourcePolyPrefix, obn.source_poly_file_parms);
    readExdatParms(ini, section, kSourcePolyHiresPrefix, obn.source_poly_file_hires_parms);
    App::readParms(ini, section, kOBNSourceParms, obn, defaults);
    obn.receiver_file_parms = readOBNReceiverFiles(ini, section, kReceiverFilesPrefix);
    // Uses the same reader as the Geometry section, so the skipping of empty entries and the
    // conversion of older types apply to the OBN exclusion polygons too.
    obn.excl_polyfile_parms_obn = readPolygonList(ini, section, kExclPolyfileOBNPrefix);
}

// The counterpart of readOBN, with the same tables and prefixes in the same order. A value added
// to one of the tables needs no change here; a new file description or list needs a call in both
// methods.
void MarvolenProjectManager::writeOBN(App::IniSettings& ini, const MarvolenProject& project) const
{
    const std::string section = sectionName(App::ProjectSection::OBN);
    const OBNParms& obn = project.obn;
    App::writeParms(ini, section, kOBNNodeParms, obn);
    writeExdatParms(ini, section, kSourcePolyPrefix, obn.source_poly_file_parms);
    writeExdatParms(ini, section, kSourcePolyHiresPrefix, obn.source_poly_file_hires_parms);
    App::writeParms(ini, section, kOBNSourceParms, obn);
    // Both lists are written even when empty, which clears entries left from an earlier save of
    // the section.
    writeOBNReceiverFiles(ini, section, kReceiverFilesPrefix, obn.receiver_file_parms);
    writePolygonList(ini, section, kExclPolyfileOBNPrefix, obn.excl_polyfile_parms_obn);
}
