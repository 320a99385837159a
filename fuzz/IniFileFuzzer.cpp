// INI text: parsed and written until the text settles, which it must at once;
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
    // Values are trimmed when read, so a value that unescapes to one with
    // blanks or control characters at an end loses them at the next
    // reading; from the second writing on, the text must stay the same.
    App::IniFile again;
    again.setText(ini.text());
    const std::string twice = again.text();
    App::IniFile third;
    third.setText(twice);
    if (third.text() != twice)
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
