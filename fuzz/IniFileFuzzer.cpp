// INI text: parsed, written and parsed again, which must give the same text;
// list reads and rewrites of whatever the file holds.

#include "FuzzSupport.h"
#include "foundation/IniFile.h"
#include "foundation/IniSettings.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    App::IniFile ini;
    ini.setText(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string once = ini.text();
    App::IniFile again;
    again.setText(once);
    if (again.text() != once)
        std::abort();

    const std::string path = FuzzSupport::writeInput("fuzz.ini", data, size);
    App::IniSettings settings(path, true);
    for (const std::string& section : ini.sectionNames()) {
        for (const std::string& key : ini.keyNames(section)) {
            settings.readStringList(section, key);
            settings.readIntList(section, key);
            settings.readFloat(section, key, 0.0);
            settings.readDateTime(section, key, 0.0, false);
        }
    }
    App::IniSettings writable(path, false, 100);
    for (const std::string& section : ini.sectionNames())
        for (const std::string& key : ini.keyNames(section))
            writable.writeIntList(section, key, writable.readIntList(section, key));
    return 0;
}
