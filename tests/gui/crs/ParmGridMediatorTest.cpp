/*
 * Checks against a real EPSG database how a mediator fills a three-column QTableWidget with the
 * parameters of a coordinate operation or method and reads them back. The tests load the grid with
 * showMethod or showOperation, change it through cell texts and pickUnit, then compare the grid
 * with the mediator's answers. Mediator rows count from 1, with 0 for the header, while table
 * items count from 0: mediator row 4 is item row 3.
 */
#include "gui/crs/ParmGridMediator.h"

#include "CrsTestSupport.h"
#include "epsgdb/CoordOpMethod_EPSG_DAO.h"
#include "epsgdb/CoordOp_EPSG_DAO.h"
#include "epsgdb/Filter.h"
#include "epsgdb/UOM_EPSG_DAO.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/CoordOpParm.h"
#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/SupportedMethods.h"
#include "epsg/model/UOM.h"

#include <map>
#include <set>

#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

using CrsTest::EntityType;

// A cell without an item reads as an empty string, just like a cell with empty text. The
// horizontal header is not part of rowCount and so not in the result.
std::vector<std::string> gridColumnTexts(const QTableWidget& grid, int c)
{
    std::vector<std::string> texts;
    for (int row = 0; row < grid.rowCount(); ++row)
        texts.push_back(grid.item(row, c) != nullptr ? grid.item(row, c)->text().toStdString() : "");
    return texts;
}

class ParmGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp and the test body does not run, so the null mediator left
        // behind is not used.
        if (!data.prepare())
            GTEST_SKIP() << "no reference EPSG database (the test test_home_setup builds it)";
        reference = data.openReference();
        grid.resize(620, 200);
        mediator = std::make_unique<Gui::ParmGridMediator>(&grid, reference.get());
    }

    // Members are destroyed in reverse order: the mediator goes first, while the grid and the
    // database it was given pointers to still exist.
    CrsTest::DataFolder data;
    std::unique_ptr<Domain::EPSG::EPSG_DB> reference;
    QTableWidget grid;
    std::unique_ptr<Gui::ParmGridMediator> mediator;
};

TEST_F(ParmGridTest, HeadersAndEmptyGrid)
{
    ASSERT_EQ(grid.columnCount(), 3);
    EXPECT_EQ(grid.horizontalHeaderItem(0)->text(), "Type");
    EXPECT_EQ(grid.horizontalHeaderItem(1)->text(), "Value / File");
    EXPECT_EQ(grid.horizontalHeaderItem(2)->text(), "Units");
    EXPECT_EQ(grid.rowCount(), 1) << "the header row and one empty data row";
    EXPECT_TRUE(mediator->parmOptions().empty());
    ASSERT_EQ(mediator->popupMenuItems().size(), 2u);
}

TEST_F(ParmGridTest, MethodRowsCarryTheDefaultUnits)
{
    mediator->showMethod(9807);  // Transverse Mercator
    EXPECT_EQ(gridColumnTexts(grid, 0), (std::vector<std::string>{"Latitude of natural origin", "Longitude of natural origin",
                                                         "Scale factor at natural origin", "False easting",
                                                         "False northing"}));
    EXPECT_EQ(gridColumnTexts(grid, 1), std::vector<std::string>(5, ""));
    for (int row = 1; row <= 5; ++row) {
        const int unit = mediator->rowUnitCode(row);
        ASSERT_NE(unit, 0) << row;
        EXPECT_EQ(grid.item(row - 1, 2)->text().toStdString(), reference->uomDAO().getByCode(unit)->name);
    }
    EXPECT_EQ(mediator->rowUnitCode(4), 9001);

    // A method without parameters, and none at all, show the empty grid.
    for (const int code : {9659, 0, 1}) {
        // On the first pass the grid still holds the five rows of method 9807, so this also checks
        // that old rows are cleared.
        mediator->showMethod(code);
        EXPECT_EQ(grid.rowCount(), 1) << code;
        EXPECT_EQ(gridColumnTexts(grid, 0), std::vector<std::string>{""}) << code;
        EXPECT_TRUE(mediator->parmOptions().empty()) << code;
    }
}

// The unit a value is read in is found by following the targets to a base
// unit (metre, radian, unity, second, or a rate's per second).
int baseUnitCode(const Domain::EPSG::UOM* unit)
{
    // Looks at four units at most, so targets that form a loop still end, with 0. A foot (9002) is
    // not a base unit, so the second pass takes its target, the metre, and returns 9001. A unit
    // without a target counts as its own base.
    for (int hops = 0; unit != nullptr && hops < 4; ++hops) {
        if (unit->isBaseUnit() || unit->targetUOM == nullptr)
            return unit->code;
        unit = unit->targetUOM;
    }
    return 0;
}

// Every parameter of every method the wizards offer starts in a unit: one
// that reads its value as the dataset's own operations of that family read
// theirs (the same base unit). In a user database the methods, parameters
// and units are the built-in rows.
TEST_F(ParmGridTest, EveryMethodsParametersStartInAUnitOfTheKindTheDatasetUses)
{
    using Domain::EPSG::MethodFamily;
    // Base units of the values the reference database stores, by family
    // and parameter.
    std::map<std::pair<MethodFamily, int>, std::set<int>> used;
    // Keyed by family, not by method, so a method without stored operations is still compared with
    // values of its relatives. A parameter may gather several base units; the check below accepts
    // any of them.
    for (const Domain::EPSG::MethodInfo& info : Domain::EPSG::knownMethods()) {
        std::vector<Domain::EPSG::CoordOp*> ops;
        reference->coordOpDAO().getAll(ops, Domain::EPSG::FilterFieldByCode("coord_op_method_code", info.code));
        for (const Domain::EPSG::CoordOp* op : ops)
            for (const Domain::EPSG::CoordOpParmVal* value : op->parameterValues)
                if (value != nullptr && value->uom != nullptr)
                    used[{info.family, value->parameterCode}].insert(baseUnitCode(value->uom));
    }
    auto user = data.makeUser({});
    // From here on the lookups use the user database. Comparing with the reference still works
    // because the map keeps unit codes, not pointers into either database.
    mediator->setDatabase(user.get());
    int compared = 0;
    for (const int code : Domain::EPSG::supportedMethodCodes()) {
        const Domain::EPSG::CoordOpMethod* method = user->coordOpMethodDAO().getByCode(code);
        ASSERT_NE(method, nullptr) << code;
        mediator->showMethod(code);
        const MethodFamily family = Domain::EPSG::methodInfo(code)->family;
        for (std::size_t i = 0; i < method->parameters.size(); ++i) {
            const Domain::EPSG::CoordOpParm* parameter = method->parameters[i];
            const int row = static_cast<int>(i) + 1;
            const int unitCode = mediator->rowUnitCode(row);
            // A file parameter has no unit, so it must leave the loop before the lookup below,
            // which has to find one.
            if (parameter->isFileParameter()) {
                EXPECT_EQ(unitCode, 0) << code << " " << parameter->code;
                continue;
            }
            const Domain::EPSG::UOM* unit = user->uomDAO().getByCode(unitCode);
            ASSERT_NE(unit, nullptr) << "method " << code << ", parameter " << parameter->code;
            EXPECT_EQ(grid.item(row - 1, 2)->text().toStdString(), unit->name);
            const auto found = used.find({family, parameter->code});
            if (found == used.end())
                continue;
            ++compared;
            EXPECT_EQ(found->second.count(baseUnitCode(unit)), 1u)
                << "method " << code << ", parameter " << parameter->code << ", unit " << unit->name;
        }
        EXPECT_EQ(mediator->unitProblem(), "") << code;
    }
    // Without this floor, a reference that yields no values would leave every lookup unmatched and
    // the test would pass having compared nothing.
    EXPECT_GT(compared, 100) << "the dataset's values were read";
}

TEST_F(ParmGridTest, AValueWithoutAUnitOfItsKindIsSaid)
{
    auto user = data.makeUser({});
    mediator->setDatabase(user.get());
    mediator->showMethod(1054);  // Time-dependent Position Vector tfm (geog2D)
    EXPECT_EQ(mediator->unitProblem(), "");
    // pickUnit takes a unit of the wrong kind and returns true; unitProblem is what reports it.
    // Row 4 is put right before row 8 is changed, so the second message can only be about row 8.
    ASSERT_TRUE(mediator->pickUnit(4, 9001));  // X-axis rotation in metres
    EXPECT_EQ(mediator->unitProblem(), "unit \"metre\" of method parm 8608: X-axis rotation is not a unit of angle");
    ASSERT_TRUE(mediator->pickUnit(4, 9104));
    ASSERT_TRUE(mediator->pickUnit(8, 9001));  // a translation rate in metres
    EXPECT_EQ(mediator->unitProblem(),
              "unit \"metre\" of method parm 1040: Rate of change of X-axis translation is not a unit of length per time");
    ASSERT_TRUE(mediator->pickUnit(8, 1027));  // millimetres per year
    // This 1040 is a unit code, while the 1040 in the message above is a parameter code.
    ASSERT_TRUE(mediator->pickUnit(15, 1040));  // the epoch in seconds
    EXPECT_EQ(mediator->unitProblem(), "");
}

TEST_F(ParmGridTest, OperationValuesAndTheUsersEditsComeBackByParameterCode)
{
    mediator->showOperation(1133);  // ED50 to WGS 84 (1), geocentric translations
    EXPECT_EQ(gridColumnTexts(grid, 1), (std::vector<std::string>{"-87", "-98", "-121"}));
    EXPECT_EQ(gridColumnTexts(grid, 2), (std::vector<std::string>{"metre", "metre", "metre"}));

    grid.item(0, 1)->setText("-86.5");
    EXPECT_TRUE(mediator->pickUnit(1, 9002));  // foot
    EXPECT_EQ(grid.item(0, 2)->text(), "foot");
    // A refused call leaves the row as it was: the 9002 checked below is still the foot picked
    // before. Rows run from 1 to 3 here, so 4 is the first past the end.
    EXPECT_FALSE(mediator->pickUnit(1, 1)) << "no such unit";
    EXPECT_FALSE(mediator->pickUnit(4, 9001)) << "no such row";
    const auto options = mediator->parmOptions();
    ASSERT_EQ(options.size(), 3u);
    // 8605 is the parameter in row 1 and 8607 the one in row 3: the edited row gives its new text
    // and unit, the other its stored ones.
    EXPECT_EQ(options.at(8605).value, "-86.5");
    EXPECT_EQ(options.at(8605).uomCode, 9002);
    EXPECT_EQ(options.at(8607).value, "-121");
    EXPECT_EQ(options.at(8607).uomCode, 9001);

    mediator->showOperation(999999);
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_TRUE(mediator->parmOptions().empty());
}

TEST_F(ParmGridTest, OnlyValueAndUnitCellsOfDataRowsAreEditable)
{
    mediator->showMethod(9807);
    struct Case {
        bool readOnly;
        int row;
        int column;
        bool editable;
    };
    for (const Case c : {Case{false, 0, 1, false}, Case{false, 1, 0, false}, Case{false, 1, 1, true},
                         Case{false, 5, 2, true}, Case{true, 1, 1, false}, Case{true, 2, 2, false}}) {
        // The rows exist already, so a change of mode has to update the flags of items in the
        // grid, not just of those made later.
        mediator->setReadOnly(c.readOnly);
        EXPECT_EQ(mediator->canEditCell(c.row, c.column), c.editable) << c.readOnly << c.row << c.column;
        // The header has no table item: for row 0 the index c.row - 1 would be -1.
        if (c.row > 0) {
            const bool flagged = grid.item(c.row - 1, c.column)->flags() & Qt::ItemIsEditable;
            EXPECT_EQ(flagged, c.editable) << c.readOnly << c.row << c.column;
        }
    }
}

}  // namespace
