// EPSG database files, opened as the reference database: refused with an
// error, or read (every CRS listed and a few loaded) without a crash. SQLite
// errors surface as DB::SQLiteException, a value of a row that does not read
// (a revision date of no day) as DB::UnreadableValue.

#include "FuzzSupport.h"
#include "db/SQLiteException.h"
#include "db/UnreadableValue.h"
#include "epsgdb/EPSG_DB.h"
#include "epsgdb/Filter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = FuzzSupport::writeInput("epsg.db", data, size);
    auto db = Domain::EPSG::EPSG_DB::openReferenceDB(path, FuzzSupport::scratchFolder().string());
    if (db->hasError())
        return 0;
    try {
        std::vector<Domain::EPSG::EntitySummary> list;
        db->coordRefSysDAO().summaries(list);
        for (std::size_t i = 0; i < list.size() && i < 8; ++i)
            db->coordRefSysDAO().getByCode(list[i].code);
        db->coordOpDAO().summaries(list);
        for (std::size_t i = 0; i < list.size() && i < 8; ++i)
            db->coordOpDAO().getByCode(list[i].code);
    } catch (const DB::SQLiteException&) {
    } catch (const DB::UnreadableValue&) {
    }
    return 0;
}
