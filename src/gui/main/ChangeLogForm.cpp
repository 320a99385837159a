/*
 * Shows a project's logged parameter changes in a grid and writes the same list to a PDF report.
 * Two combo boxes and a check box hold the choice of versions; a change in them runs loadChanges,
 * which refills changes_ from the change manager and then the grid. The report takes its lines
 * from changes_ but its heading and file name from the controls, so the two agree only as long as
 * every change of a control reloads. Grid rows count from the header as row 0, so row 1 shows
 * changes_[0].
 */
#include "gui/main/ChangeLogForm.h"

#include "foundation/FileUtils.h"
#include "foundation/StringUtils.h"
#include "gui/common/AdvStringGridMediator.h"
#include "gui/common/ComboMediators.h"
#include "gui/common/DesktopDocumentOpener.h"
#include "gui/common/WinParmsMediator.h"
#include "gui/common/MessageDialogs.h"
#include "gui/main/DialogParts.h"
#include "project/ProjectSection.h"
#include "projectdb/ChangeManager.h"
#include "reports/ReportWriter.h"
#include "reports/ReportWriterFactory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace Gui {

// The combo boxes are filled before their signals are connected, so filling them runs no query.
// The single load at the end comes once the grid has its columns and the controls hold their first
// choice.
TChangeManagerForm::TChangeManagerForm(QWidget* owner, const std::vector<int>& versions,
                                       const std::string& reportsFolder, const std::string& databasePath,
                                       const std::string& projectName)
    : QWidget(owner, Qt::Window),
      projectName_(projectName),
      reportsFolder_(reportsFolder),
      changeManager_(std::make_unique<Domain::ChangeManager>(databasePath))
{
    setObjectName(QStringLiteral("ChangeManagerForm"));
    setWindowTitle(QStringLiteral("Change Log"));
    // Closing the window deletes it, so it has to be created with new, and a pointer to it is
    // dangling after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    Header = new QLabel(this);
    Header->setObjectName(QStringLiteral("Header"));
    QFont bold = Header->font();
    bold.setBold(true);
    Header->setFont(bold);
    layout->addWidget(Header);

    auto* choice = new QHBoxLayout();
    VersionLabel = new QLabel(QStringLiteral("Show changes from version:"), this);
    Version = new QComboBox(this);
    Version->setObjectName(QStringLiteral("Version"));
    ShowVersion2 = new QCheckBox(QStringLiteral("Show changes to version:"), this);
    ShowVersion2->setObjectName(QStringLiteral("ShowVersion2"));
    Version2 = new QComboBox(this);
    Version2->setObjectName(QStringLiteral("Version2"));
    ReportsButton = new QPushButton(QStringLiteral("Create Report"), this);
    ReportsButton->setObjectName(QStringLiteral("ReportsButton"));
    choice->addWidget(VersionLabel);
    choice->addWidget(Version);
    choice->addSpacing(16);
    choice->addWidget(ShowVersion2);
    choice->addWidget(Version2);
    choice->addStretch();
    choice->addWidget(ReportsButton);
    layout->addLayout(choice);

    ChangesGrid = new QTableWidget(this);
    ChangesGrid->setObjectName(QStringLiteral("ChangesGrid"));
    layout->addWidget(ChangesGrid, 1);
    auto* bottom = new QHBoxLayout();
    bottom->addStretch();
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    bottom->addWidget(CloseButton);
    layout->addLayout(bottom);

    resize(1040, 480);
    placement_ = std::make_unique<WinParmsMediator>(this, "ChangeManager", "");
    version_ = std::make_unique<SingleColumnComboMediator>(Version);
    version2_ = std::make_unique<SingleColumnComboMediator>(Version2);
    fillVersionCombo(*version_, versions);
    fillVersionCombo(*version2_, versions);

    // The column count of 7 is repeated in loadChanges, and the titles stand in the order of the
    // cases in cellText, so a new column has to be added in all three places.
    grid_ = std::make_unique<AdvStringGridMediator>(ChangesGrid, 7);
    grid_->setFixed(0, 1);
    for (const char* title : {"Version", "Section", "Change", "Old value", "New value", "Username", "Timestamp"})
        grid_->addColumn(title, 100);
    grid_->stretchAll();
    grid_->setShowSelection(false);
    grid_->hideFocusRect();
    grid_->setReadOnly();
    grid_->setEnhancedTextSize();
    Header->setText(QString::fromStdString("Project: " + projectName_));

    connect(Version, &QComboBox::currentIndexChanged, this, [this] { loadChanges(); });
    connect(Version2, &QComboBox::currentIndexChanged, this, [this] { loadChanges(); });
    // The check box decides both whether the second combo box can be used and which query runs, so
    // a toggle updates the two together.
    connect(ShowVersion2, &QCheckBox::toggled, this, [this] {
        enableSecondVersion();
        loadChanges();
    });
    connect(ReportsButton, &QPushButton::clicked, this, [this] { createReport(); });
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
    loadChanges();
    enableSecondVersion();
}

TChangeManagerForm::~TChangeManagerForm() = default;

// Each entry carries its version number as its tag, and the tag is what the queries and the report
// read back. The list may therefore have gaps or any order: for versions 7 and 4 the first entry
// is selected and gives 7.
void TChangeManagerForm::fillVersionCombo(SingleColumnComboMediator& combo, const std::vector<int>& versions)
{
    combo.beginUpdate();
    combo.clear();
    for (const int v : versions)
        combo.addItem("Version " + std::to_string(v), v);
    combo.setItemIndex(0);
    combo.endUpdate();
}

void TChangeManagerForm::enableSecondVersion()
{
    Version2->setEnabled(ShowVersion2->isChecked());
}

// Replaces changes_ by the changes of one version, or of the chosen pair when the check box is
// ticked, then rebuilds the grid from it. The pair is passed on in the order chosen, not sorted.
void TChangeManagerForm::loadChanges()
{
    if (!grid_)
        return;
    // Without versions the combo box has no entry to take a tag from, so -1 is used as the
    // version.
    const int from = version_->count() > 0 ? version_->selectedTag() : -1;
    if (ShowVersion2->isChecked())
        changes_ = changeManager_->changesBetweenVersions(from, version2_->selectedTag());
    else
        changes_ = changeManager_->changesOfVersion(from);
    // One row more than there are changes, for the header: 5 changes give 6 rows, of which the
    // loop fills 1 to 5.
    grid_->setRowCount(static_cast<int>(changes_.size()) + 1);
    for (int row = 1; row <= static_cast<int>(changes_.size()); ++row) {
        for (int column = 0; column < 7; ++column) {
            const std::string text = cellText(column, row);
            grid_->setCell(column, row, text);
            // The table widget counts rows without the header, so row 1 here is its row 0. The
            // tool tip repeats the text in full for columns too narrow to show it.
            if (QTableWidgetItem* item = ChangesGrid->item(row - 1, column))
                item->setToolTip(QString::fromStdString(text));
        }
    }
    grid_->refresh();
}

// Shared by the grid and the report, so that both show a parameter under the same name.
std::string TChangeManagerForm::parameterDisplayName(const std::string& name)
{
    return Utils::replaceText(name, "_", " ", true);
}

namespace {

// One line of the report's columns, each padded on the right to its width
// and separated by a blank.
std::string changeLine(const std::vector<std::string>& fields)
{
    // Seven full columns take 140 characters, and with the 6 blanks between them a line is 146
    // long. Fields beyond the seventh are dropped.
    static constexpr int widths[] = {10, 20, 25, 25, 25, 20, 15};
    std::string line;
    for (std::size_t i = 0; i < fields.size() && i < std::size(widths); ++i) {
        if (i > 0)
            line += ' ';
        line += Utils::pad(fields[i], widths[i], false);
    }
    return line;
}

}  // namespace

// The version numbers stay in the order chosen: project "Alpha" with 5 and then 3 gives
// "Alpha_changes_V5_V3.pdf". The same choice gives the same path again.
std::string TChangeManagerForm::reportFileName() const
{
    const int from = version_->count() > 0 ? version_->selectedTag() : -1;
    std::string name = projectName_ + "_changes_V" + std::to_string(from);
    if (ShowVersion2->isChecked())
        name += "_V" + std::to_string(version2_->selectedTag());
    return (std::filesystem::path(reportsFolder_) / (name + ".pdf")).string();
}

// Writes changes_ as last loaded, without a new query. The result is false when no writer could be
// created or when the writer reports failure at the end of the document.
bool TChangeManagerForm::writeReport(const std::string& path)
{
    const int from = version_->count() > 0 ? version_->selectedTag() : -1;
    const bool range = ShowVersion2->isChecked();
    const int to = range ? version2_->selectedTag() : from;
    std::unique_ptr<App::ReportWriter> writer = App::createPDFReportWriter(path);
    if (!writer)
        return false;
    const std::string title = "Marvolen Changelog - Project:" + projectName_;
    writer->setPageHeader("Header", title);
    writer->setPageOrientation(1);
    writer->beginDocument();
    writer->useStyle("DocumentTitleBlue");
    writer->writeLine(title);
    // The heading names the lower version first whatever the order chosen: 5 and 3 read as
    // "between version 3 and version 5".
    if (range)
        writer->writeHeading(1, "Changes between version " + std::to_string(std::min(from, to)) + " and version "
                                    + std::to_string(std::max(from, to)));
    else
        writer->writeHeading(1, "Changes in version " + std::to_string(from));
    writer->useStyle("NormalFixedSmall");
    writer->writeLine(changeLine({"Version", "Section", "Parameter", "Old value", "New value", "Username", "Date"}));
    writer->writeBlankLine();
    // The limits of 25 and 20 are the widths of these columns in changeLine and have to change
    // with them, or long texts no longer fit their columns.
    for (const App::ProjectParmChange& change : changes_)
        writer->writeLine(changeLine({std::to_string(change.version), App::projectSectionName(change.project_section),
                                      Utils::truncateText(parameterDisplayName(change.parm_name), 25, true),
                                      Utils::truncateText(change.old_val, 25, true),
                                      Utils::truncateText(change.new_val, 25, true),
                                      Utils::truncateText(change.username, 20, true),
                                      systemDateTimeText(change.dt, true)}));
    writer->newPage(1);
    return writer->endDocument();
}

void TChangeManagerForm::createReport()
{
    const std::string path = reportFileName();
    if (!writeReport(path))
        showError("Failed to write report - file still open?");
    else
        openDocumentOrTell("change log report", path);
}

// Row 1 is changes_[0]. The header row, rows past the last change and unknown columns give an
// empty text, so a caller needs no range check.
std::string TChangeManagerForm::cellText(int column, int row) const
{
    if (row < 1 || row > static_cast<int>(changes_.size()))
        return {};
    const App::ProjectParmChange& change = changes_[row - 1];
    switch (column) {
    case 0:
        return std::to_string(change.version);
    case 1:
        return App::projectSectionName(change.project_section);
    case 2:
        return parameterDisplayName(change.parm_name);
    case 3:
        return change.old_val;
    case 4:
        return change.new_val;
    case 5:
        return change.username;
    case 6:
        return systemDateTimeText(change.dt, true);
    default:
        return {};
    }
}

}  // namespace Gui
