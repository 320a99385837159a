/*
 * Compares external file descriptions, lists the files they refer to and writes them to an INI
 * section. saveExdatParms opens the INI file, lets writeExdatParmsKeys set the keys and then
 * updates the file; a caller with an open IniSettings can use the key writer directly and has to
 * update the file itself.
 */
#include "project/ExdatParms.h"

#include "foundation/AppDefinitions.h"
#include "foundation/IniSettings.h"
#include "foundation/StringUtils.h"
#include "project/ShapefileFiles.h"

namespace Domain {

bool isCoordinateType(std::int32_t type)
{
    return type == static_cast<std::int32_t>(ExdatType::Coordinates) ||
           type == static_cast<std::int32_t>(ExdatType::NamedLines);
}

void ExdatParms::collectFiles(std::vector<std::string>& paths) const
{
    if (!isSet())
        return;
    // A shapefile is a set of files sharing a base name, so its path alone would not be enough.
    if (App::isShapefilePath(DataFilePath))
        App::Shapefiles::appendShapefileFiles(DataFilePath, paths);
    else
        paths.push_back(DataFilePath);
}

// WithLineNames and WithPointNumbers count here although writeExdatParmsKeys leaves them out, so
// two descriptions that write the same keys can still differ. The fields are listed by hand: a new
// one is ignored until it is added.
bool ExdatParms::operator==(const ExdatParms& other) const
{
    return Type == other.Type && DataFilePath == other.DataFilePath && Format == other.Format &&
           Delimited == other.Delimited && Delimiter == other.Delimiter && StartRecord == other.StartRecord &&
           ColonAsDelimiter == other.ColonAsDelimiter && PolylineEndpointsOnly == other.PolylineEndpointsOnly &&
           SHPDBLineNameField == other.SHPDBLineNameField && SHPDBFSPField == other.SHPDBFSPField &&
           SHPDBLSPField == other.SHPDBLSPField && SHPDBSPField == other.SHPDBSPField &&
           WithLineNames == other.WithLineNames && WithPointNumbers == other.WithPointNumbers;
}

void writeExdatParmsKeys(App::IniSettings& ini, const std::string& section, const ExdatParms& parms)
{
    ini.writeInteger(section, "Type", parms.Type);
    ini.writeString(section, "DataFilePath", parms.DataFilePath, true);
    ini.writeString(section, "Format", parms.Format, true);
    ini.writeBool(section, "Delimited", parms.Delimited);
    // A tab delimiter is written as the two characters ^t, so a reader of this key has to turn
    // them back into a tab.
    ini.writeString(section, "Delimiter", Utils::replaceText(parms.Delimiter, "\t", "^t", true), true);
    ini.writeInteger(section, "StartRecord", parms.StartRecord);
    ini.writeBool(section, "PolylineEndpointsOnly", parms.PolylineEndpointsOnly);
    ini.writeBool(section, "ColonAsDelimiter", parms.ColonAsDelimiter);
    ini.writeString(section, "SHPDBLineNameField", parms.SHPDBLineNameField, true);
    ini.writeString(section, "SHPDBFSPField", parms.SHPDBFSPField, true);
    ini.writeString(section, "SHPDBLSPField", parms.SHPDBLSPField, true);
    ini.writeString(section, "SHPDBSPField", parms.SHPDBSPField, true);
}

void saveExdatParms(const std::string& iniPath, const std::string& section, const ExdatParms& parms)
{
    App::IniSettings ini(iniPath, false, 100);
    // The caller gets no sign of the failure, as the function returns nothing.
    if (!ini.isOk())
        return;
    writeExdatParmsKeys(ini, section, parms);
    ini.updateFile();
}

}  // namespace Domain
