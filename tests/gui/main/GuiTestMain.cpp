// The main of the main window's tests (support/GuiTestMain.h), with the
// program's dispatcher: background jobs reach the user-interface thread as
// in the program.

#include "gui/common/QtUiDispatcher.h"
#include "support/GuiTestMain.h"

int main(int argc, char** argv)
{
    return TestSupport::runGuiTests(argc, argv, [] {
        Gui::QtUiDispatcher dispatcher;
        Gui::ScopedUiDispatcher installed(dispatcher);
        return RUN_ALL_TESTS();
    });
}
