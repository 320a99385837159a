#pragma once

// Where the program keeps what it writes for its user. The Windows per-user
// application-data folder, "C:\ZELK\Databases" and the folders beside the
// program map onto the XDG base folders here; nothing is written beside the
// executable, which an installed program could not do.

#include <string>

namespace App {

enum class UserFolder {
    Settings,   // the settings file's default folder: $XDG_CONFIG_HOME/ZELK/marvolen
    Databases,  // the EPSG databases: $XDG_DATA_HOME/ZELK/Databases
    Projects,   // the default projects folder: $XDG_DATA_HOME/ZELK/marvolen/Project
    Templates,  // the default templates folder: $XDG_DATA_HOME/ZELK/marvolen/Templates
};

// The folder's full path. XDG_CONFIG_HOME and XDG_DATA_HOME are read at each
// call; unset, empty or relative ones are ignored, as the XDG rules say, for
// ~/.config and ~/.local/share. The folder is not created.
std::string userFolder(UserFolder which);

}  // namespace App
