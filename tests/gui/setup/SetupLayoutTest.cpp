// The setup frame's tabs as the user sees them, for every survey type: one
// label column per tab, whatever groups the survey type shows.

#include "SetupFrameFixture.h"
#include "support/LabelColumns.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QScrollArea>

#include <algorithm>
#include <iterator>
#include <map>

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

// A control an OBN survey hides takes its place with it: no hole where the
// bin grid's polygon alignment and bin width mode were, and the computed
// source perimeter's Revert beside its mode, not across an empty file row.
TEST_F(SetupFrameTest, HiddenControlsLeaveNoHoles)
{
    owner.show();
    const auto left = [this](const char* name) {
        auto* w = frame->findChild<QWidget*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w != nullptr ? w->mapTo(frame, QPoint(0, 0)).x() : -1;
    };
    const auto right = [this](const char* name) {
        auto* w = frame->findChild<QWidget*>(QLatin1String(name));
        return w != nullptr ? w->mapTo(frame, QPoint(w->width(), 0)).x() : -1;
    };
    for (int type : {0, 2}) {
        SCOPED_TRACE("survey type " + std::to_string(type));
        reopen(type);
        frame->PageControl->setCurrentIndex(TProjectSetupFrame::BinningGridPage);
        QApplication::processEvents();
        const bool obn = type == 2;
        EXPECT_EQ(left("BinGridTargetAlignmentLabel"), left(obn ? "BinGridOriginEastingLabel" : "BinGridOriginNorthingLabel"));
        EXPECT_EQ(left("BinGridBinWidth"), left(obn ? "BinGridBinLength" : "BinGridBinOriginI"));
    }
    frame->PageControl->setCurrentIndex(TProjectSetupFrame::GeometryPage);
    QApplication::processEvents();
    EXPECT_LT(left("OBNRevertSourcePolygonButton") - right("OBNSourcePolygonModeSelection"), 20);
}

// The map tab's layer switches stand on the form's columns: the second
// column of switches where the fields start, and each annotation interval
// in the field column under its switch.
TEST_F(SetupFrameTest, MapSwitchesStandOnTheFieldColumn)
{
    owner.show();
    project().map.sp = true;
    project().map.tick = true;
    reopen(0);
    frame->PageControl->setCurrentIndex(TProjectSetupFrame::MapPage);
    QApplication::processEvents();
    const auto left = [this](const char* name) {
        auto* w = frame->findChild<QWidget*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w != nullptr ? w->mapTo(frame, QPoint(0, 0)).x() : -1;
    };
    const int field = left("MapPaperSize");
    EXPECT_EQ(left("SeparateSailLines"), field);
    EXPECT_EQ(left("MapLayerOBNNodes"), field);
    EXPECT_EQ(left("MapSPInterval"), field);
    EXPECT_EQ(left("MapTickInterval"), field);
    EXPECT_EQ(left("MapSize"), field);
    EXPECT_EQ(left("MapLayerCMPLines"), left("MapLayerSailLines"));

    // The geometry tab's groups keep the distance from the frame that
    // every other tab's do.
    const int groups = left("MapLayoutGroupBox");
    frame->PageControl->setCurrentIndex(TProjectSetupFrame::GeometryPage);
    QApplication::processEvents();
    EXPECT_EQ(left("SailLinesGroupBox"), groups);
}

// The layer switches stand in columns as wide as their longest captions:
// no switch starts under the caption of one in the column before it.
TEST_F(SetupFrameTest, LayerSwitchColumnsClearTheirCaptions)
{
    owner.show();
    for (int type : {0, 2}) {
        SCOPED_TRACE("survey type " + std::to_string(type));
        reopen(type);
        frame->PageControl->setCurrentIndex(TProjectSetupFrame::MapPage);
        QApplication::processEvents();
        auto* layers = frame->findChild<QGroupBox*>(QStringLiteral("MapLayersGroupBox"));
        ASSERT_NE(layers, nullptr);
        // Each column's left and where the longest caption in it ends.
        std::map<int, int> columns;
        for (const QCheckBox* box : layers->findChildren<QCheckBox*>()) {
            const int left = box->mapTo(layers, QPoint(0, 0)).x();
            columns[left] = std::max(columns[left], left + box->sizeHint().width());
        }
        ASSERT_EQ(columns.size(), 4u);
        for (auto column = columns.begin(); std::next(column) != columns.end(); ++column)
            EXPECT_LE(column->second, std::next(column)->first) << "the column at x " << column->first;
    }
}

}  // namespace
