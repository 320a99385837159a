#include "projectdb/Repository.h"

namespace Domain {

std::shared_ptr<DB::MainDB> Repository::open(int mode) const
{
    if (lent_) {
        const DB::SQLite* connection = lent_->connection();
        return connection != nullptr && connection->inTransaction() ? lent_ : nullptr;
    }
    try {
        auto db = std::make_shared<DB::MainDB>(database_path, mode);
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
