// The integrity details window on entities checked by a real checker: Reload
// repairs the working database through it, and does nothing once the
// checker is gone while the entity lives on in the DAO cache.

#include "gui/crs/IntegrityCheckDetailsForm.h"

#include "CrsTestSupport.h"
#include "db/SQLite.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/Ellipsoid.h"
#include "crsservices/EPSG_IntegrityChecker.h"
#include "gui/crs/EntityIDFrame.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace IntegrityCheckDetailsFormTest {

using CrsTest::EntityType;
using CrsTest::EPSG_DB;
using Domain::EPSG::EPSG_IntegrityChecker;

// Counts in the table itself, past the DAO cache, so it tells what is stored and not what the
// cached object holds. The value goes into the SQL as a number literal; the result is 1 if
// ellipsoid 7022 has that axis and 0 if not.
int semiMajorAxisRows(EPSG_DB& db, const std::string& value)
{
    return db.connection().executeScalar("select count(*) from epsg_ellipsoid where ellipsoid_code = 7022"
                                         " and semi_major_axis = " + value);
}

// Each test starts with a working database whose ellipsoid 7022 differs from the reference,
// already checked, with the ellipsoid in state 3.
class IntegrityDetailsOnWorkingDB : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!data.prepare())
            GTEST_SKIP() << "no reference EPSG database (the test test_home_setup builds it)";
        path = data.folder.path("project.gpf");
        // The database is created and closed at once, so that the file can be altered by plain SQL
        // and then opened afresh with nothing cached.
        data.makeWorking({{23031, EntityType::CRS}}).reset();
        {
            DB::SQLite file(path, DB::SQLite::ReadWrite);
            file.executeScript("update epsg_ellipsoid set semi_major_axis = 6378388.5 where ellipsoid_code = 7022;");
        }
        reference = data.openReference();
        working = EPSG_DB::openWorkingDB(path, data.path(), false);
        ASSERT_FALSE(working->hasError()) << working->errorText();
        checker = std::make_unique<EPSG_IntegrityChecker>(reference.get(), working.get());
        // Has to run before the ellipsoid is examined, as the check is what gives the entities
        // their integrity state.
        checker->checkAll();
        ellipsoid = working->ellipsoidDAO().getByCode(7022);
        ASSERT_NE(ellipsoid, nullptr);
        ASSERT_EQ(ellipsoid->integrityState(), 3);
    }

    CrsTest::DataFolder data;
    std::string path;
    std::unique_ptr<EPSG_DB> reference;
    std::unique_ptr<EPSG_DB> working;
    // Declared after both databases and so destroyed before them, since it works on their raw
    // pointers.
    std::unique_ptr<EPSG_IntegrityChecker> checker;
    // Not owned here: the object belongs to the DAO cache of the working database and outlives the
    // checker.
    Domain::EPSG::Ellipsoid* ellipsoid = nullptr;
};

TEST_F(IntegrityDetailsOnWorkingDB, ReloadRepairsThroughTheChecker)
{
    Gui::TIntegrityCheckDetailsForm form(nullptr, ellipsoid);
    EXPECT_EQ(form.DetailsMemo->toPlainText().toStdString(),
              "SMA:\n    expected: \"6378388\"\n    found:    \"6378388.5\"");
    ASSERT_TRUE(form.ReloadButton->isEnabled());
    form.ReloadButton->click();

    // The cached object the window holds is the repaired one.
    EXPECT_EQ(working->ellipsoidDAO().getByCode(7022), ellipsoid);
    // The repair must reach both places: the object in memory here, and the stored row below.
    EXPECT_DOUBLE_EQ(ellipsoid->semiMajorAxis, 6378388.0);
    EXPECT_EQ(ellipsoid->integrityState(), 1);
    EXPECT_EQ(semiMajorAxisRows(*working, "6378388"), 1);
    EXPECT_TRUE(checker->messages().empty()) << testing::PrintToString(checker->messages());
}

TEST_F(IntegrityDetailsOnWorkingDB, ReloadAfterTheCheckerIsDeletedDoesNothing)
{
    Domain::EPSG::CoordRefSys* ed50 = working->coordRefSysDAO().getByCode(4230);
    ASSERT_NE(ed50, nullptr);
    // SetUp altered just the ellipsoid row, yet the CRS is in state 3 too, because an error in a
    // part it is built on counts against it.
    ASSERT_EQ(ed50->integrityState(), 3);
    QWidget host;
    Gui::TEntityIDFrame frame(&host, &host, ed50, false);
    frame.ReportIntegrityErrors->click();
    Gui::TIntegrityCheckDetailsForm* crsForm = nullptr;
    // The click opens the window as a child of the frame, so it is found among the children and is
    // deleted with the frame.
    for (QObject* child : frame.children())
        if (auto* details = dynamic_cast<Gui::TIntegrityCheckDetailsForm*>(child))
            crsForm = details;
    ASSERT_NE(crsForm, nullptr);
    Gui::TIntegrityCheckDetailsForm ellipsoidForm(nullptr, ellipsoid);
    EXPECT_TRUE(crsForm->ReloadButton->isEnabled());
    EXPECT_TRUE(ellipsoidForm.ReloadButton->isEnabled());

    // Both windows are open by now and both entities remain cached, so the windows must notice by
    // themselves that the checker has gone.
    checker.reset();
    // The buttons still look live until pressed: pressing asks nobody and
    // greys them.
    crsForm->ReloadButton->click();
    ellipsoidForm.ReloadButton->click();
    EXPECT_FALSE(crsForm->ReloadButton->isEnabled());
    EXPECT_FALSE(ellipsoidForm.ReloadButton->isEnabled());
    // The altered value is still in the object and in the table, so neither press repaired
    // anything.
    EXPECT_DOUBLE_EQ(ellipsoid->semiMajorAxis, 6378388.5);
    EXPECT_EQ(semiMajorAxisRows(*working, "6378388.5"), 1);
}

}  // namespace IntegrityCheckDetailsFormTest
