// The setup frame's tabs as the user sees them, for every survey type: one
// label column per tab, whatever groups the survey type shows.

#include "SetupFrameFixture.h"
#include "support/LabelColumns.h"

#include <QApplication>
#include <QScrollArea>

namespace {

using SetupFrameFixture::SetupFrameTest;
using SetupFrameFixture::TProjectSetupFrame;

TEST_F(SetupFrameTest, EveryTabHasOneLabelColumnForEverySurveyType)
{
    owner.show();
    for (int type = 0; type <= 6; ++type) {
        SCOPED_TRACE("survey type " + std::to_string(type));
        reopen(type);
        for (int page = 0; page < TProjectSetupFrame::PageCount; ++page) {
            if (!frame->isPageShown(page))
                continue;
            frame->PageControl->setCurrentIndex(page);
            QApplication::processEvents();
            auto* scroll = qobject_cast<QScrollArea*>(frame->PageControl->widget(page));
            ASSERT_NE(scroll, nullptr);
            EXPECT_EQ(TestSupport::settledMisalignedLabelColumns(scroll->widget()), "")
                << frame->PageControl->tabText(page).toStdString();
        }
    }
}

}  // namespace
