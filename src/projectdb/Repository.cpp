#include "projectdb/Repository.h"

namespace Domain {

std::unique_ptr<DB::MainDB> Repository::open(int mode) const
{
    try {
        auto db = std::make_unique<DB::MainDB>(database_path, mode);
        if (db->hasErrors())
            return nullptr;
        return db;
    } catch (const std::exception&) {
        // A file SQLite cannot open (a folder, no rights, not a database):
        // the model reports it when it prepares the version.
        return nullptr;
    }
}

}  // namespace Domain
