#pragma once

// The fixture of the CRS manager form's tests: a data folder with the
// reference database of the set-up, user and working databases made by
// each test, and the form, deleted at the end of the test.

#include "CrsTestSupport.h"
#include "DetailFormTestSupport.h"
#include "crsservices/CRSManager.h"
#include "gui/crs/CRSManagerForm.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace CrsTest {

class ManagerFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!data.prepare())
            GTEST_SKIP() << "no reference EPSG database (the test test_home_setup builds it)";
        reference = data.openReference();
    }

    void TearDown() override
    {
        delete form.data();
        DetailFormTest::flushDeletes();
    }

    // The form on the three databases (the working one when made) and the
    // test's CRS manager, on the page.
    Gui::TCRSManagerForm* openForm(int page)
    {
        form = new Gui::TCRSManagerForm(nullptr, reference.get(), user.get(), working.get(), &manager);
        form->showPage(page);
        return form;
    }

    DataFolder data;
    std::unique_ptr<EPSG_DB> reference;
    std::unique_ptr<EPSG_DB> user;
    std::unique_ptr<EPSG_DB> working;
    Domain::EPSG::CRSManager manager;
    QPointer<Gui::TCRSManagerForm> form;
};

}  // namespace CrsTest
