// The Import, Output and Map tabs of the project setup frame.

#include "gui/setup/ProjectSetupFrame.h"

#include "foundation/NumberFormat.h"
#include "foundation/NumericUtils.h"
#include "foundation/StringUtils.h"
#include "gui/common/ComboMediators.h"
#include "gui/common/ControlAccessors.h"
#include "gui/common/FileDialogs.h"
#include "gui/common/GridColumns.h"
#include "gui/setup/ProjectSetupFrameObserver.h"
#include "gui/setup/ProjectSetupFrameWidgets.h"
#include "gui/setup/ProjectSetupTAdvEditMediator.h"
#include "commondata/CommonModuleData.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPixmap>
#include <QPushButton>

#include <cmath>
#include <filesystem>
#include <vector>

namespace Gui {

using namespace SetupWidgets;

namespace {

// The eleven layer boxes that All and None switch.
const char* const kLayerBoxes[] = {"MapLayerSailLines", "MapLayerCMPLines",      "MapLayerOBNNodes",
                                   "MapLayerBinGrid",   "MapLayerGeogGraticule", "MapLayerProjGraticule",
                                   "MapLayerPolygon",   "MapLayerFFPolygon",     "MapLayerCoastline",
                                   "MapLayerGraphics",  "MapLayerInfo"};

// Holds the preview of one logo. The label has a fixed size and a box frame, so an empty preview
// keeps its place in the grid while refreshLogos swaps the picture.
QLabel* logoImage(QWidget* parent, const char* name)
{
    QLabel* image = namedLabel(parent, name, "");
    image->setFixedSize(80, 36);
    // A picture of another shape is stretched to fill the 80 by 36 label: scaled contents do not
    // keep the aspect ratio.
    image->setScaledContents(true);
    image->setFrameShape(QFrame::Box);
    return image;
}

// The narrow choice of a format version.
QComboBox* versionBox(QWidget* parent, const char* name)
{
    QComboBox* combo = choiceBox(parent, name);
    combo->setFixedWidth(70);
    return combo;
}

}  // namespace

// The host panel takes the stretch and stays empty here, with a minimum height of 300. The Import
// button below it keeps its own size at the left edge.
QWidget* TProjectSetupFrame::buildImportTab()
{
    // tabPanel fills this pointer in along with making the panel, so tab can be used only after
    // that call.
    QVBoxLayout* tab = nullptr;
    QWidget* panel = tabPanel("ImportTabPanel", tab);
    QGroupBox* group = namedGroup(panel, "GraphicsGroupBox", "Graphics");
    tab->addWidget(group, 1);
    auto* layout = new QVBoxLayout(group);
    auto* host = namedWidget<QWidget>(group, "GraphicsFilesListPanel");
    host->setMinimumHeight(300);
    layout->addWidget(host, 1);
    ImportButton = namedButton(group, "ImportButton", "Import");
    layout->addWidget(ImportButton, 0, Qt::AlignLeft);
    connect(ImportButton, &QPushButton::clicked, this, [this] { ImportButtonClick(); });
    return panel;
}

// Builds the controls by name. The names are keys: updateOutputControls and the click handlers
// call checkBox or editMediator with the same strings, so a name changed here must be changed
// there too. Controls that the rules show and hide through a pointer are kept in members.
QWidget* TProjectSetupFrame::buildOutputTab()
{
    QVBoxLayout* tab = nullptr;
    QWidget* panel = tabPanel("OutputTabPanel", tab);
    // Two columns: the files on the left, reports, shapefiles and maps on
    // the right, together within the main window's default width.
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    tab->addLayout(columns);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    QGridLayout* grid = groupGrid(left, namedGroup(panel, "OutputMainGroupBox", "Output"));
    grid->addWidget(captioned(checkBox("OutputMasterWrite"), "Write output files"), 0, 0);
    grid->addWidget(captioned(checkBox("OutputClearOutputDir"), "Clean output folder before write"), 0, 1, 1, 3);

    // grid is reused for one group after another. Where a group needs its box as a parent, group
    // must be fetched again after grid changes, or the new controls would become children of the
    // previous box.
    grid = groupGrid(left, namedGroup(panel, "OutputSailLinesGroupBox", "P1"));
    // A layout's parent widget is the widget it is set on, here the group box just made, so no
    // separate variable for the box is needed.
    QWidget* group = grid->parentWidget();
    grid->addWidget(captioned(checkBox("OutputSailLinesP190"), "P190"), 0, 0);
    grid->addWidget(captioned(checkBox("OutputSailLinesP111"), "P111"), 0, 1);
    grid->addWidget(versionBox(group, "OutputSailLinesP111FormatVersion"), 0, 2);
    labelled(grid, 0, 3, "File name suffix:", textEdit(group, "OutputSailLineSuffix", 80));
    grid->addWidget(captioned(checkBox("OutputP190OBNReceiverPolygon"), "P190 OBN receiver polygon"), 1, 0, 1, 3);
    grid->addWidget(captioned(checkBox("OutputP190OBNSourcePolygon"), "P190 OBN Source polygon"), 1, 3, 1, 2);

    // Kept in a member because updateOutputControls hides the whole box, together with the bin
    // definition box, when the survey is not binned.
    OutputCMPLinesGroupBox = namedGroup(panel, "OutputCMPLinesGroupBox", "CMP Lines");
    grid = groupGrid(left, OutputCMPLinesGroupBox);
    grid->addWidget(captioned(checkBox("OutputCMPLinesP190"), "P190"), 0, 0);
    grid->addWidget(captioned(checkBox("OutputCMPLinesP111"), "P111"), 0, 1);
    grid->addWidget(versionBox(OutputCMPLinesGroupBox, "OutputCMPLinesP111FormatVersion"), 0, 2);
    labelled(grid, 0, 3, "File name suffix:", textEdit(OutputCMPLinesGroupBox, "OutputCMPLineSuffix", 80));
    grid->addWidget(captioned(checkBox("OutputSPS_CMP"), "SPS"), 1, 0);

    // Shown only while P190 sail lines are switched on in the project, see updateOutputControls.
    OutputP190OptionsGroupBox = namedGroup(panel, "OutputP190OptionsGroupBox", "P190 Options");
    grid = groupGrid(left, OutputP190OptionsGroupBox);
    grid->addWidget(captioned(checkBox("OutputLineLengthP190"), "Output line length in P190 (cols 65-80)"), 0, 0);
    grid->addWidget(captioned(checkBox("OutputFeatherP190"), "Output feather in P190 (cols 65-80)"), 1, 0);

    grid = groupGrid(left, namedGroup(panel, "OutputSPSGroupBox", "SPS"));
    group = grid->parentWidget();
    grid->addWidget(captioned(checkBox("OutputSPS_S"), "Shots"), 0, 0);
    grid->addWidget(captioned(checkBox("OutputSPS_R"), "Receivers"), 0, 1);
    grid->addWidget(captioned(checkBox("OutputSPS_NodeR"), "Node R"), 0, 2);
    grid->addWidget(captioned(checkBox("OutputSPS_PolyR"), "Poly R"), 0, 3);
    grid->addWidget(captioned(checkBox("OutputSPS_S_GAM"), "Shots GAM"), 0, 4);
    labelled(grid, 1, 0, "Format:", choiceBox(group, "OutputFileSPSFormat"), 4);

    OutputBinDefinitionGroupBox = namedGroup(panel, "OutputBinDefinitionGroupBox", "Bin Definition");
    grid = groupGrid(left, OutputBinDefinitionGroupBox);
    grid->addWidget(captioned(checkBox("OutputBinDefinitionP698"), "P698"), 0, 0);
    grid->addWidget(captioned(checkBox("OutputBinDefinitionP611"), "P611"), 0, 1);
    grid->addWidget(versionBox(OutputBinDefinitionGroupBox, "OutputBinDefinitionP611FormatVersion"), 0, 2);

    grid = groupGrid(left, namedGroup(panel, "OutputReportsGroupBox", "Reports"));
    group = grid->parentWidget();
    grid->addWidget(captioned(checkBox("OutputPDFReport"), "PDF"), 0, 0);
    grid->addWidget(captioned(checkBox("OutputTextReport"), "Text"), 0, 1);
    QComboBox* degrees = labelled(grid, 0, 2, "Degree format:", choiceBox(group, "OutputDegreeFormat"));
    degrees->setToolTip(QStringLiteral("Degree format applies to reports and comment records in P190/SPS files"));

    grid = groupGrid(right, namedGroup(panel, "LogosGroupBox", "Report Logo and Header"));
    group = grid->parentWidget();
    // refreshLogos reads the path straight from this edit and shows the file in the image label of
    // the same number, so the path edit and the image must stay paired.
    OutputLogo1Path = labelled(grid, 0, 0, "Logo 1:", textEdit(group, "OutputLogo1Path", 100));
    OutputLogo1Button = namedButton(group, "OutputLogo1Button", "...");
    OutputLogo1Button->setFixedWidth(30);
    OutputLogo1ClearButton = namedButton(group, "OutputLogo1ClearButton", "Clear", "Clear logo 1");
    OutputLogo1ClearButton->setFixedWidth(50);
    OutputLogo1Image = logoImage(group, "OutputLogo1Image");
    grid->addWidget(OutputLogo1Button, 0, 2);
    grid->addWidget(OutputLogo1ClearButton, 0, 3);
    grid->addWidget(OutputLogo1Image, 0, 4);
    OutputLogo2Path = labelled(grid, 1, 0, "Logo 2:", textEdit(group, "OutputLogo2Path", 100));
    OutputLogo2Button = namedButton(group, "OutputLogo2Button", "...");
    OutputLogo2Button->setFixedWidth(30);
    OutputLogo2ClearButton = namedButton(group, "OutputLogo2ClearButton", "Clear", "Clear logo 2");
    OutputLogo2ClearButton->setFixedWidth(50);
    OutputLogo2Image = logoImage(group, "OutputLogo2Image");
    grid->addWidget(OutputLogo2Button, 1, 2);
    grid->addWidget(OutputLogo2ClearButton, 1, 3);
    grid->addWidget(OutputLogo2Image, 1, 4);
    labelled(grid, 2, 0, "Report Header:", textEdit(group, "OutputReportHeader", 100), 2);

    grid = groupGrid(right, namedGroup(panel, "OutputShapefilesGroupBox", "Shape Files"));
    group = grid->parentWidget();
    grid->addWidget(namedLabel(group, "OutputShapefilePolylineLabel", "Polyline:"), 0, 0);
    grid->addWidget(captioned(checkBox("OutputShapefilePolyline"), "Sail lines"), 0, 1);
    grid->addWidget(captioned(checkBox("OutputShapefilePolylineCMP"), "CMP lines"), 0, 2);
    grid->addWidget(captioned(checkBox("OutputShapefilePolylineLegsSeparate"), "Legs as separate lines"), 1, 1, 1, 2);
    grid->addWidget(namedLabel(group, "OutputShapefilePointLabel", "Point:"), 2, 0);
    grid->addWidget(captioned(checkBox("OutputShapefilePoint"), "Sail lines"), 2, 1);
    grid->addWidget(captioned(checkBox("OutputShapefilePointCMP"), "CMP lines"), 2, 2);
    // The two intervals in a row of their own.
    auto* intervals = new QHBoxLayout;
    grid->addLayout(intervals, 3, 1, 1, 3);
    // The labels are kept in members next to their edits because updateOutputControls hides each
    // label with its edit.
    OutputShapefilePointIntervalLabel = namedLabel(group, "OutputShapefilePointIntervalLabel", "Point interval:");
    OutputShapefilePointInterval = numberEdit(group, "OutputShapefilePointInterval");
    OutputShapefilePointLabelIntervalLabel =
        namedLabel(group, "OutputShapefilePointLabelIntervalLabel", "Label interval:");
    OutputShapefilePointLabelInterval = numberEdit(group, "OutputShapefilePointLabelInterval");
    // The element type is spelled out because labels and edits have different pointer types, and a
    // plain braced list of them would not compile. The list order is the order on screen from left
    // to right.
    for (QWidget* w : std::initializer_list<QWidget*>{OutputShapefilePointIntervalLabel, OutputShapefilePointInterval,
                                                      OutputShapefilePointLabelIntervalLabel,
                                                      OutputShapefilePointLabelInterval})
        intervals->addWidget(w);
    OutputShapefilePointInterval->setFixedWidth(60);
    OutputShapefilePointLabelInterval->setFixedWidth(60);
    // The stretch takes the spare width of the row, so the labels and the narrow edits stay
    // together on the left.
    intervals->addStretch(1);
    grid->addWidget(namedLabel(group, "OutputShapefilePolygonLabel", "Polygon:"), 4, 0);
    grid->addWidget(captioned(checkBox("OutputShapefileSurveyPolygon"), "Survey polygon"), 4, 1);
    grid->addWidget(captioned(checkBox("OutputShapefileFFPolygon"), "FF polygon"), 4, 2);
    grid->addWidget(captioned(checkBox("OutputShapefileOBNSourcePolygon"), "OBN Source polygon"), 5, 1);
    grid->addWidget(captioned(checkBox("OutputShapefileOBNReceiverPolygon"), "OBN receiver polygon"), 5, 2);
    grid->addWidget(captioned(checkBox("OutputShapefileOBNNodes"), "OBN Nodes"), 6, 1);

    grid = groupGrid(right, namedGroup(panel, "OutputOtherGroupBox", "Other"));
    group = grid->parentWidget();
    grid->addWidget(captioned(checkBox("OutputKML"), "KML"), 0, 0);
    grid->addWidget(captioned(checkBox("OutputKMLZip"), "Zip"), 0, 1);
    OutputKMLPointInterval = labelled(grid, 0, 2, "Point interval:", numberEdit(group, "OutputKMLPointInterval"));
    OutputKMLPointInterval->setFixedWidth(60);
    // labelled returns the edit, not the caption it makes. The caption is therefore found by name,
    // the control's name plus "Label", which works only after the labelled call. findChild gives
    // null if the name does not match, and updateOutputControls passes the pointer on.
    OutputKMLPointIntervalLabel = group->findChild<QLabel*>("OutputKMLPointIntervalLabel");
    grid->addWidget(captioned(checkBox("OutputSeisintel"), "Seisintel"), 1, 0);
    grid->addWidget(captioned(checkBox("OutputCSV"), "CSV"), 1, 1);

    grid = groupGrid(right, namedGroup(panel, "OutputMapGroupBox", "Map"));
    grid->addWidget(captioned(checkBox("OutputDXF"), "DXF"), 0, 0);
    grid->addWidget(captioned(checkBox("OutputMapPDF"), "PDF"), 0, 1);
    // The stretch at the foot of each column takes the spare height, so the groups of the shorter
    // column stay at the top instead of spreading out.
    left->addStretch(1);
    right->addStretch(1);

    // Both logos share their handlers; the number passed in tells them apart.
    connect(OutputLogo1Button, &QPushButton::clicked, this, [this] { OutputLogoButtonClick(1); });
    connect(OutputLogo2Button, &QPushButton::clicked, this, [this] { OutputLogoButtonClick(2); });
    connect(OutputLogo1ClearButton, &QPushButton::clicked, this, [this] { OutputLogoClearButtonClick(1); });
    connect(OutputLogo2ClearButton, &QPushButton::clicked, this, [this] { OutputLogoClearButtonClick(2); });
    return panel;
}

// Stacks five groups: Layout, Layers, Annotations, Margins and Coastline. Their grids are gathered
// in a list on the way so that their first columns can be given one width at the end.
QWidget* TProjectSetupFrame::buildMapTab()
{
    QVBoxLayout* tab = nullptr;
    QWidget* panel = tabPanel("MapTabPanel", tab);
    QGridLayout* grid = groupGrid(tab, namedGroup(panel, "MapLayoutGroupBox", "Layout"));
    // A group added to this tab must be pushed here as well, or its first column will not line up
    // with the others. The grids inside the two coastline limit panels are left out of the list.
    std::vector<QGridLayout*> groups{grid};
    QWidget* group = grid->parentWidget();
    labelled(grid, 0, 0, "Paper size:", choiceBox(group, "MapPaperSize"));
    labelled(grid, 1, 0, "Information panel position:", choiceBox(group, "MapInfoPos"));
    labelled(grid, 2, 0, "Graticule spacing (grid units):", numberEdit(group, "MapGridSpacing"));

    grid = groupGrid(tab, namedGroup(panel, "MapLayersGroupBox", "Layers"));
    groups.push_back(grid);
    group = grid->parentWidget();
    grid->addWidget(captioned(checkBox("MapLayerSailLines"), "Sail lines"), 0, 0);
    grid->addWidget(captioned(checkBox("SeparateSailLines"), "Sail lines in separate layers"), 0, 1);
    // Every switch in a column of its own: a column is as wide as its
    // longest caption, so the next one starts clear of it.
    grid->addWidget(captioned(checkBox("SeparateSailLineShots"), "Sail line shots in separate layers"), 0, 2);
    // The order must match kLayerBoxes from its second entry on, because the loop pairs the two
    // lists by position alone.
    const char* const captions[] = {"CMP lines", "OBN Nodes", "Binning Grid", "Geographic graticule",
                                    "Projected graticule", "Polygon", "FF Polygon", "Coastline",
                                    "Imported graphics", "Information panel"};
    // Entry 0 of kLayerBoxes, the sail lines, is placed by hand above, hence i + 1. The boxes fill
    // rows of four from row 1. With i = 5, "Polygon" goes to MapLayerPolygon in row 2, column 1;
    // the last one, i = 9, is MapLayerInfo in row 3, column 1. More than twelve entries would run
    // into row 4, where the buttons are.
    for (int i = 0; i < 10; ++i)
        grid->addWidget(captioned(checkBox(kLayerBoxes[i + 1]), captions[i]), 1 + i / 4, i % 4);
    MapLayersAllButton = namedButton(group, "MapLayersAllButton", "All");
    MapLayersNoneButton = namedButton(group, "MapLayersNoneButton", "None");
    grid->addWidget(MapLayersAllButton, 4, 0, Qt::AlignLeft);
    grid->addWidget(MapLayersNoneButton, 4, 1, Qt::AlignLeft);

    grid = groupGrid(tab, namedGroup(panel, "MapAnnotationsGroupBox", "Annotations"));
    groups.push_back(grid);
    group = grid->parentWidget();
    // Each switch over the row of its interval, which hides with it.
    grid->addWidget(captioned(checkBox("MapSP"), "SP Number"), 0, 0, 1, 2);
    MapSPInterval = labelled(grid, 1, 0, "Interval:", numberEdit(group, "MapSPInterval"));
    // Fetched by name after labelled has made it, so that updateMapControls can hide the caption
    // with its interval.
    MapSPIntervalLabel = group->findChild<QLabel*>("MapSPIntervalLabel");
    grid->addWidget(captioned(checkBox("MapSPUseModulusInterval"), "Modulus interval"), 1, 2);
    grid->addWidget(captioned(checkBox("MapTick"), "Tick marks"), 2, 0, 1, 2);
    MapTickInterval = labelled(grid, 3, 0, "Interval:", numberEdit(group, "MapTickInterval"));
    MapTickIntervalLabel = group->findChild<QLabel*>("MapTickIntervalLabel");
    labelled(grid, 4, 0, "Size:", numberEdit(group, "MapSize"));

    grid = groupGrid(tab, namedGroup(panel, "MapMarginsGroupBox", "Margins"));
    groups.push_back(grid);
    group = grid->parentWidget();
    labelled(grid, 0, 0, "Top", numberEdit(group, "MapMarginTop"));
    labelled(grid, 0, 2, "Bottom", numberEdit(group, "MapMarginBottom"));
    labelled(grid, 1, 0, "Left", numberEdit(group, "MapMarginLeft"));
    labelled(grid, 1, 2, "Right", numberEdit(group, "MapMarginRight"));

    grid = groupGrid(tab, namedGroup(panel, "MapCoastlineGroupBox", "Coastline"));
    groups.push_back(grid);
    group = grid->parentWidget();
    labelled(grid, 0, 0, "Resolution:", choiceBox(group, "CoastlinesResolution"));
    labelled(grid, 1, 0, "Limits:", choiceBox(group, "CoastlinesLimit"));
    // The two limit panels share one place; one is shown at a time.
    CoastlineManualLimitsPanel = namedWidget<QWidget>(group, "CoastlineManualLimitsPanel");
    auto* manual = new QGridLayout(CoastlineManualLimitsPanel);
    manual->setContentsMargins(0, 0, 0, 0);
    // The four limits are laid out like a compass: the north limit on top, west on the left, east
    // on the right and south at the bottom.
    labelled(manual, 0, 2, "Max lat (°)", numberEdit(CoastlineManualLimitsPanel, "CoastlinesLimitMaxLat"));
    labelled(manual, 1, 0, "Min lon (°)", numberEdit(CoastlineManualLimitsPanel, "CoastlinesLimitMinLon"));
    labelled(manual, 1, 4, "Max lon (°)", numberEdit(CoastlineManualLimitsPanel, "CoastlinesLimitMaxLon"));
    labelled(manual, 2, 2, "Min lat (°)", numberEdit(CoastlineManualLimitsPanel, "CoastlinesLimitMinLat"));
    CoastlineAutoLimitsPanel = namedWidget<QWidget>(group, "CoastlineAutoLimitsPanel");
    auto* automatic = new QGridLayout(CoastlineAutoLimitsPanel);
    automatic->setContentsMargins(0, 0, 0, 0);
    labelled(automatic, 0, 0, "+ / -  (°)", numberEdit(CoastlineAutoLimitsPanel, "CoastlinesAutoBorder"));
    // Column 2 lies beyond the label and the edit and takes the spare width, which keeps those two
    // together.
    automatic->setColumnStretch(2, 1);
    // Both panels go into the same grid cells. updateMapControls shows exactly one of them, so
    // they do not cover each other.
    grid->addWidget(CoastlineManualLimitsPanel, 2, 0, 1, 6, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(CoastlineAutoLimitsPanel, 2, 0, 1, 6, Qt::AlignLeft | Qt::AlignTop);
    // The layer switches of the first column and the rows' labels, one
    // column: the fields and the second switches start at one x.
    shareGridColumns(groups, {0});
    tab->addStretch(1);

    connect(MapLayersAllButton, &QPushButton::clicked, this, [this] { MapLayersAllButtonClick(); });
    connect(MapLayersNoneButton, &QPushButton::clicked, this, [this] { MapLayersNoneButtonClick(); });
    return panel;
}

// Background graphics -----------------------------------------------------------

void TProjectSetupFrame::loadGraphicsFiles()
{
    // Copies the project's files into the list. Colour and plot flag go in through the
    // constructor; the report flag travels in the entry's output field, and saveGraphicsFiles
    // takes it back from there.
    std::vector<App::GraphicsFileAttributes> entries;
    for (const GraphicsFileInfo& file : project().graphics.graphics_files) {
        App::GraphicsFileAttributes entry(file.path, file.plot, file.colour, 0xFFFFFF);
        entry.output = file.report_plot;
        entries.push_back(entry);
    }
    graphicsFilesList->setFolder(project().inputFolder());
    graphicsFilesList->setFiles(entries);
}

// Replaces the project's files with the entries of the list, in the list's order. A file taken off
// the list drops out of the project, and an empty list leaves the project without graphics files.
void TProjectSetupFrame::saveGraphicsFiles()
{
    const std::vector<App::GraphicsFileAttributes> entries = graphicsFilesList->files();
    std::vector<GraphicsFileInfo>& files = project().graphics.graphics_files;
    // The result is built in a vector of its own because the loop still looks up the old entries
    // in files; these are replaced only at the end.
    std::vector<GraphicsFileInfo> saved;
    for (const App::GraphicsFileAttributes& entry : entries) {
        // For a path the project already has, the project's plot flag wins over the list's; the
        // list's flag counts only for a new path. If the project holds a file with plot false and
        // its list entry says true, false is saved. Colour and report flag do come from the list.
        bool plot = entry.plot;
        for (const GraphicsFileInfo& file : files)
            if (file.path == entry.fileName) {
                // The first entry with the same path decides. Paths are compared as exact strings,
                // so another spelling of the same file counts as a new one.
                plot = file.plot;
                break;
            }
        saved.emplace_back(entry.fileName, entry.colour, plot, entry.output);
    }
    files = std::move(saved);
}

// Only hands over to the list; no change is reported from here.
void TProjectSetupFrame::ImportButtonClick()
{
    graphicsFilesList->addFiles();
}

// Rules -------------------------------------------------------------------------

void TProjectSetupFrame::updateOutputControls()
{
    // The rules read the project, not the check boxes. A box just clicked therefore has an effect
    // here only once its state has reached the project.
    MarvolenProject& p = project();
    const OutputParms& out = p.output;
    OutputP190OptionsGroupBox->setVisible(out.output_sail_lines_p190);
    // Both conditions must hold: an OBN survey with P190 sail lines switched off shows neither
    // polygon box.
    Utils::setVisiblePair(checkBox("OutputP190OBNSourcePolygon"), checkBox("OutputP190OBNReceiverPolygon"),
                          out.output_sail_lines_p190 && p.isOBN());
    Utils::setVisiblePair(checkBox("OutputSPS_R"), checkBox("OutputSPS_PolyR"), p.isOBN());
    checkBox("OutputSPS_NodeR")->setVisible(false);
    // CMP lines and bins exist for binned surveys only, so the groups and the shapefile boxes for
    // them appear and disappear on the same test.
    const bool binned = p.isBinnedSurvey();
    Utils::setVisiblePair(OutputCMPLinesGroupBox, OutputBinDefinitionGroupBox, binned);
    Utils::setVisiblePair(checkBox("OutputShapefilePolylineCMP"), checkBox("OutputShapefilePointCMP"), binned);
    checkBox("OutputShapefilePolylineLegsSeparate")
        ->setVisible(out.output_shapefile_polylineM || out.output_shapefile_polylineM_cmp);
    // The two intervals serve sail line points and CMP points alike, so either switch is enough to
    // show them.
    const bool points = out.output_shapefile_pointM || out.output_shapefile_pointM_cmp;
    Utils::setVisiblePair(OutputShapefilePointInterval, OutputShapefilePointIntervalLabel, points);
    Utils::setVisiblePair(OutputShapefilePointLabelInterval, OutputShapefilePointLabelIntervalLabel, points);
    Utils::setVisible3(checkBox("OutputShapefileOBNSourcePolygon"), checkBox("OutputShapefileOBNReceiverPolygon"),
                       checkBox("OutputShapefileOBNNodes"), p.isOBN());
    Utils::setVisible3(OutputKMLPointInterval, OutputKMLPointIntervalLabel, checkBox("OutputKMLZip"), out.output_kml);
    // Reads the logo files from disk again, so each call of this method also brings the previews
    // up to date.
    refreshLogos();
    // Without an operation to WGS84 the box is greyed out but stays visible, and it keeps its
    // tick.
    checkBox("OutputSeisintel")->setEnabled(model_->hasWGS84Operation());
}

void TProjectSetupFrame::updateMapControls()
{
    // Like updateOutputControls, works from the values in the project and not from the controls.
    const MapParms& map = project().map;
    Utils::setVisible3(MapSPInterval, MapSPIntervalLabel, checkBox("MapSPUseModulusInterval"), map.sp);
    Utils::setVisiblePair(MapTickInterval, MapTickIntervalLabel, map.tick);
    // The two tests are exact opposites, so one panel is shown whatever the mode; a mode other
    // than Manual gets the automatic one.
    CoastlineManualLimitsPanel->setVisible(map.coastlineLimitsMode() == App::AutoManual::Manual);
    CoastlineAutoLimitsPanel->setVisible(map.coastlineLimitsMode() != App::AutoManual::Manual);
    setSeparateLayerBoxes(map.layer_sail_lines);
}

// Offers the two separate-layer boxes only while the sail line layer is on. It does not touch
// their ticks, so a caller who wants them cleared must do that itself, as MapLayersNoneButtonClick
// does.
void TProjectSetupFrame::setSeparateLayerBoxes(bool visible)
{
    for (const char* name : {"SeparateSailLines", "SeparateSailLineShots"}) {
        checkBox(name)->setVisible(visible);
        checkBox(name)->setEnabled(visible);
    }
}

// Handlers ----------------------------------------------------------------------

void TProjectSetupFrame::OutputLineLengthP190Click()
{
    // Line length and feather are written to the same columns, 65 to 80, so at most one may be on.
    // Ticking this one clears the other; unticking it changes nothing else, so both may be off.
    // The two cannot chase each other, because a handler acts only when its own box is ticked.
    if (checkBox("OutputLineLengthP190")->isChecked())
        checkBox("OutputFeatherP190")->setChecked(false);
    // Texts has no case in changeKindReaction, so nothing is recomputed or reloaded and no run is
    // started for this edit.
    notifyChange(ChangeKind::Texts);
}

void TProjectSetupFrame::OutputFeatherP190Click()
{
    // The mirror image of OutputLineLengthP190Click; a change to one of the two rules must be made
    // in both.
    if (checkBox("OutputFeatherP190")->isChecked())
        checkBox("OutputLineLengthP190")->setChecked(false);
    notifyChange(ChangeKind::Texts);
}

void TProjectSetupFrame::OutputLogoButtonClick(int logo)
{
    // A number other than 1 means logo 2, here and in the title below.
    ProjectSetupTAdvEditMediator* path = editMediator(logo == 1 ? "OutputLogo1Path" : "OutputLogo2Path");
    FileDialogParms parms;
    parms.title = logo == 1 ? "Select Logo File 1" : "Select Logo File 2";
    parms.filter = "Image files|*.bmp;*.jpg;*.png;|";
    parms.defaultFolder = project().inputFolder();
    parms.proposeFileName = true;
    // file goes into the dialog holding the current path and comes back holding the chosen one.
    std::string file = Utils::trim(path->getText());
    if (!executeOpenDialog(parms, file))
        return;
    // The edit must have the new path before refreshLogos runs, since the preview is loaded from
    // the edit's text. If the dialog is cancelled, this point is not reached: the path stays and
    // no change is reported.
    path->setText(file);
    notifyChange(ChangeKind::Texts);
    refreshLogos();
}

void TProjectSetupFrame::OutputLogoClearButtonClick(int logo)
{
    // With the path empty, refreshLogos sets a null picture, which wipes the old preview.
    editMediator(logo == 1 ? "OutputLogo1Path" : "OutputLogo2Path")->clear();
    notifyChange(ChangeKind::Texts);
    refreshLogos();
}

// Shows what the two path edits name at this moment, whether or not it has been saved to the
// project.
void TProjectSetupFrame::refreshLogos()
{
    const std::pair<QLineEdit*, QLabel*> logos[] = {{OutputLogo1Path, OutputLogo1Image},
                                                    {OutputLogo2Path, OutputLogo2Image}};
    for (const auto& [path, image] : logos) {
        const std::string file = Utils::trim(Utils::controlText(path));
        // With an error code passed in, is_regular_file returns false on a failure instead of
        // throwing, so a path that cannot be reached ends as an empty preview.
        std::error_code error;
        QPixmap picture;
        if (!file.empty() && std::filesystem::is_regular_file(file, error))
            picture.load(QString::fromStdString(file));
        // Set in every case, also with a null picture: when the path is empty, missing or not a
        // readable image, the previous logo must not stay on show.
        image->setPixmap(picture);
    }
}

void TProjectSetupFrame::MapLayersAllButtonClick()
{
    // The old value is remembered and put back, rather than false, so that a caller who had
    // already set the flag finds it still set. The flag covers the eleven changes in the loop, and
    // one notifyChange after the restore stands for the whole batch.
    const bool suppressed = suppressNotifications_;
    suppressNotifications_ = true;
    for (const char* name : kLayerBoxes)
        checkBox(name)->setChecked(true);
    // The sail line layer is now on, so its two sub-options must appear. They are not in
    // kLayerBoxes, and All leaves their ticks as they were.
    setSeparateLayerBoxes(true);
    suppressNotifications_ = suppressed;
    notifyChange(ChangeKind::Texts);
}

void TProjectSetupFrame::MapLayersNoneButtonClick()
{
    // Same pattern as in MapLayersAllButtonClick: switch under the flag, restore it, then report
    // once.
    const bool suppressed = suppressNotifications_;
    suppressNotifications_ = true;
    for (const char* name : kLayerBoxes)
        checkBox(name)->setChecked(false);
    // These two are cleared by hand because they are not in kLayerBoxes and hiding them would
    // leave their ticks in place.
    checkBox("SeparateSailLines")->setChecked(false);
    checkBox("SeparateSailLineShots")->setChecked(false);
    setSeparateLayerBoxes(false);
    suppressNotifications_ = suppressed;
    notifyChange(ChangeKind::Texts);
}

void TProjectSetupFrame::CoastlinesLimitChange()
{
    // On a switch to manual limits without valid ones in the project, fills the four edits with
    // the automatic window as a starting point. Valid limits are left alone, so going to automatic
    // and back does not overwrite them.
    MarvolenProject& p = project();
    const bool manual = comboMediator("CoastlinesLimit")->selectedTag() == 1;
    if (manual && !p.map.coastline_limits.isValid()) {
        // The automatic window of the data, in whole degrees.
        const std::int32_t mode = p.map.coastline_limits_mode;
        // The mode is switched in the project itself for the length of one call, so that
        // transformCoastlinesToSurveyCRS works out the automatic window although manual was
        // chosen.
        p.map.coastline_limits_mode = App::stored(App::AutoManual::Automatic);
        App::Coastlines::parms_struct options;
        std::string error;
        const bool computed = model_->transformCoastlinesToSurveyCRS(options, error);
        // Restored before the result is looked at, so a failed computation does not leave the
        // project in automatic mode.
        p.map.coastline_limits_mode = mode;
        const App::MapExtent& e = options.extent;
        const bool finite = std::isfinite(e.Emin) && std::isfinite(e.Emax) && std::isfinite(e.Nmin) && std::isfinite(e.Nmax);
        // If the computation fails, or gives an infinite, undefined or invalid extent, the edits
        // keep what they had and the user types the limits.
        if (computed && finite && e.isValid()) {
            // The extent is read as geographic here: N values are latitudes and E values
            // longitudes.
            const std::pair<const char*, double> limits[] = {{"CoastlinesLimitMaxLat", options.extent.Nmax},
                                                             {"CoastlinesLimitMinLat", options.extent.Nmin},
                                                             {"CoastlinesLimitMinLon", options.extent.Emin},
                                                             {"CoastlinesLimitMaxLon", options.extent.Emax}};
            // The values go into the edits, not into coastline_limits. A north edge of 61.4, for
            // instance, goes into the Max lat edit as 61.
            for (const auto& [control, value] : limits)
                editMediator(control)->setText(Utils::floatToStr(Utils::roundTo(value, 0)));
        }
    }
    updateControls();
    // Reported for both modes. Display recomputes the derived data and reloads the plot, but does
    // not start an automatic run.
    notifyChange(ChangeKind::Display);
}

}  // namespace Gui
