#pragma once

// Compares the CRSs and coordinate operations of a user or working EPSG
// database with the EPSG reference database, field by field.
//
// Every entity visited receives an integrity state and its error texts in
// its metadata, and an observer link through which it can ask for its own
// repair (a re-import from the reference database followed by a full check).
// The link outlives the checker: once the checker is gone the link reports
// itself dead and a repair request does nothing.

#include "epsg/model/EntityObserver.h"

#include <memory>
#include <string>
#include <vector>

namespace Domain::EPSG {

class CoordAxis;
class CoordAxisName;
class CoordOp;
class CoordOpMethod;
class CoordRefSys;
class CoordSys;
class Datum;
class EPSG_DB;
class Ellipsoid;
class Entity;
class Extent;
class PrimeMeridian;
class UOM;
class IntegrityObserverLink;

class EPSG_IntegrityChecker : public EntityObserver {
public:
    // Either database may be null; both must outlive the checker.
    EPSG_IntegrityChecker(EPSG_DB* referenceDB, EPSG_DB* targetDB);
    ~EPSG_IntegrityChecker() override;
    EPSG_IntegrityChecker(const EPSG_IntegrityChecker&) = delete;
    EPSG_IntegrityChecker& operator=(const EPSG_IntegrityChecker&) = delete;

    // Both databases are present and usable.
    bool canCheck() const;
    // Every CRS, then every coordinate operation of the target database.
    void checkAll();
    void checkCRS(CoordRefSys* crs);
    void checkCoordOp(CoordOp* operation);
    void reset() { messages_.clear(); }

    // Re-imports the entity from the reference database, then checks all.
    void repairEntity(Entity* entity) override;

    // The report: one header line and its component lines per CRS or
    // operation with errors.
    const std::vector<std::string>& messages() const { return messages_; }

    // The comparable form of a text: ASCII letters, digits and blanks only
    // (every other byte dropped), trimmed at both ends.
    static std::string normalizeText(const std::string& text);
    // "label:\n    expected: \"e\"\n    found:    \"f\"".
    static std::string mismatchText(const std::string& label, const std::string& expected,
                                    const std::string& found);
    // The code in decimal, or "non EPSG".
    static std::string epsgCodeText(int code);

private:
    friend class EPSG_IntegrityCheckerTestAccess;

    template <class T, class DAO>
    int checkEntity(DAO& referenceDAO, T* entity, std::vector<std::string>& block);
    void appendBlock(const std::string& header, const std::vector<std::string>& block);

    bool compareFields(const CoordRefSys& ref, CoordRefSys& entity);
    bool compareFields(const Datum& ref, Datum& entity);
    bool compareFields(Ellipsoid& ref, Ellipsoid& entity);
    bool compareFields(const UOM& ref, UOM& entity);
    bool compareFields(const PrimeMeridian& ref, PrimeMeridian& entity);
    bool compareFields(const Extent& ref, Extent& entity);
    bool compareFields(const CoordSys& ref, CoordSys& entity);
    bool compareFields(const CoordAxis& ref, CoordAxis& entity);
    bool compareFields(const CoordAxisName& ref, CoordAxisName& entity);
    bool compareFields(const CoordOp& ref, CoordOp& entity);
    bool compareFields(const CoordOpMethod& ref, CoordOpMethod& entity);
    bool compareParameterValues(const CoordOp& ref, CoordOp& entity);

    static bool compareText(Entity& entity, const std::string& label, const std::string& expected,
                            const std::string& found);
    static bool compareReal(Entity& entity, const std::string& label, double expected, double found);
    static bool compareInt(Entity& entity, const std::string& label, int expected, int found);
    static bool compareCode(Entity& entity, const std::string& label, int expected, int found);
    static bool compareBool(Entity& entity, const std::string& label, bool expected, bool found);
    static bool compareReference(Entity& entity, const std::string& label, const Entity* expected,
                                 const Entity* found);

    EPSG_DB* referenceDB_;
    EPSG_DB* targetDB_;
    bool checkExtents_ = true;
    std::vector<std::string> messages_;
    std::shared_ptr<IntegrityObserverLink> link_;
};

}  // namespace Domain::EPSG
