#include "project/MarvolenProjectManager.h"

#include <cctype>

std::string MarvolenProjectManager::sectionName(App::ProjectSection section) const
{
    return sectionName(section, currentVersion_);
}

std::string MarvolenProjectManager::sectionName(App::ProjectSection section, std::int32_t version)
{
    std::string name = App::projectSectionName(section);
    for (char& c : name) {
        if (c == ' ')
            c = '_';
        else
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (version > 1)
        name = std::to_string(version) + "_" + name;
    return name;
}

std::string MarvolenProjectManager::indexedKey(const std::string& base, std::int32_t index)
{
    return base + "_" + std::to_string(index);
}
