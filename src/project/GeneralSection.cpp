// The General section of a project version: the version's date, author and
// description, the survey type and the 4D-base flag, and the two run dates.

#include "project/MarvolenProjectManager.h"
#include "project/ParmDescriptor.h"

#include <array>

namespace {

using App::dateParm;
using App::parm;

// The keys the section writer writes, in order.
constexpr std::array kGeneralParms{
    dateParm<&MarvolenProject::version_date>("version_date"),
    parm<&MarvolenProject::version_author>("version_author"),
    parm<&MarvolenProject::general, &GeneralParms::version_description>("version_description"),
    parm<&MarvolenProject::general, &GeneralParms::survey_type>("survey_type"),
    parm<&MarvolenProject::general, &GeneralParms::is_4d_base>("is_4d_base"),
};

// Written before the sections by writeDates, and alone after a preplot run;
// read with the section.
constexpr std::array kDateParms{
    dateParm<&MarvolenProject::parms_changed_date>("parms_changed_date"),
    dateParm<&MarvolenProject::preplot_last_run_date>("preplot_last_run_date"),
};

}  // namespace

void MarvolenProjectManager::readGeneral(App::IniSettings& ini, MarvolenProject& project) const
{
    const std::string section = sectionName(App::ProjectSection::General);
    const MarvolenProject defaults;
    App::readParms(ini, section, kGeneralParms, project, defaults);
    App::readParms(ini, section, kDateParms, project, defaults);
}

void MarvolenProjectManager::writeGeneral(App::IniSettings& ini, const MarvolenProject& project) const
{
    App::writeParms(ini, sectionName(App::ProjectSection::General), kGeneralParms, project);
}

void MarvolenProjectManager::writeDates(App::IniSettings& ini, const MarvolenProject& project) const
{
    App::writeParms(ini, sectionName(App::ProjectSection::General), kDateParms, project);
}
