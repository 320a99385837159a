#pragma once

// A data folder in a temporary folder holding a copy of the reference EPSG
// database of the set-up (so that recently used codes are written there,
// not beside the shared file), and, on request, a user database and a
// working database as real SQLite files.

#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "epsgdb/EPSGDataPaths.h"
#include "epsgdb/EPSG_DB.h"
#include "crsservices/Importer.h"
#include "foundation/AppDefinitions.h"

#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

namespace CrsTest {

using Domain::EPSG::EntityType;
using Domain::EPSG::EPSG_DB;

class DataFolder {
public:
    // False when the set-up built no reference database.
    bool prepare()
    {
        namespace fs = std::filesystem;
        const std::string shared = Domain::EPSG::referenceDBPath(TestSupport::referenceDatabasesFolder());
        std::error_code ec;
        if (!fs::is_regular_file(shared, ec))
            return false;
        Domain::EPSG::installBuiltInRowsPopulator();
        fs::create_directories(folder.folder() / "EPSG");
        fs::copy_file(shared, folder.folder() / "EPSG" / "epsg.db");
        return true;
    }

    std::string path() const { return folder.str(); }

    std::unique_ptr<EPSG_DB> openReference() const
    {
        return EPSG_DB::openReferenceDB(Domain::EPSG::referenceDBPath(path()), path());
    }

    // The user database of the folder, with the entities copied from the
    // reference database.
    std::unique_ptr<EPSG_DB> makeUser(std::initializer_list<std::pair<int, EntityType>> entities)
    {
        auto user = EPSG_DB::openUserDB(Domain::EPSG::userDBPath(path()), path(), false);
        copyInto(*user, entities);
        return user;
    }

    std::unique_ptr<EPSG_DB> makeWorking(std::initializer_list<std::pair<int, EntityType>> entities,
                                         const std::string& name = "project.gpf")
    {
        auto working = EPSG_DB::openWorkingDB(folder.path(name), path(), false);
        copyInto(*working, entities);
        return working;
    }

    TestSupport::TempFolder folder;

private:
    void copyInto(EPSG_DB& target, std::initializer_list<std::pair<int, EntityType>> entities)
    {
        if (entities.size() == 0)
            return;
        auto reference = openReference();
        Domain::EPSG::Importer importer(reference.get(), &target);
        for (const auto& [code, type] : entities)
            EXPECT_EQ(importer.importEntity(code, type), code) << code;
    }
};

}  // namespace CrsTest

#define REQUIRE_DATA_FOLDER(data)                                                                  \
    CrsTest::DataFolder data;                                                                      \
    if (!data.prepare())                                                                           \
    GTEST_SKIP() << "no reference EPSG database (the test test_home_setup builds it)"
