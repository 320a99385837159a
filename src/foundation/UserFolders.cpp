#include "foundation/UserFolders.h"

#include "AppVersion.h"
#include "foundation/AppDefinitions.h"
#include "foundation/PathUtils.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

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
    return {};
}

std::string loginName()
{
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* result = nullptr;
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &result) == 0 && result && result->pw_name &&
        *result->pw_name)
        return result->pw_name;
    for (const char* variable : {"USER", "LOGNAME"})
        if (const char* name = std::getenv(variable); name && *name)
            return name;
    return {};
}

}  // namespace App
