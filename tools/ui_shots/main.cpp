// ui_shots [--check] [--small WxH] [--scale F] DIR: shows each form and
// frame on fixture data and saves DIR/<form>.png, then exits. Meant to run
// under Xvfb (xvfb-run -a). With --check, a form whose labels or fields
// start at more than one x position within a column of its groups is a
// failure.
//
// --small and --scale draw the screen passes instead: the main window on
// its setup pages, its log and plot, the Options dialog, the plot window,
// the plot options dialog and the setup tabs. --small 1024x600 fits each window, frame
// included, into a work area of that size (a window that cannot go down
// to it is a failure) and writes DIR/small_1024x600/<form>.png; --scale
// 1.5 sets QT_SCALE_FACTOR before the application starts and writes
// DIR/scaled_1.5/<form>.png.

#include "foundation/PathUtils.h"
#include "gui/common/AboutBox.h"
#include "gui/common/AdvStringGridMediator.h"
#include "gui/common/ApplicationSettingsFrame.h"
#include "gui/common/ColourSelection.h"
#include "gui/common/ComboMediators.h"
#include "gui/common/ExternalDataFrame.h"
#include "gui/common/FileDialogs.h"
#include "gui/common/FindDialogs.h"
#include "gui/common/GraphicsFilesListFrame.h"
#include "gui/common/HintWindowMediator.h"
#include "gui/common/InputDialogs.h"
#include "gui/common/LogView.h"
#include "gui/common/LogViewFrame.h"
#include "gui/common/MarvolenApplication.h"
#include "gui/common/MessageDialogs.h"
#include "gui/common/ProgressBarMediator.h"
#include "gui/common/StatusBarMediator.h"
#include "gui/common/WindowFit.h"
#include "gui/main/ImportP6Form.h"
#include "graphics/GraphicsFileReaders.h"
#include "MainDialogShots.h"
#include "gui/plot/PlotBookmarksFrame.h"
#include "gui/plot/PlotImageFrame.h"
#include "gui/plot/PlotImageReport.h"
#include "gui/plot/PlotImageSetup.h"
#include "gui/plot/PlotScaleFrame.h"
#include "gui/plot/PlotTreeViewMediator.h"
#include "gui/plot/Plotter.h"
#include "gui/plot/PlotterCanvas.h"
#include "support/LabelColumns.h"
#include "support/UnexpectedDialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QProgressBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

// The plot window and the plot options dialog (PlotWindowShots.cpp).
void plotWindowShots(const QString& fixtures, const std::function<void(QWidget*, const char*)>& shot);
// The plot window's popups and dialogs (PlotPopupShots.cpp).
void plotPopupShots(const QString& fixtures, const std::function<void(QWidget*, const char*)>& shot);
// The CRS selection forms (CrsShots.cpp).
void crsShots(const QString& fixtures, const std::function<void(QWidget*, const char*)>& shot);
// The CRS manager, its wizards and the CRS inspector (CrsManagerShots.cpp).
void crsManagerShots(const QString& fixtures, const std::function<void(QWidget*, const char*)>& shot);
// The coordinate conversion window and its report (CoordConvertShots.cpp).
void coordConvertShots(const QString& fixtures, const std::function<void(QWidget*, const char*)>& shot);
// The project-setup geometry frame and its file lists (SetupShots.cpp).
void setupShots(const QString& fixtures, const std::function<void(QWidget*, const char*)>& shot);
// Every tab of the project setup frame per survey type (SetupFrameShots.cpp).
void setupFrameShots(const QString& fixtures, const std::function<void(QWidget*, const char*)>& shot);

namespace {

QString outputFolder;
bool checking = false;
QSize smallScreen;  // the work area of the small-screen pass; empty otherwise
int failures = 0;
int formsChecked = 0;  // forms the check found label columns in

void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }
}

void save(QWidget* widget, const char* name)
{
    settle();
    // A plot resized for the picture refits once its resize pause is over,
    // as a user sees it: end the pause rather than wait for it.
    for (auto* plot : widget->findChildren<Gui::TPlotImageFrame*>()) {
        if (plot->ResizeTimer != nullptr && plot->ResizeTimer->isActive())
            plot->resizeTimerElapsed(1.0);
    }
    settle();
    const QString path = outputFolder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png");
    if (!widget->grab().save(path)) {
        std::fprintf(stderr, "ui_shots: could not write %s\n", qPrintable(path));
        ++failures;
    } else {
        std::printf("%s\n", qPrintable(path));
    }
    if (!checking)
        return;
    if (!TestSupport::labelColumns(widget).empty())
        ++formsChecked;
    if (const std::string faults = TestSupport::misalignedLabelColumns(widget); !faults.empty()) {
        std::fprintf(stderr, "ui_shots: %s: labels or fields off their column\n%s", name, faults.c_str());
        ++failures;
    }
}

// In the small-screen pass: the window moved and shrunk so that its frame
// lies in the small work area, as it would be on such a screen.
void fitSmallScreen(QWidget* window, const char* name)
{
    if (smallScreen.isEmpty() || !window->isWindow())
        return;
    QMargins frame = Gui::windowFrameMargins(window);
    if (frame.isNull())
        frame = Gui::assumedFrameMargins();
    const QRect area(QPoint(0, 0), smallScreen);
    window->setGeometry(Gui::fitRectInto(window->geometry().marginsAdded(frame), area).marginsRemoved(frame));
    settle();
    const QSize outer = window->size().grownBy(frame);
    if (outer.width() > area.width() || outer.height() > area.height()) {
        std::fprintf(stderr, "ui_shots: %s: %dx%d with its frame, larger than the %dx%d screen\n", name,
                     outer.width(), outer.height(), area.width(), area.height());
        ++failures;
    }
}

void shot(QWidget* widget, const char* name)
{
    widget->show();
    widget->raise();
    fitSmallScreen(widget, name);
    save(widget, name);
}

// A message box runs its own loop: grab it from inside, then close it.
void messageShot(Gui::MessageKind kind, const char* name, const std::string& text,
                 Gui::MessageButtons buttons = Gui::MessageButtons::Ok)
{
    QTimer::singleShot(200, [name] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            save(box, name);
            box->close();
        }
    });
    TestSupport::RealDialogs real;
    Gui::showMessage(text, kind, buttons);
}

void dialogShot(int kind, const DialogParms& parms, const char* name)
{
    TDialog dialog(nullptr, kind, parms);
    shot(&dialog, name);
}

std::string writeFixture(const QString& folder, const char* name, const std::string& text)
{
    const std::string path = (folder + QLatin1Char('/') + QLatin1String(name)).toStdString();
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// A test picture of the plot: grid, texts at four angles, arcs, arrow
// heads and markers over 0 to 1000 in both axes.
class DemoLayer : public Gui::Plotter {
public:
    void drawPass2() override
    {
        Gui::PlotterCanvas* c = canvas();
        c->setPenColour(0x606060);
        for (int i = 0; i <= 10; ++i) {
            moveToWorld(i * 100.0, 0.0);
            lineToWorld(i * 100.0, 1000.0);
            moveToWorld(0.0, i * 100.0);
            lineToWorld(1000.0, i * 100.0);
        }
        c->setPenColour(0x00FFFF);
        c->setFontColour(0x00FFFF);
        c->setFontSize(10);
        const double angles[4] = {0.0, 30.0, 90.0, -45.0};
        for (int i = 0; i < 4; ++i) {
            drawDotWorld(200.0 + 200.0 * i, 800.0);
            drawRotatedTextWorld(200.0 + 200.0 * i, 800.0, "Line 10" + std::to_string(i), angles[i], false, false,
                                 false);
        }
        c->setPenColour(0x00FF00);
        for (int i = 0; i < 4; ++i)
            drawArcWorld(300.0 + 150.0 * i, 450.0, 60.0, i * 1.5707963267948966, (i + 1) * 1.5707963267948966 + 0.6);
        c->setPenColour(0xFF8000);
        for (int i = 0; i < 8; ++i) {
            const double x = 150.0 + 100.0 * i;
            moveToWorld(x, 150.0);
            lineToWorld(x, 250.0);
            drawArrowHeadWorld(x, 250.0, 12, 45.0 * i);
            drawSquareWorld(x, 150.0, 7);
        }
        c->setFontColour(0xFFFFFF);
        drawTextWorld(500.0, 950.0, "centred caption", true);
    }
};

struct NoPlotObserver : Gui::PlotImageFrameObserver {
    void mouseDown(int, int, int, double, double) override {}
    void mouseDownHandled(int, int, int, double, double) override {}
    void mouseMoving(int, int, double, double) override {}
    void mouseMoved(int, int, double, double, bool, bool) override {}
    void rubberBand(double, double, double, double) override {}
    void mouseLeft() override {}
    void mouseDragEnded(int, int, int, double, double) override {}
    void mouseClicked(int, int, int, double, double) override {}
    void beforeRedraw() override {}
    void afterRedraw() override {}
    void rotationChanged(double) override {}
    void extraButtonToggled(int, bool) override {}
    std::unique_ptr<Gui::PlotImageReport> customiseReport(Gui::PlotImageSetup*) override { return nullptr; }
};

void plotShots()
{
    NoPlotObserver observer;
    QWidget window;
    window.setWindowTitle(QStringLiteral("Plot"));
    auto* columns = new QHBoxLayout(&window);
    auto* plotColumn = new QVBoxLayout;
    auto* buttons = new QWidget(&window);
    auto* images = new QWidget(&window);
    plotColumn->addWidget(buttons);
    plotColumn->addWidget(images, 1);
    columns->addLayout(plotColumn, 1);
    auto* side = new QVBoxLayout;
    auto* tree = new QTreeWidget(&window);
    tree->setHeaderHidden(true);
    auto* bookmarksPanel = new QWidget(&window);
    side->addWidget(tree, 2);
    side->addWidget(bookmarksPanel, 1);
    columns->addLayout(side);

    Gui::PlotImageFrameOptions options;
    options.showScales = true;
    options.extraButtons[0].visible = true;
    options.extraButtons[0].caption = "Edit";
    options.extraButtons[0].hint = "Edit nodes";
    auto* frame = new Gui::TPlotImageFrame(&window, &observer, nullptr, options, buttons, images);
    Gui::Plotter* demo = frame->addPlotter(std::make_unique<DemoLayer>());
    Gui::PlotTreeViewMediator layers(tree);
    layers.addPlotter("Preplot", demo, 0, "");
    layers.addSubLayer("Preplot", "Sail Lines", "");
    layers.addSubLayer("Preplot", "SP Labels", "");
    layers.addPlotter("Bin Grid", nullptr, 1, "");
    layers.setPlotterChecked("Preplot", true);
    layers.setSubLayerChecked("Preplot", "Sail Lines", true);
    Domain::PlotBookmark north;
    north.name = "North-east corner";
    north.view = App::MapExtent(500.0, 1000.0, 500.0, 1000.0);
    Domain::PlotBookmark whole;
    whole.name = "Whole survey";
    whole.view = App::MapExtent(0.0, 1000.0, 0.0, 1000.0);
    Gui::TPlotBookmarksFrame bookmarks(&window, bookmarksPanel, frame, {north, whole}, nullptr);

    window.resize(900, 620);
    window.show();
    settle();
    frame->setWorldExtents(App::MapExtent(0.0, 1000.0, 0.0, 1000.0), true);
    // The bands show a range only when one is set: give them the window's.
    const App::MapExtent box = frame->plotImageSetup()->visibleWorldBox();
    for (int i = 0; i < 4; ++i) {
        Gui::TPlotScaleFrame* band = frame->scaleFrame(i);
        const bool across = i == 0 || i == 3;
        band->plotter()->setRange(across ? box.Emin : box.Nmin, across ? box.Emax : box.Nmax);
        band->refresh();
    }
    shot(&window, "plot_frame");

    // Turned 30 degrees clockwise: no easting or northing runs along an
    // edge any more, so the bands, which would still show the unturned
    // ranges, are taken away.
    frame->showScales(false);
    frame->plotImageSetup()->setOrientation(1, -30.0);
    frame->redraw();
    shot(&window, "plot_frame_rotated_30");
    frame->clearPlotters();
}

struct Arguments {
    bool check = false;
    QSize small;
    QString scale;
    QString folder;
    bool ok = false;
};

Arguments parseArguments(int argc, char** argv)
{
    Arguments a;
    int i = 1;
    for (; i < argc - 1; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check") {
            a.check = true;
        } else if (arg == "--small" && i + 1 < argc - 1) {
            const QStringList size = QString::fromLatin1(argv[++i]).split(QLatin1Char('x'));
            if (size.size() == 2)
                a.small = QSize(size[0].toInt(), size[1].toInt());
            if (a.small.isEmpty())
                return a;
        } else if (arg == "--scale" && i + 1 < argc - 1) {
            a.scale = QString::fromLatin1(argv[++i]);
            if (a.scale.toDouble() <= 0.0)
                return a;
        } else {
            return a;
        }
    }
    if (i != argc - 1)
        return a;
    a.folder = QString::fromLocal8Bit(argv[i]);
    a.ok = true;
    return a;
}

// Framed boxes of each kind at each offset and size parity: at a
// fractional scale a border of each must show on all four sides.
void framedBoxesShot()
{
    QWidget host;
    host.setWindowTitle(QStringLiteral("Framed boxes"));
    host.resize(420, 330);
    const std::pair<QFrame::Shape, QFrame::Shadow> frames[] = {
        {QFrame::Box, QFrame::Plain}, {QFrame::Box, QFrame::Sunken}, {QFrame::Panel, QFrame::Sunken},
        {QFrame::StyledPanel, QFrame::Sunken}};
    for (int k = 0; k < 4; ++k) {
        const int x = 10 + 101 * k;
        auto* group = new QGroupBox(QStringLiteral("Group %1").arg(k), &host);
        group->setGeometry(x + k % 2, 10 + k / 2, 91 + k, 61 + k);
        for (int row = 0; row < 4; ++row) {
            auto* frame = new QFrame(&host);
            frame->setFrameStyle(frames[row].first | frames[row].second);
            frame->setGeometry(x + k % 2, 90 + 57 * row + k / 2, 91 + k, 47 + k);
        }
    }
    shot(&host, "framed_boxes");
}

// The screen passes: the main window and its companions, the plot window
// and its options dialog, the setup tabs.
void screenPassShots(const QString& data)
{
    const auto each = [](QWidget* widget, const char* name) { shot(widget, name); };
    framedBoxesShot();
    mainWindowShots(shot, data);
    plotWindowShots(data, each);
    setupFrameShots(data, each);
}

// The exit status: 0 when every picture was written and passed the check.
int finish()
{
    if (checking) {
        // A check that found no column to look at has checked nothing.
        std::printf("%d forms with label columns checked\n", formsChecked);
        if (formsChecked == 0) {
            std::fprintf(stderr, "ui_shots: no form had a label column: nothing was checked\n");
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

bool everySetupPageShot()
{
    return !smallScreen.isEmpty() || !qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR");
}

int main(int argc, char** argv)
{
    const Arguments arguments = parseArguments(argc, argv);
    if (!arguments.ok) {
        std::fprintf(stderr, "usage: ui_shots [--check] [--small WxH] [--scale F] DIR\n");
        return 2;
    }
    // The scale applies to the screens the application finds as it starts.
    if (!arguments.scale.isEmpty())
        qputenv("QT_SCALE_FACTOR", arguments.scale.toLatin1());
    Gui::MarvolenApplication app(argc, argv);
    // A message box or dialog that no shot shows on purpose is a failure,
    // answered at once, never a wait.
    TestSupport::UnexpectedDialogs unexpected([](const std::string& what) {
        std::fprintf(stderr, "ui_shots: %s\n", what.c_str());
        ++failures;
    });
    App::installGraphicsReaders();
    checking = arguments.check;
    smallScreen = arguments.small;
    outputFolder = arguments.folder;
    if (!smallScreen.isEmpty())
        outputFolder += QStringLiteral("/small_%1x%2").arg(smallScreen.width()).arg(smallScreen.height());
    if (!arguments.scale.isEmpty())
        outputFolder += QStringLiteral("/scaled_") + arguments.scale;
    QDir().mkpath(outputFolder);
    QTemporaryDir fixtures;
    const QString data = fixtures.path();
    // The forms keep their window places in a settings file of the
    // fixtures, never in the user's own.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(data + QStringLiteral("/config")));
    if (!smallScreen.isEmpty() || !arguments.scale.isEmpty()) {
        screenPassShots(data);
        return finish();
    }

    // Message boxes.
    using Gui::MessageKind;
    messageShot(MessageKind::Information, "message_information",
                "Plot options imported from file:\n\n/home/planner/plot_options.ini");
    messageShot(MessageKind::Warning, "message_warning", "Save changes?", Gui::MessageButtons::YesNoCancel);
    messageShot(MessageKind::Error, "message_error", "Unable to find file:\n\n/opt/marvolen/Manual/Marvolen_Manual.pdf");

    // Input and list dialogs.
    {
        DialogParms parms;
        parms.caption = "New Bookmark";
        parms.label1 = "Bookmark name:";
        parms.value1 = "North-east corner";
        dialogShot(0, parms, "input_text");
        parms = {};
        parms.caption = "Filter";
        parms.label1 = "Type filter phrase (cancel to remove filter):";
        parms.checkCaption = "Case sensitive";
        dialogShot(3, parms, "input_filter_phrase");
        parms = {};
        parms.caption = "New Project";
        parms.label1 = "Project name:";
        parms.value1 = "NorthSea2027";
        parms.label2 = "Project folder:";
        parms.value2 = "/home/planner/Projects/NorthSea2027";
        parms.browseFolder = true;
        parms.value1Problem = [](const std::string& name) { return Utils::fileNameProblem(name, 64); };
        dialogShot(4, parms, "input_name_and_folder");
        parms.value1 = ".NorthSea/2027";
        dialogShot(4, parms, "input_name_refused");
        // The Open dialog's detail columns on a folder of survey files.
        QTemporaryDir files;
        for (const char* name : {"perimeter.csv", "platform.csv", "lines.shp", "notes.txt"})
            writeFixture(files.path(), name, "500000,6000000\n");
        std::unique_ptr<QFileDialog> open(Gui::newFileDialog());
        open->setWindowTitle(QStringLiteral("Open"));
        open->setViewMode(QFileDialog::Detail);
        open->setDirectory(files.path());
        shot(open.get(), "file_dialog_details");
        parms = {};
        parms.caption = "Read-only project";
        parms.label1 = "The project is open read-only: changes will not be saved.";
        parms.checkCaption = "Do not show this again";
        parms.hideCancel = true;
        dialogShot(2, parms, "input_notice");
        parms = {};
        parms.caption = "Current User";
        parms.comboLabel = "Select the current user:";
        parms.items = {"anna.berg", "lars.holm", "maria.costa"};
        parms.itemIndex = 1;
        dialogShot(7, parms, "input_choice");
        TListDialog list(nullptr);
        list.setWindowTitle(QStringLiteral("Select Step"));
        list.ListBox->addItems({QStringLiteral("1: ED50 to WGS 84 (18)"), QStringLiteral("2: UTM zone 31N"),
                                QStringLiteral("3: Geographic 2D")});
        list.ListBox->setCurrentRow(1);
        shot(&list, "list_dialog");
    }

    // Log window, its find and replace dialogs, and the log frame.
    {
        TLogView log;
        log.setAttribute(Qt::WA_DeleteOnClose, false);
        log.setWindowTitle(QStringLiteral("Log"));
        const char* lines[] = {
            "2026-12-17 09:14:02 INFO  Project NorthSea2027 opened.",
            "2026-12-17 09:14:05 INFO  Reference EPSG database 11.004 loaded.",
            "2026-12-17 09:15:31 INFO  Computing preplot, survey type 3D.",
            "2026-12-17 09:15:32 INFO  Sail lines: 148 of 148",
            "2026-12-17 09:15:40 WARN  Line 1073 crosses exclusion zone Platform A.",
            "2026-12-17 09:15:52 INFO  Shot points: 412,880 written.",
            "2026-12-17 09:15:53 INFO  Processing finished.",
        };
        for (const char* line : lines)
            log.appendLine(line);
        log.showCaretPosition();
        shot(&log, "log_window");
        // A line wider than the window: the time stamps stay in view.
        log.appendLine("2026-12-17 09:15:54 ERROR Unable to write file: /home/planner/Projects/NorthSea2027/Output/"
                       "Version_1/NorthSea2027_WGS84_V1.p111 (No space left on device)");
        log.appendLine("2026-12-17 09:15:54 INFO  Processing finished.");
        shot(&log, "log_window_long_line");
        TFindDialog* find = log.findDialog();
        find->FindText->setText(QStringLiteral("exclusion"));
        shot(find, "log_find_dialog");
        find->close();
        TReplaceDialog* replace = log.replaceDialog();
        replace->FindText->setText(QStringLiteral("NorthSea2027"));
        replace->ReplaceText->setText(QStringLiteral("NorthSea2028"));
        shot(replace, "log_replace_dialog");
        replace->close();

        QWidget host;
        host.setWindowTitle(QStringLiteral("Online Services"));
        host.resize(521, 300);
        auto* panel = new QWidget(&host);
        auto* hostLayout = new QVBoxLayout(&host);
        hostLayout->addWidget(new QLabel(QStringLiteral("Upload progress:"), &host));
        hostLayout->addWidget(panel, 1);
        TLogViewFrame frame(&host, "Upload", {}, panel);
        frame.appendLine("Compressing project NorthSea2027 ...");
        frame.appendLine("Compressed 18 files, 4.2 MB.");
        frame.appendLine("Uploading: 100 %");
        frame.appendLine("Upload finished.");
        shot(&host, "log_frame");
    }

    // The hint window over a window of its own (the main window's status
    // bar and progress are drawn with the main window).
    {
        QMainWindow window;
        window.setWindowTitle(QStringLiteral("ZELK - Marvolen - 1.40"));
        window.resize(640, 200);
        window.setCentralWidget(new QLabel(QStringLiteral("(plot)"), &window));
        Gui::HintWindowMediator hint(&window);
        hint.showAt(window.mapToGlobal(QPoint(400, 150)),
                    {"Line 1073", "SP 2041", "E 512345.6", "N 6012345.7"});
        save(hint.window(), "hint_window");
        hint.hide();
    }

    // Grid, combo and colour mediators.
    {
        QWidget host;
        host.setWindowTitle(QStringLiteral("Grid and combo mediators"));
        host.resize(560, 300);
        auto* table = new QTableWidget(&host);
        Gui::AdvStringGridMediator grid(table, 4);
        grid.addColumn("Source", 70);
        grid.addColumn("Crossline offset", 110);
        grid.addColumn("Colour", 70);
        grid.addColumn("Plot", 60);
        grid.setRowCount(4);
        const TColor colours[] = {0x0000FF, 0x008000, 0xFF0000};
        for (int row = 1; row <= 3; ++row) {
            grid.setRow2(row, "S" + std::to_string(row), std::to_string(-25 + 25 * (row - 1)) + ".0");
            grid.addColourSquare(2, row, colours[row - 1]);
            grid.addCheckBox(3, row, row != 2);
        }
        grid.addHoverButton(0, "+", "Add a source", 1, 0);
        grid.addHoverButton(0, "-", "Remove the source", 2, 0);
        grid.selectRow(2);
        auto* combo = new QComboBox(&host);
        Gui::YesNoSingleColumnComboMediator yesNo(combo);
        yesNo.setValue(true);
        auto* selectors = new QWidget(&host);
        auto* selectorLayout = new QHBoxLayout(selectors);
        Gui::ColourSelectionSet colourSet({});
        auto* line = new Gui::ColourSelector(selectors);
        auto* node = new Gui::ColourSelector(selectors);
        colourSet.addSelector(line, 0x0000FF, 0x000000, 1);
        colourSet.addSelector(node, 0x00FF00, 0xFFFFFF, 2);
        selectorLayout->addWidget(new QLabel(QStringLiteral("Include direction:"), selectors));
        selectorLayout->addWidget(combo);
        selectorLayout->addWidget(new QLabel(QStringLiteral("Line colour:"), selectors));
        selectorLayout->addWidget(line);
        selectorLayout->addWidget(new QLabel(QStringLiteral("Node colour:"), selectors));
        selectorLayout->addWidget(node);
        selectorLayout->addStretch();
        auto* layout = new QVBoxLayout(&host);
        layout->addWidget(table, 1);
        layout->addWidget(selectors);
        host.show();
        settle();
        grid.showHoverButtons(1);
        shot(&host, "grid_and_combo_mediators");
    }

    // Application settings frame and about box.
    {
        QWidget host;
        host.setWindowTitle(QStringLiteral("Settings"));
        host.resize(520, 260);
        App::ApplicationSettings settings;
        settings.showAppDataPanel = true;
        settings.showDiskUsagePanel = true;
        settings.databasesPath = "/home/planner/.local/share/ZELK/Databases";
        Gui::TApplicationSettingsFrame frame(&host, settings, &host);
        shot(&host, "application_settings_frame");
        Gui::TAboutBox about(nullptr, "About Marvolen", {"Marvolen", 46294});
        shot(&about, "about_box");
    }

    // Graphics files list.
    {
        QWidget host;
        host.setWindowTitle(QStringLiteral("Graphics files"));
        host.resize(460, 220);
        GraphicsFilesListFrameOptions options;
        TGraphicsFilesListFrame list(&host, nullptr, options, &host);
        std::vector<App::GraphicsFileAttributes> files;
        files.emplace_back("/data/background/coastline_north_sea.shp", true, 0xFF0000, 0xFFFFFF);
        files.emplace_back("/data/background/platforms.dxf", true, 0x0000FF, 0xFFFFFF);
        files.emplace_back("/data/background/wells.csv", false, 0x008000, 0xFFFFFF);
        list.setFiles(files);
        list.grid().selectRow(2);
        shot(&host, "graphics_files_list");
    }

    // External data form and its format description.
    {
        std::string text;
        for (int i = 0; i < 60; ++i)
            text += "1001," + std::to_string(200 + i) + "," + std::to_string(512345 + 25 * i) + ".6,"
                  + std::to_string(6012345 + 12 * i) + ".8\r\n";
        Domain::ExdatParms parms;
        parms.Type = 2;
        parms.DataFilePath = writeFixture(data, "sail_lines.csv", text);
        parms.Format = "npxy";
        parms.Delimited = true;
        parms.StartRecord = 3;
        TExternalDataForm form(nullptr, data.toStdString(), parms, "Sail Line File");
        form.move(20, 20);
        form.show();
        settle();
        form.frame()->Format->setFocus();
        form.frame()->Format->setCursorPosition(2);
        form.frame()->highlightField(true);
        shot(&form, "external_data_form");
        form.frame()->FormatDescriptionButton->click();
        shot(form.frame()->descriptionWindow(), "external_data_format_description");

        Domain::ExdatParms shape;
        shape.Type = 2;
        shape.DataFilePath = writeFixture(data, "lines.shp", "");
        TExternalDataForm shapeForm(nullptr, data.toStdString(), shape, "Survey Lines Shapefile");
        shot(&shapeForm, "external_data_form_shapefile");
    }

    // P6 import: the project's bin grid beside the file's, with perimeters.
    {
        Gui::ImportP6Options options;
        options.hasBinGrid = true;
        options.hasExtents = true;
        options.currentBinGrid.originEasting = 450000;
        options.currentBinGrid.originNorthing = 6120000;
        options.currentBinGrid.binWidthI = 25;
        options.currentBinGrid.binWidthJ = 12.5;
        options.currentBinGrid.maxI = 1200;
        options.currentBinGrid.maxJ = 900;
        options.importedBinGrid = options.currentBinGrid;
        options.importedBinGrid.methodCode = 1049;
        options.importedBinGrid.originEasting = 456789.25;
        options.importedBinGrid.originNorthing = 6123456.75;
        options.importedBinGrid.bearingJ = 30.1234567;
        options.importedBinGrid.scaleFactor = 0.9996123;
        options.importedBinGrid.maxI = 2400;
        options.importedBinGrid.maxJ = 1800;
        options.frameNote = "The file's grid: WGS 84 / UTM zone 31N (EPSG 32631), in metre.";
        const std::pair<const char*, int> perimeters[] = {
            {"Total Coverage 1", 2}, {"Full Fold Coverage 1", 3}, {"Null Coverage 1", 5}};
        for (const auto& [name, kind] : perimeters) {
            Domain::SurveyPerimeter p;
            p.name = name;
            p.kind = kind;
            options.perimeters.push_back(p);
        }
        Gui::TImportP6Form form(nullptr, options);
        shot(&form, "import_p6_form");
    }

    // Plot frame with a test layer, its layer tree and bookmarks.
    plotShots();

    // CRS selection.
    crsShots(data, [](QWidget* widget, const char* name) { shot(widget, name); });
    crsManagerShots(data, [](QWidget* widget, const char* name) { shot(widget, name); });
    coordConvertShots(data, [](QWidget* widget, const char* name) { shot(widget, name); });
    plotWindowShots(data, [](QWidget* widget, const char* name) { shot(widget, name); });
    plotPopupShots(data, [](QWidget* widget, const char* name) { shot(widget, name); });

    // The shell's service dialogs.
    mainDialogShots(shot, data);
    mainWindowShots(shot, data);

    // Project setup: the geometry frame per survey type and its file lists.
    setupShots(data, [](QWidget* widget, const char* name) { shot(widget, name); });
    setupFrameShots(data, [](QWidget* widget, const char* name) { shot(widget, name); });
    return finish();
}
