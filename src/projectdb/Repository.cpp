#include "projectdb/Repository.h"

namespace Domain {

std::unique_ptr<DB::MainDB> Repository::open(int mode) const
{
    auto db = std::make_unique<DB::MainDB>(database_path, mode);
    if (db->hasErrors())
        return nullptr;
    return db;
}

}  // namespace Domain
