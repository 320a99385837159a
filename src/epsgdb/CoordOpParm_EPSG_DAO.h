#pragma once

// Operation parameters (epsg_coordoperationparam) and the parameter usages
// of the methods (epsg_coordoperationparamusage: which parameters a method
// has, in which order, with which sign rule). Parameters are not written
// through store: update and insert refuse; storeMethodParameters writes them
// together with a method's usages.
//
// A parameter object is shared by every method that uses it; its
// sign-reversal flag is the one of the usage it was first read with.

#include "epsgdb/EPSG_Entity_DAO_Base.h"
#include "epsg/model/CoordOpParm.h"

#include <cstdint>
#include <vector>

namespace Domain::EPSG {

class CoordOpMethod_EPSG_DAO;

class CoordOpParm_EPSG_DAO : public EPSG_Entity_DAO_Base<CoordOpParm> {
public:
    CoordOpParm_EPSG_DAO(DB::SQLite& connection, int schemaState);

    void resolveReferences(CoordOpParm& /*entity*/) override {}
    bool update(const CoordOpParm& /*entity*/) override { return false; }
    bool insert(const CoordOpParm& /*entity*/) override { return false; }

    // Replaces the list by the method's parameters in usage order (a usage
    // without its parameter row is left out). A parameter read before is
    // the cached object, which keeps its name, description and sign flag
    // and takes the metadata of this row.
    void parametersOfMethod(std::int32_t methodCode, std::vector<CoordOpParm*>& list);

    // Makes the method's usages those of the list, in list order, each
    // "Yes" or "No" by the parameter's sign-reversal flag, and adds the
    // parameter rows that are missing (an existing row is not changed).
    // Null entries are skipped. Afterwards every other entry points at this
    // DAO's object of its code, which carries the entry's sign flag; the
    // objects the caller passed in stay the caller's. All or nothing: a
    // failure rolls back and passes the DB::SQLiteException on. A cached
    // method of that code gets its parameter list again.
    bool storeMethodParameters(std::int32_t methodCode, std::vector<CoordOpParm*>& list);

    // Deletes the method's usages; false when the database refuses. A cached
    // method of that code is left without parameters.
    bool deleteParameterUsages(std::int32_t methodCode);

    // The method DAO whose cached methods follow changes of their usages.
    void setCoordOpMethodDAO(CoordOpMethod_EPSG_DAO* methodDAO) { coordOpMethodDAO_ = methodDAO; }

private:
    void refreshMethod(std::int32_t methodCode);

    CoordOpMethod_EPSG_DAO* coordOpMethodDAO_ = nullptr;
};

}  // namespace Domain::EPSG
