// The Shot Points, Survey Offset, Line Name, Px Header and General Info
// sections of a project version.

#include "project/MarvolenProjectManager.h"
#include "project/ParmDescriptor.h"

#include <algorithm>
#include <array>

namespace {

using App::dateParm;
using App::floatParm;
using App::parm;

// One table serves both reading and writing, so a key cannot differ between the two directions.
// The array's type and length are deduced from the rows, which therefore must all be of one
// descriptor type, whatever the field types; a new row needs no count changed. settingsDigest
// hashes the text that sections write, so a renamed key changes the digest as well as the place
// where a stored value is looked up. The run estimate uses output_interval as a divisor: 1000
// shots on 10 lines give 200 written shots at 5, but 20, the line ends, at 0.
constexpr std::array kShotPointParms{
    parm<&ShotPointParms::distance_mode>("distance_mode"),
    parm<&ShotPointParms::num_source>("num_source"),
    floatParm<&ShotPointParms::first_num>("first_num", 6),
    floatParm<&ShotPointParms::inc>("inc", 6),
    parm<&ShotPointParms::ndp>("ndp"),
    floatParm<&ShotPointParms::interval>("interval", 6),
    parm<&ShotPointParms::output_interval>("output_interval"),
    parm<&ShotPointParms::record_type>("record_type"),
    parm<&ShotPointParms::shooting_point>("shooting_point"),
    parm<&ShotPointParms::instrument_code_src>("instrument_code_src"),
    parm<&ShotPointParms::instrument_code_rcvr>("instrument_code_rcvr"),
    parm<&ShotPointParms::apply_seismic_datum_code>("apply_seismic_datum_code"),
    parm<&ShotPointParms::seismic_datum_code>("seismic_datum_code"),
    parm<&ShotPointParms::align_sps>("align_sps"),
    parm<&ShotPointParms::run_in>("run_in"),
    parm<&ShotPointParms::run_out>("run_out"),
    parm<&ShotPointParms::dithering>("dithering"),
    floatParm<&ShotPointParms::dither_range>("dither_range", 6),
    parm<&ShotPointParms::max_sps_per_line>("max_sps_per_line"),
};

// A row ties a key to a member through a pointer to that member, so reordering the fields of
// SurveyOffsetParms does not disturb the stored values.
constexpr std::array kSurveyOffsetParms{
    parm<&SurveyOffsetParms::apply_to_survey_polygon>("apply_to_survey_polygon"),
    parm<&SurveyOffsetParms::apply_to_exclusion_polygon>("apply_to_exclusion_polygon"),
    floatParm<&SurveyOffsetParms::range>("range", 6),
    floatParm<&SurveyOffsetParms::bearing>("bearing", 6),
};

// A field of LineNameParms without a row here is neither read nor written by the two line name
// methods.
constexpr std::array kLineNameParms{
    parm<&LineNameParms::name>("name"),
    parm<&LineNameParms::pos>("pos"),
    parm<&LineNameParms::numbering_mode>("numbering_mode"),
    floatParm<&LineNameParms::first_sail_line_number>("first_sail_line_number", 6),
    floatParm<&LineNameParms::sail_line_number_increment>("sail_line_number_increment", 6),
    parm<&LineNameParms::cmp_for_line_numbering>("cmp_for_line_numbering"),
    parm<&LineNameParms::include_dir_in_linename>("include_dir_in_linename"),
};

// The two dates default to the day of reading (a fresh header's value).
constexpr std::array kPxHeaderParms{
    parm<&InfoHeader::project_id>("project_id"),
    parm<&InfoHeader::survey_area>("survey_area"),
    parm<&InfoHeader::survey_details>("survey_details"),
    parm<&InfoHeader::survey_layout_description>("survey_layout_description"),
    parm<&InfoHeader::country_code_numeric>("country_code_numeric"),
    parm<&InfoHeader::country_code_text>("country_code_text"),
    dateParm<&InfoHeader::start_date>("start_date"),
    dateParm<&InfoHeader::issue_date>("issue_date"),
    parm<&InfoHeader::tape_version>("tape_version"),
    parm<&InfoHeader::client>("client"),
    parm<&InfoHeader::geophysical_contractor>("geophysical_contractor"),
    parm<&InfoHeader::positioning_contractor>("positioning_contractor"),
    parm<&InfoHeader::position_processing_contractor>("position_processing_contractor"),
    parm<&InfoHeader::rx_groups_per_shot>("rx_groups_per_shot"),
    parm<&InfoHeader::vertical_datum>("vertical_datum"),
    parm<&InfoHeader::field_computer>("field_computer"),
    parm<&InfoHeader::coordinate_position>("coordinate_position"),
    parm<&InfoHeader::offset_from_coordinate_position>("offset_from_coordinate_position"),
    parm<&InfoHeader::clock_time>("clock_time"),
};

// Kept out of the table above because the comment is a list of strings, which goes through
// readStringList and writeStringList.
const std::string kHeaderCommentKey = "header_client_comment";

// Holds the number of entries, while the entries themselves sit beside it in the same section
// under indexed keys.
const std::string kInfoCountKey = "InfoCount";

// Entry keys: the key below, "_" and the index.
constexpr std::array kGeneralInfoParms{
    parm<&App::GeneralInfo::title>("Info_title"),
    parm<&App::GeneralInfo::text>("Info_text"),
};

// Indexes start at 0: entryAffix(0) turns "Info_title" into "Info_title_0", and entryAffix(12)
// turns it into "Info_title_12".
App::ParmKeyAffix entryAffix(std::int32_t index)
{
    return {"", "_" + std::to_string(index)};
}

}  // namespace

// The section name comes from this manager's sectionName, which follows the current version. A
// caller that walks the versions, as collectProjectFiles does, must call setCurrentVersion before
// it reads a section.
void MarvolenProjectManager::readShotPoints(App::IniSettings& ini, MarvolenProject& project) const
{
    App::readParms(ini, sectionName(App::ProjectSection::ShotPoints), kShotPointParms, project.shot_points);
}

void MarvolenProjectManager::writeShotPoints(App::IniSettings& ini, const MarvolenProject& project) const
{
    App::writeParms(ini, sectionName(App::ProjectSection::ShotPoints), kShotPointParms, project.shot_points);
}

void MarvolenProjectManager::readSurveyOffset(App::IniSettings& ini, MarvolenProject& project) const
{
    App::readParms(ini, sectionName(App::ProjectSection::SurveyOffset), kSurveyOffsetParms, project.survey_offset);
}

void MarvolenProjectManager::writeSurveyOffset(App::IniSettings& ini, const MarvolenProject& project) const
{
    App::writeParms(ini, sectionName(App::ProjectSection::SurveyOffset), kSurveyOffsetParms, project.survey_offset);
}

void MarvolenProjectManager::readLineName(App::IniSettings& ini, MarvolenProject& project) const
{
    App::readParms(ini, sectionName(App::ProjectSection::LineName), kLineNameParms, project.line_name);
}

void MarvolenProjectManager::writeLineName(App::IniSettings& ini, const MarvolenProject& project) const
{
    App::writeParms(ini, sectionName(App::ProjectSection::LineName), kLineNameParms, project.line_name);
}

void MarvolenProjectManager::readPxHeader(App::IniSettings& ini, MarvolenProject& project) const
{
    const std::string section = sectionName(App::ProjectSection::PxHeader);
    InfoHeader& header = project.info;
    App::readParms(ini, section, kPxHeaderParms, header);
    // This second step has its counterpart in writePxHeader; both must use the same key, or the
    // comment is lost between saving and loading.
    project.info.header_client_comment = ini.readStringList(section, kHeaderCommentKey);
}

void MarvolenProjectManager::writePxHeader(App::IniSettings& ini, const MarvolenProject& project) const
{
    const std::string section = sectionName(App::ProjectSection::PxHeader);
    const InfoHeader& header = project.info;
    App::writeParms(ini, section, kPxHeaderParms, header);
    ini.writeStringList(section, kHeaderCommentKey, project.info.header_client_comment);
}

void MarvolenProjectManager::readGeneralInfo(App::IniSettings& ini, MarvolenProject& project) const
{
    // The entries live in project.info like the Px header fields but have a section of their own,
    // so readPxHeader leaves them alone. The assignment replaces the whole list and does not
    // append to it.
    project.info.general_info = readGeneralInfoList(ini, sectionName(App::ProjectSection::GeneralInfo));
}

void MarvolenProjectManager::writeGeneralInfo(App::IniSettings& ini, const MarvolenProject& project) const
{
    writeGeneralInfoList(ini, sectionName(App::ProjectSection::GeneralInfo), project.info.general_info);
}

// Works on the section name it is given and not on the current version, so the caller chooses
// where the list is read from.
std::vector<App::GeneralInfo> MarvolenProjectManager::readGeneralInfoList(App::IniSettings& ini,
                                                                          const std::string& section)
{
    // A missing count reads as 0. The stored number is not used directly: cappedListCount receives
    // it with a test that tells whether entry i is present in the section.
    const std::int32_t count =
        App::cappedListCount(ini.readInteger(section, kInfoCountKey, 0), [&](std::int32_t i) {
            const App::ParmKeyAffix affix = entryAffix(i);
            // One key is enough for an entry to count as present, so an entry stored with
            // "Info_text_3" but no "Info_title_3" still passes the test.
            return std::any_of(kGeneralInfoParms.begin(), kGeneralInfoParms.end(),
                               [&](const auto& d) { return ini.valueExists(section, affix(d.key)); });
        });
    // The list gets its full size first and the loop fills the entries in place. The count must
    // not be negative here, since the cast to an unsigned type would make it huge; 0 gives an
    // empty list.
    std::vector<App::GeneralInfo> list(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        App::readParms(ini, section, kGeneralInfoParms, list[static_cast<std::size_t>(i)], entryAffix(i));
    return list;
}

// Writes the form that readGeneralInfoList expects: the count and then entries numbered from 0
// without gaps, in list order.
void MarvolenProjectManager::writeGeneralInfoList(App::IniSettings& ini, const std::string& section,
                                                  const std::vector<App::GeneralInfo>& list)
{
    // The loop below touches only the indexes of the present list. Without this call, going from
    // three entries to two would leave "Info_title_2" and "Info_text_2" behind in the section. The
    // empty text and AfterKey describe the same key form as entryAffix, so the two must change
    // together.
    App::deleteListEntries(ini, section, kGeneralInfoParms, "", App::EntryIndexPlace::AfterKey, list.size());
    // Written for an empty list too, so that a 0 replaces an earlier count.
    ini.writeInteger(section, kInfoCountKey, static_cast<std::int32_t>(list.size()));
    for (std::size_t n = 0; n < list.size(); ++n)
        App::writeParms(ini, section, kGeneralInfoParms, list[n], entryAffix(static_cast<std::int32_t>(n)));
}
