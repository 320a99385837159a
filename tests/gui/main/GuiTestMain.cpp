// GUI tests run inside the program's application object, on Qt's offscreen
// platform unless another one is asked for, with the program's dispatcher:
// background jobs reach the user-interface thread as in the program.

#include "gui/common/MarvolenApplication.h"
#include "gui/common/QtUiDispatcher.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    Gui::MarvolenApplication app(argc, argv);
    Gui::QtUiDispatcher dispatcher;
    Gui::ScopedUiDispatcher installed(dispatcher);
    return RUN_ALL_TESTS();
}
