#pragma once

// The files that make up a project over all its versions: the set packed
// and uploaded to the file server.

#include <string>
#include <vector>

struct ProjectFiles {
    std::string projectName;
    std::vector<std::string> projectFiles;  // the project file and its "gpf" file
    std::vector<std::string> dataFiles;     // data and background graphics files
    std::string databasePath;

    // Drops repeated entries of the path lists (exact comparison), keeping
    // the first occurrences in place.
    void removeDuplicates();
};
