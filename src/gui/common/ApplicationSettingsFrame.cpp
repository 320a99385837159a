/*
 * Builds an options form in code from a copy of a settings record and hands back an edited copy on
 * request. The constructor creates the rows, fills the frequency list, applies the record's show
 * flags, loads the values and lastly syncs the threshold field with its check box. Edits stay in
 * the widgets: the stored record is not touched after construction, and applicationSettings()
 * merges the widget values over it. A caller therefore has to ask for the result while the frame
 * still exists.
 */
#include "gui/common/ApplicationSettingsFrame.h"

#include "foundation/StringUtils.h"
#include "foundation/UserFolders.h"
#include "gui/common/ComboMediators.h"
#include "gui/common/ControlAccessors.h"
#include "gui/common/FormColumns.h"
#include "gui/common/FileDialogs.h"
#include "gui/common/FormPlacement.h"
#include "gui/common/ModalRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Gui {
namespace {

// Makes one row of the form. The layout created here is a QHBoxLayout installed on the panel, and
// the constructor's static_casts of layout() rely on that, so a different layout type here would
// make those casts invalid.
QWidget* rowPanel(QWidget* parent, const char* name)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 2, 0, 2);
    return panel;
}

// Sets the object name and returns the same pointer with its concrete type, so a widget can be
// created, named and assigned to its field in one expression.
template <typename T>
T* named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace

// Rows are built even when the record hides them, so the code that loads and reads values can use
// the widget pointers without null checks. The frame becomes a child of parent, or of owner when
// parent is null, and Qt deletes it along with that widget.
TApplicationSettingsFrame::TApplicationSettingsFrame(QWidget* owner, const App::ApplicationSettings& settings,
                                                     QWidget* parent)
    : QWidget(parent ? parent : owner)
    , settings_(settings)
{
    setObjectName(QStringLiteral("ApplicationSettingsFrame"));
    // 1.
    if (parent)
        parent->setWindowTitle(QString());
    Gui::fillPanel(parent, this);
    OptionsGroup = named(new QGroupBox(QStringLiteral("Application Options"), this), "OptionsGroup");
    auto* rows = new QVBoxLayout(OptionsGroup);

    UpdatesPanel = rowPanel(OptionsGroup, "UpdatesPanel");
    UpdateCheckLabel = named(new QLabel(QStringLiteral("Check for Updates:"), UpdatesPanel), "UpdateCheckLabel");
    UpdateCheckFrequencySelection = named(new QComboBox(UpdatesPanel), "UpdateCheckFrequencySelection");
    UpdatesPanel->layout()->addWidget(UpdateCheckLabel);
    UpdatesPanel->layout()->addWidget(UpdateCheckFrequencySelection);
    // QLayout itself has no addStretch, hence the cast. The stretch takes the spare width and
    // keeps the label and the list together at the left.
    static_cast<QHBoxLayout*>(UpdatesPanel->layout())->addStretch();

    DatabasesPanel = rowPanel(OptionsGroup, "DatabasesPanel");
    DatabasesPathLabel = named(new QLabel(QStringLiteral("Databases Folder:"), DatabasesPanel), "DatabasesPathLabel");
    DatabasesPath = named(new QLineEdit(DatabasesPanel), "DatabasesPath");
    BrowseDatabasesFolder = named(new QPushButton(QStringLiteral("..."), DatabasesPanel), "BrowseDatabasesFolder");
    BrowseDatabasesFolder->setFixedWidth(28);
    DatabasesPanel->layout()->addWidget(DatabasesPathLabel);
    // Stretch factor 1 gives the path field the spare width of the row, while the browse button
    // keeps its fixed 28 pixels.
    static_cast<QHBoxLayout*>(DatabasesPanel->layout())->addWidget(DatabasesPath, 1);
    DatabasesPanel->layout()->addWidget(BrowseDatabasesFolder);

    AppDataPanel = rowPanel(OptionsGroup, "AppDataPanel");
    // The per-user application-data folder of the original is the user's
    // configuration folder here; unticked, the file lies beside the program.
    UseAppDataPath = named(
        new QCheckBox(QStringLiteral("Keep settings files in the user's configuration folder"), AppDataPanel),
        "UseAppDataPath");
    UseAppDataPath->setToolTip(QString::fromStdString(App::userFolder(App::UserFolder::Settings)));
    AppDataPanel->layout()->addWidget(UseAppDataPath);

    LaunchOnStartupPanel = rowPanel(OptionsGroup, "LaunchOnStartupPanel");
    RunApplicationAtWindowsStartup = named(new QCheckBox(QStringLiteral("Run at Windows startup"), LaunchOnStartupPanel),
                                           "RunApplicationAtWindowsStartup");
    LaunchOnStartupPanel->layout()->addWidget(RunApplicationAtWindowsStartup);

    DiskUsagePanel = rowPanel(OptionsGroup, "DiskUsagePanel");
    DiskSpaceWarningActive =
        named(new QCheckBox(QStringLiteral("Monitor hard disk usage"), DiskUsagePanel), "DiskSpaceWarningActive");
    DiskSpaceWarningThresholdLabel = named(new QLabel(QStringLiteral("Warning threshold (%)"), DiskUsagePanel),
                                           "DiskSpaceWarningThresholdLabel");
    DiskSpaceWarningThreshold = named(new QLineEdit(DiskUsagePanel), "DiskSpaceWarningThreshold");
    DiskSpaceWarningThreshold->setFixedWidth(50);
    DiskUsagePanel->layout()->addWidget(DiskSpaceWarningActive);
    DiskUsagePanel->layout()->addWidget(DiskSpaceWarningThresholdLabel);
    DiskUsagePanel->layout()->addWidget(DiskSpaceWarningThreshold);
    static_cast<QHBoxLayout*>(DiskUsagePanel->layout())->addStretch();

    for (QWidget* row : {UpdatesPanel, DatabasesPanel, AppDataPanel, LaunchOnStartupPanel, DiskUsagePanel})
        rows->addWidget(row);
    // Flush with its host, as the groups beside it in a dialog, and no
    // higher than its rows in a taller host.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(OptionsGroup, 0, Qt::AlignTop);
    shareLabelColumn(this);

    connect(BrowseDatabasesFolder, &QPushButton::clicked, this, [this] { BrowseDatabasesFolderClick(); });
    // clicked is emitted for user clicks but not for setChecked, so loading the stored state below
    // does not reach this handler. That is why the constructor calls it once itself after the
    // values are in.
    connect(DiskSpaceWarningActive, &QCheckBox::clicked, this, [this] { DiskSpaceWarningActiveClick(); });

    // 2.
    frequency_ = std::make_unique<SingleColumnComboMediator>(UpdateCheckFrequencySelection);
    frequency_->beginUpdate();
    frequency_->clear();
    const char* const names[] = {"Always", "Daily", "Weekly", "Monthly", "Never"};
    // The tag equals the position in names and is the number kept in updateCheckFrequency: a
    // stored 2 selects "Weekly", and choosing "Never" gives back 4. Reordering or inserting names
    // would change the meaning of settings already saved.
    for (int tag = 0; tag < 5; ++tag)
        frequency_->addItem(names[tag], tag);
    frequency_->setItemIndex(0);
    frequency_->endUpdate();
    frequency_->selectTag(settings_.updateCheckFrequency, 0);
    // 3.
    DatabasesPanel->setVisible(settings_.showDatabasesPanel);
    AppDataPanel->setVisible(settings_.showAppDataPanel);
    LaunchOnStartupPanel->setVisible(settings_.showLaunchOnStartupPanel);
    DiskUsagePanel->setVisible(settings_.showDiskUsagePanel);
    // 4.
    Utils::setControlText(DatabasesPath, settings_.databasesPath);
    // A path longer than the field shows from its start, not scrolled to
    // wherever the cursor was when the form was laid out.
    DatabasesPath->setCursorPosition(0);
    UseAppDataPath->setChecked(settings_.useAppDataPath);
    RunApplicationAtWindowsStartup->setChecked(settings_.runAtWindowsStartup);
    DiskSpaceWarningActive->setChecked(settings_.diskSpaceWarningActive);
    Utils::setControlText(DiskSpaceWarningThreshold, std::to_string(settings_.diskSpaceWarningThreshold));
    // 5.
    DiskSpaceWarningActiveClick();
}

// Defined here, where SingleColumnComboMediator is a complete type. The header only
// forward-declares it, and the unique_ptr member needs the full type to delete it.
TApplicationSettingsFrame::~TApplicationSettingsFrame() = default;

// Shows the threshold and its label only while monitoring is ticked. Hiding the field does not
// clear it, so unticking and ticking again brings back the number typed before.
void TApplicationSettingsFrame::DiskSpaceWarningActiveClick()
{
    // Tests the record's flag and not isVisible(), which is still false while the constructor runs
    // because the window has not been shown yet.
    const bool shown = settings_.showDiskUsagePanel && DiskSpaceWarningActive->isChecked();
    DiskSpaceWarningThreshold->setVisible(shown);
    DiskSpaceWarningThresholdLabel->setVisible(shown);
}

// Opens the dialog with the field's current text and writes the choice to the field only.
// Cancelling or an empty selection leaves the field as it was, and the unique_ptr deletes the
// dialog on each way out.
void TApplicationSettingsFrame::BrowseDatabasesFolderClick()
{
    std::unique_ptr<QFileDialog> dialog(newFileDialog(this));
    prepareFileDialog(*dialog, "Select Databases Folder", Utils::controlText(DatabasesPath));
    if (execModal(*dialog) != QDialog::Accepted)
        return;
    const std::string folder = selectedFile(*dialog);
    if (!folder.empty()) {
        Utils::setControlText(DatabasesPath, folder);
        DatabasesPath->setCursorPosition(0);
    }
}

// Starts from the stored record, so fields without a widget and the values of rows skipped below
// pass through as they came in. Can be called repeatedly, since it changes nothing in the frame.
App::ApplicationSettings TApplicationSettingsFrame::applicationSettings() const
{
    App::ApplicationSettings result = settings_;
    // The path is read whether or not its row is shown. A hidden field still holds the text loaded
    // by the constructor, so only surrounding blanks can differ.
    result.databasesPath = Utils::trim(DatabasesPath->text().toStdString());
    result.updateCheckFrequency = frequency_->selectedTag();
    if (settings_.showAppDataPanel)
        result.useAppDataPath = UseAppDataPath->isChecked();
    if (settings_.showLaunchOnStartupPanel)
        result.runAtWindowsStartup = RunApplicationAtWindowsStartup->isChecked();
    // Both values are read even when monitoring is unticked, so the threshold is kept for the next
    // time it is switched on.
    if (settings_.showDiskUsagePanel) {
        result.diskSpaceWarningActive = DiskSpaceWarningActive->isChecked();
        result.diskSpaceWarningThreshold = Utils::textToInt(DiskSpaceWarningThreshold->text().toStdString(), 0);
    }
    return result;
}

}  // namespace Gui
