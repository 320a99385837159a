// The General, Geodetic and Bin Grid tabs of the project setup frame.

#include "gui/setup/ProjectSetupFrame.h"

#include "foundation/NumberFormat.h"
#include "gui/common/ComboMediators.h"
#include "gui/common/ControlAccessors.h"
#include "gui/common/MessageDialogs.h"
#include "gui/crs/MultiCRSSelectionFrame.h"
#include "gui/setup/Guiutils.h"
#include "gui/setup/ProjectSetupFrameObserver.h"
#include "gui/setup/ProjectSetupFrameWidgets.h"
#include "gui/setup/ProjectSetupTAdvEditMediator.h"
#include "commondata/CommonModuleData.h"

#include <QComboBox>
#include <QGridLayout>
#include <QTabWidget>

namespace Gui {

using namespace SetupWidgets;

// Builds the General and Bin Grid tabs, carries the geodetic settings between the project and the
// CRS selection frame, and fits the controls to the kind of survey. The builders only create and
// place controls; the update methods later show, hide, rename and move them by values read from
// the project, so edits have to be saved into it before those methods run. The handlers settle
// what an edit implies for other controls or for the project and then report a change kind to the
// observer. The shared flag suppressNotifications_ keeps values set by code from being treated as
// user edits.
QWidget* TProjectSetupFrame::buildGeneralTab()
{
    QVBoxLayout* tab = nullptr;
    QWidget* panel = tabPanel("GeneralTabPanel", tab);
    QGridLayout* grid = groupGrid(tab, namedGroup(panel, "GeneralGroupBox", "Project"));
    QWidget* group = grid->parentWidget();
    ProjectSurveyType = labelled(grid, 0, 0, "Survey type:", choiceBox(group, "ProjectSurveyType"));
    ProjectName = labelled(grid, 1, 0, "Project name:", textEdit(group, "ProjectName"));
    labelled(grid, 2, 0, "Version description:", textEdit(group, "VersionDescription"));
    labelled(grid, 3, 0, "Output root file name:", textEdit(group, "OutputRootFileName"));
    // Base4D, ProjectMultiuser and CRSIdInFileName are fetched by name from the bound check boxes,
    // so those must exist before this builder runs. VersionFinal is created here instead: the
    // project keeps its state as a version number, which loadGeneral and VersionFinalClick
    // translate.
    Base4D = captioned(checkBox("Base4D"), "4D Baseline");
    VersionFinal = captioned(namedWidget<QCheckBox>(group, "VersionFinal"), "Final");
    ProjectMultiuser = captioned(checkBox("ProjectMultiuser"), "Multiuser");
    grid->addWidget(Base4D, 4, 1);
    grid->addWidget(VersionFinal, 5, 1);
    grid->addWidget(ProjectMultiuser, 6, 1);
    grid->addWidget(captioned(checkBox("CRSIdInFileName"), "Include CRS Id in file name"), 7, 1);
    tab->addStretch(1);
    return panel;
}

QWidget* TProjectSetupFrame::buildBinGridTab()
{
    QVBoxLayout* tab = nullptr;
    QWidget* panel = tabPanel("BinningGridTabPanel", tab);
    QGridLayout* grid = groupGrid(tab, namedGroup(panel, "BinGridDefinitionGroupBox", "Bin Grid Definition"));
    QWidget* group = grid->parentWidget();
    BinGridDefinitionSourceMode = labelled(grid, 0, 0, "Source:", choiceBox(group, "BinGridDefinitionSourceMode"));
    BinGridOriginCoordsType = labelled(grid, 1, 0, "Origin:", choiceBox(group, "BinGridOriginCoordsType"));
    // Shown in place of the origin type while the source is automatic.
    BinGridOriginDerivedValuesLabel = namedLabel(group, "BinGridOriginDerivedValuesLabel", "Derived values:");
    // The label shares cell 1,1 with the origin type box. updateBinGridControls shows exactly one
    // of the two, so they do not cover each other.
    grid->addWidget(BinGridOriginDerivedValuesLabel, 1, 1);
    BinGridOriginEasting = labelled(grid, 1, 2, "Easting:", numberEdit(group, "BinGridOriginEasting"));
    BinGridOriginNorthing = labelled(grid, 1, 4, "Northing:", numberEdit(group, "BinGridOriginNorthing"));
    // labelled returns only the control, so its label is found again by object name, which is the
    // control's name plus "Label". findChild answers null for an unknown name and the update pass
    // uses these pointers untested, so a renamed control needs its lookup changed too.
    BinGridOriginEastingLabel = group->findChild<QLabel*>("BinGridOriginEastingLabel");
    BinGridOriginNorthingLabel = group->findChild<QLabel*>("BinGridOriginNorthingLabel");
    labelled(grid, 2, 0, "Method:", choiceBox(group, "BinGridTransMethod"));
    grid->addWidget(namedLabel(group, "BinGridAlignmentLabel", "Alignment:"), 3, 0);
    BinGridPolygonAlignment = labelled(grid, 3, 2, "Polygon:", choiceBox(group, "BinGridPolygonAlignment"));
    BinGridTargetAlignment = labelled(grid, 3, 4, "Target:", choiceBox(group, "BinGridTargetAlignment"));
    BinGridPolygonAlignmentLabel = group->findChild<QLabel*>("BinGridPolygonAlignmentLabel");
    BinGridTargetAlignmentLabel = group->findChild<QLabel*>("BinGridTargetAlignmentLabel");
    labelled(grid, 4, 0, "I-axis direction:", choiceBox(group, "BinGridIAxisDir"));
    labelled(grid, 5, 0, "Extent:", choiceBox(group, "BinGridExtent"));
    BinGridExtentIMax = labelled(grid, 5, 2, "I Max:", numberEdit(group, "BinGridExtentIMax"));
    BinGridExtentJMax = labelled(grid, 5, 4, "J Max:", numberEdit(group, "BinGridExtentJMax"));
    BinGridExtentIMaxLabel = group->findChild<QLabel*>("BinGridExtentIMaxLabel");
    BinGridExtentJMaxLabel = group->findChild<QLabel*>("BinGridExtentJMaxLabel");
    BinGridBinNumberLabel = namedLabel(group, "BinGridBinNumberLabel", "(bin number)");
    grid->addWidget(BinGridBinNumberLabel, 5, 6);
    BinGridOrientationMode = labelled(grid, 6, 0, "Orientation:", choiceBox(group, "BinGridOrientationMode"));
    BinGridOrientationModeLabel = group->findChild<QLabel*>("BinGridOrientationModeLabel");
    // The box stands beside its mode without a caption, so the accessible name is what tells a
    // screen reader the quantity and its unit.
    BinGridOrientation = numberEdit(group, "BinGridOrientation");
    BinGridOrientation->setAccessibleName(QStringLiteral("Orientation (degrees)"));
    grid->addWidget(BinGridOrientation, 6, 3);
    grid->addWidget(namedLabel(group, "BinGridDerivedValuesLabel", "Derived values:"), 7, 0);
    BinGridJBearing = labelled(grid, 7, 2, "J bearing:", numberEdit(group, "BinGridJBearing"));
    BinGridScaleFactor = labelled(grid, 7, 4, "Scale factor:", numberEdit(group, "BinGridScaleFactor"));
    // Both values are results that loadBinGridDerivedValues fills in, so the user can read but not
    // type them.
    Utils::setReadOnly(BinGridJBearing, true);
    Utils::setReadOnly(BinGridScaleFactor, true);

    // From here on grid and group mean the second box, so the label lookups below search only
    // among its children.
    grid = groupGrid(tab, namedGroup(panel, "BinDefinitionGroupBox", "Bin Definition"));
    group = grid->parentWidget();
    labelled(grid, 0, 0, "Origin:", choiceBox(group, "BinGridBinOrigin"));
    labelled(grid, 0, 2, "I:", numberEdit(group, "BinGridBinOriginI"));
    labelled(grid, 0, 4, "J:", numberEdit(group, "BinGridBinOriginJ"));
    grid->addWidget(namedLabel(group, "BinGridBinIncrementLabel", "Increment:"), 1, 0);
    labelled(grid, 1, 2, "I:", numberEdit(group, "BinGridBinIncrementI"));
    labelled(grid, 1, 4, "J:", numberEdit(group, "BinGridBinIncrementJ"));
    BinGridBinOffsetLabel = namedLabel(group, "BinGridBinOffsetLabel", "Offset:");
    grid->addWidget(BinGridBinOffsetLabel, 2, 0);
    BinGridBinOffsetI = labelled(grid, 2, 2, "I:", numberEdit(group, "BinGridBinOffsetI"));
    BinGridBinOffsetJ = labelled(grid, 2, 4, "J:", numberEdit(group, "BinGridBinOffsetJ"));
    BinGridBinOffsetILabel = group->findChild<QLabel*>("BinGridBinOffsetILabel");
    BinGridBinOffsetJLabel = group->findChild<QLabel*>("BinGridBinOffsetJLabel");
    labelled(grid, 3, 0, "Bin width alongline:", numberEdit(group, "BinGridBinLength"));
    BinGridBinWidthMode = labelled(grid, 4, 0, "Bin width acrossline:", choiceBox(group, "BinGridBinWidthMode"));
    BinGridBinWidth = numberEdit(group, "BinGridBinWidth");
    grid->addWidget(BinGridBinWidth, 4, 3);
    tab->addStretch(1);
    return panel;
}

// Loading and saving ------------------------------------------------------------

void TProjectSetupFrame::loadGeneral()
{
    Utils::setControlText(ProjectName, project().name());
    // The project stores which version is final, not a flag, so the tick is derived from it on
    // loading.
    VersionFinal->setChecked(project().isFinalVersion());
}

void TProjectSetupFrame::loadGeodetics()
{
    // The previous state is remembered and put back, not simply cleared, so that a wider load that
    // has already suppressed notifications stays suppressed after this call.
    const bool suppressed = suppressNotifications_;
    suppressNotifications_ = true;
    // Showing a selection resets the frame as clearing it does: one fill.
    if (model_->workingEpsgDb)
        crsFrame->setParms(makeMultiCRSSelectionFrameParms(project().geodetic), model_->workingEpsgDb.get());
    else
        crsFrame->clearParms();
    suppressNotifications_ = suppressed;
}

void TProjectSetupFrame::saveGeodetics()
{
    // A selection still being edited in the frame is left out, and the project keeps the geodetic
    // settings it had.
    if (crsFrame->selectionSaved())
        storeMultiCRSSelectionFrameParms(crsFrame->getParms(), project().geodetic);
}

void TProjectSetupFrame::loadBinGridDerivedValues()
{
    // While the model has a bin grid operation, the values come from the definition stored for it;
    // otherwise they come from binGridDefinition().
    const Domain::BinGridDefinition definition =
        model_->binGridOperation != nullptr ? model_->storedBinGridDefinition() : model_->binGridDefinition();
    Utils::setControlText(BinGridJBearing, Utils::floatToStr(definition.bearingJ));
    Utils::setControlText(BinGridScaleFactor, Utils::floatToStr(definition.scaleFactor));
}

// Rules -------------------------------------------------------------------------

void TProjectSetupFrame::updateGeneralControls()
{
    const MarvolenProject& p = project();
    Base4D->setVisible(p.is3D());
    // QTabWidget keeps the index of a hidden tab, so the Page constants stay valid for the tabs
    // after it.
    PageControl->setTabVisible(BinningGridPage, p.isBinnedSurvey());
}

void TProjectSetupFrame::updateBinGridControls()
{
    MarvolenProject& p = project();
    const BinGridParms& bg = p.bin_grid;
    const bool manualSource = bg.definitionSource() == App::AutoManual::Manual;
    Utils::setReadOnly(BinGridOriginEasting, !manualSource);
    Utils::setReadOnly(BinGridOriginNorthing, !manualSource);
    BinGridOriginCoordsType->setVisible(manualSource);
    BinGridOriginDerivedValuesLabel->setVisible(!manualSource);
    // One pair of boxes serves both kinds of origin. For a geographic origin the easting box shows
    // the latitude and the northing box the longitude, so the captions must follow the type.
    const bool grid = bg.originCoordsType() != App::CoordSystemType::Geographic;
    BinGridOriginEastingLabel->setText(grid ? QStringLiteral("Easting:") : QStringLiteral("Latitude:"));
    BinGridOriginNorthingLabel->setText(grid ? QStringLiteral("Northing:") : QStringLiteral("Longitude:"));
    const bool manualExtent = bg.extentMode() == App::AutoManual::Manual;
    Utils::setVisible3(BinGridExtentIMax, BinGridExtentIMaxLabel, BinGridBinNumberLabel, manualExtent);
    Utils::setVisiblePair(BinGridExtentJMax, BinGridExtentJMaxLabel, manualExtent);
    Utils::setVisiblePair(BinGridOrientationMode, BinGridOrientationModeLabel, p.is3DSegmented());
    // The angle can be typed only for a segmented 3D survey whose orientation is not automatic; in
    // other cases the box is hidden, not just locked.
    BinGridOrientation->setVisible(p.is3DSegmented() && !bg.auto_grid_orientation);
    // Polygon alignment applies only to an automatic source outside OBN. The target choice below
    // has its own condition, so it can be visible alone, as it is with a manual source.
    const bool polygonAlignment = !manualSource && !p.isOBN();
    Utils::setVisiblePair(BinGridPolygonAlignment, BinGridPolygonAlignmentLabel, polygonAlignment);
    Utils::setVisiblePair(BinGridTargetAlignment, BinGridTargetAlignmentLabel,
                          bg.polygonAlignment() == App::BinAlignment::BinEdge || manualSource);
    BinGridBinWidthMode->setVisible(!p.isOBN());
    // A control hidden takes its place with it: the target stands where the
    // polygon would, the width where its mode would.
    auto* definition = qobject_cast<QGridLayout*>(BinGridTargetAlignment->parentWidget()->layout());
    // With the polygon pair shown, the target label goes to column 4 and its box to column 5;
    // without it they take columns 2 and 3. Adding a widget that the layout already holds moves
    // it, because Qt takes it out of its old cell first.
    const int targetColumn = polygonAlignment ? 4 : 2;
    definition->addWidget(BinGridTargetAlignmentLabel, 3, targetColumn);
    definition->addWidget(BinGridTargetAlignment, 3, targetColumn + 1);
    auto* bins = qobject_cast<QGridLayout*>(BinGridBinWidth->parentWidget()->layout());
    // For OBN the mode box in column 1 is hidden and the width takes its cell; otherwise the width
    // stands in column 3 beside the mode.
    bins->addWidget(BinGridBinWidth, 4, p.isOBN() ? 1 : 3);
    const bool autoWidth = p.binWidthMode() == App::AutoManual::Automatic;
    Utils::setReadOnly(BinGridBinWidth, autoWidth);
    // An automatic width is worked out anew on every pass, so that the locked box follows the
    // other settings. The CMP lines are computed first, then the width, and the result is read
    // from bin_grid.bin_wid only after both calls. Surveys without bins skip this work.
    if (autoWidth && p.isBinnedSurvey()) {
        model_->computeCMPLines(false);
        model_->computeBinWidth();
        editMediator("BinGridBinWidth")->setText(Utils::floatToStr(p.bin_grid.bin_wid));
    }
    Utils::setVisible3(BinGridBinOffsetLabel, BinGridBinOffsetI, BinGridBinOffsetILabel, !manualSource);
    Utils::setVisible3(BinGridBinOffsetJ, BinGridBinOffsetJLabel, nullptr, !manualSource);
}

// Handlers ----------------------------------------------------------------------

void TProjectSetupFrame::ProjectSurveyTypeChange()
{
    using App::stored;
    const auto surveyType = App::enumOf<App::SurveyType>(comboMediator("ProjectSurveyType")->selectedTag());
    // A new survey type resets two choices on the Shotpoints tab. Only ThreeD selects CMP records;
    // every other type selects Source. Only OBN numbers from the bin. Choosing OBN therefore gives
    // Source with FromBin, and choosing ThreeD gives CMP with Manual.
    const App::RecordType record =
        surveyType == App::SurveyType::ThreeD ? App::RecordType::CMP : App::RecordType::Source;
    const App::ShotPointNumberSource numbers =
        surveyType == App::SurveyType::OBN ? App::ShotPointNumberSource::FromBin : App::ShotPointNumberSource::Manual;
    comboMediator("ShotPointRecord")->selectTag(stored(record), 0);
    comboMediator("ShotPointNumberSource")->selectTag(stored(numbers), 0);
    // The update pass saves before it shows, so the project already holds the new type and both
    // reset choices when the observer hears of the change.
    updateControls();
    notifyChange(ChangeKind::Structure);
}

// Writes the tick straight into the project as a version number: ticked while version 3 is current
// it stores 3, and unticked it stores 0, meaning that no version is final.
void TProjectSetupFrame::VersionFinalClick()
{
    if (suppressNotifications_)
        return;
    project().final_version = VersionFinal->isChecked() ? project().current_version : 0;
    notifyChange(ChangeKind::Texts);
}

void TProjectSetupFrame::ProjectMultiuserClick()
{
    if (suppressNotifications_)
        return;
    // Switching on is reported without condition; switching off only while it is allowed.
    if (ProjectMultiuser->isChecked() || multiuserSwitchOffAllowed_) {
        notifyChange(ChangeKind::Multiuser);
        return;
    }
    // Setting the tick back can call this handler again, and the flag makes that call return at
    // once. It may be reset to plain false because the test at the top has shown that it was
    // false. This happens before the warning opens, so the box already shows the state that
    // remains in force.
    suppressNotifications_ = true;
    ProjectMultiuser->setChecked(true);
    suppressNotifications_ = false;
    // A running process is named as the reason whenever there is one; read only mode is given in
    // the other cases.
    showWarning(processRunning_ ? "You cannot switch off the multiuser option while the process is running."
                                : "You cannot switch off the multiuser option while the project is in read only mode.");
}

}  // namespace Gui
