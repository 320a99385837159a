#pragma once

// Walkers that turn a CRS and everything it is built from into the ordered
// rows of a tree: depth-first, each row with its level and the role it plays
// for its parent. The rows reached along a path never repeat an entity of
// that path, so a cycle in foreign data (a unit that is its own target's
// target, an operation among its own steps) ends.

#include "crsservices/TreeNode.h"

#include <string>
#include <utility>
#include <vector>

namespace Domain::EPSG {

class Area;
class CoordAxis;
class CoordAxisName;
class CoordOp;
class CoordOpMethod;
class CoordRefSys;
class CoordSys;
class Datum;
class EPSG_DB;
class Ellipsoid;
class Extent;
class PrimeMeridian;
class UOM;

class TreeWalker {
public:
    // Appends the entity's row and, after it, the rows of everything below.
    virtual void walk(std::vector<TreeNode>& rows, int level) = 0;

protected:
    ~TreeWalker() = default;
    // The (type, code) of the entities from the root down to this walker's
    // entity; shared by the walkers of one walk.
    using Path = std::vector<std::pair<int, int>>;
    Path* path_ = nullptr;
    // Walks a child walker on this walk's path.
    static void walkChild(TreeWalker& parent, TreeWalker&& child, std::vector<TreeNode>& rows, int level)
    {
        child.path_ = parent.path_;
        child.walk(rows, level);
    }
};

template <class T>
class EntityTreeWalker : public TreeWalker {
public:
    EntityTreeWalker(T* entity, std::string label, EPSG_DB* database)
        : entity(entity), label(std::move(label)), database(database)
    {
    }
    void walk(std::vector<TreeNode>& rows, int level) override;
    virtual void addChildren(std::vector<TreeNode>& rows, int level) = 0;

protected:
    ~EntityTreeWalker() = default;
    template <class Walker, class E>
    void child(E* component, const char* childLabel, std::vector<TreeNode>& rows, int level)
    {
        walkChild(*this, Walker(component, childLabel), rows, level);
    }

    T* entity;
    std::string label;
    EPSG_DB* database;
};

#define MARVOLEN_TREE_WALKER(Name, Class)                                                                              \
    class Name final : public EntityTreeWalker<Class> {                                                               \
    public:                                                                                                            \
        Name(Class* entity, std::string label) : EntityTreeWalker<Class>(entity, std::move(label), nullptr) {}         \
        void addChildren(std::vector<TreeNode>& rows, int level) override;                                            \
    };

MARVOLEN_TREE_WALKER(AreaTreeWalker, Area)
MARVOLEN_TREE_WALKER(CoordAxisNameTreeWalker, CoordAxisName)
MARVOLEN_TREE_WALKER(CoordOpMethodTreeWalker, CoordOpMethod)
MARVOLEN_TREE_WALKER(ExtentTreeWalker, Extent)
MARVOLEN_TREE_WALKER(CoordAxisTreeWalker, CoordAxis)
MARVOLEN_TREE_WALKER(CoordSysTreeWalker, CoordSys)
MARVOLEN_TREE_WALKER(DatumTreeWalker, Datum)
MARVOLEN_TREE_WALKER(EllipsoidTreeWalker, Ellipsoid)
MARVOLEN_TREE_WALKER(PrimeMeridianTreeWalker, PrimeMeridian)
MARVOLEN_TREE_WALKER(UOMTreeWalker, UOM)
MARVOLEN_TREE_WALKER(CoordOpTreeWalker, CoordOp)

#undef MARVOLEN_TREE_WALKER

// With a database, a CRS also lists the operations from or to it.
class CoordRefSysTreeWalker final : public EntityTreeWalker<CoordRefSys> {
public:
    CoordRefSysTreeWalker(CoordRefSys* entity, std::string label, EPSG_DB* database)
        : EntityTreeWalker<CoordRefSys>(entity, std::move(label), database)
    {
    }
    void addChildren(std::vector<TreeNode>& rows, int level) override;
};

}  // namespace Domain::EPSG
