/*
 * Turns each UserFolder value into a path; the databases sit beside the program's own folder, not
 * in it, so their path does not depend on the executable's name.
 */
#include "foundation/UserFolders.h"

#include "AppVersion.h"
#include "foundation/AppDefinitions.h"
#include "foundation/PathUtils.h"

namespace App {

std::string userFolder(UserFolder which)
{
    const std::string program = AppVersion::kExecutableName;
    const std::string data = Utils::userDataFolder() + "/" + COMPANY_SHORT_NAME;
    switch (which) {
    case UserFolder::Settings:
        return Utils::makerDataFolder(program);
    case UserFolder::Databases:
        return data + "/Databases";
    case UserFolder::Projects:
        return data + "/" + program + "/Project";
    case UserFolder::Templates:
        return data + "/" + program + "/Templates";
    }
    // Reached only with a value outside the enumeration.
    return {};
}

}  // namespace App
