#include "project/ProjectFiles.h"

#include "project/ProjectParms.h"

void ProjectFiles::removeDuplicates()
{
    Domain::removeDuplicateStrings(projectFiles);
    Domain::removeDuplicateStrings(dataFiles);
}
