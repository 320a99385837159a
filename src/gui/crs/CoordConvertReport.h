#pragma once

// The report of the coordinate conversion window: a fixed-width text of the
// last successful conversion of a converter (heading with date and project,
// the datums and projections of the FROM and TO CRSs side by side, and the
// numbered points of both sides in the converter's current angle format
// and unit mode), written through a report writer.

#include <string>

namespace App {
class ReportWriter;
}

namespace Domain {
class CoordConverter;
}

namespace Gui {

// False, writing nothing, when the converter has converted nothing yet;
// true after writing the report and ending the writer's document. Adds the
// styles "CC_Heading" and "DetailsHeading" to the writer.
bool writeReport(const Domain::CoordConverter& converter, App::ReportWriter& writer,
                 const std::string& projectName);

}  // namespace Gui
