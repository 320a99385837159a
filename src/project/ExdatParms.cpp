#include "project/ExdatParms.h"

#include "foundation/AppDefinitions.h"
#include "project/ShapefileFiles.h"

namespace Domain {

void ExdatParms::collectFiles(std::vector<std::string>& paths) const
{
    if (!isSet())
        return;
    if (App::isShapefilePath(DataFilePath))
        App::Shapefiles::appendShapefileFiles(DataFilePath, paths);
    else
        paths.push_back(DataFilePath);
}

bool ExdatParms::operator==(const ExdatParms& other) const
{
    return Type == other.Type && DataFilePath == other.DataFilePath && Format == other.Format &&
           Delimited == other.Delimited && Delimiter == other.Delimiter && StartRecord == other.StartRecord &&
           ColonAsDelimiter == other.ColonAsDelimiter && PolylineEndpointsOnly == other.PolylineEndpointsOnly &&
           SHPDBLineNameField == other.SHPDBLineNameField && SHPDBFSPField == other.SHPDBFSPField &&
           SHPDBLSPField == other.SHPDBLSPField && SHPDBSPField == other.SHPDBSPField &&
           UsingLineName == other.UsingLineName && UsingPointNumber == other.UsingPointNumber;
}

}  // namespace Domain
