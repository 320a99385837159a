// The main of the GUI test programs (support/GuiTestMain.h).

#include "support/GuiTestMain.h"

int main(int argc, char** argv)
{
    return TestSupport::runGuiTests(argc, argv, [] { return RUN_ALL_TESTS(); });
}
