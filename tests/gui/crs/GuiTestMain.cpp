// GUI tests run inside the program's application object, on Qt's offscreen
// platform unless another one is asked for.

#include "gui/common/MarvolenApplication.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    Gui::MarvolenApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
