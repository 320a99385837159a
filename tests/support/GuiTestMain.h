#pragma once

// The body of every GUI test program's main: the tests run inside the
// program's application object, on Qt's offscreen platform unless another
// one is asked for, and a message box or modal dialog that a test did not
// expect fails that test at once (UnexpectedDialogs.h).

#include "gui/common/MarvolenApplication.h"
#include "support/UnexpectedDialogs.h"

#include <gtest/gtest.h>

#include <string>

namespace TestSupport {

// Runs the tests; run() runs them inside the application (RUN_ALL_TESTS
// with what the program's folder adds around it).
template <class Run>
int runGuiTests(int& argc, char** argv, Run run)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (at build time, for ctest) starts no application.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    Gui::MarvolenApplication app(argc, argv);
    UnexpectedDialogs unexpected([](const std::string& what) { ADD_FAILURE() << what; });
    return run();
}

}  // namespace TestSupport
