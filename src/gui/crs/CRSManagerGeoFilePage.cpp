// The "Import Geo File" page of the CRS manager: previews a geodetic
// parameter file through the CRS manager, lets the user edit the proposed
// names and imports the file into the user or working database.

#include "gui/crs/CRSManagerForm.h"

#include "gui/common/FileDialogs.h"
#include "gui/common/MessageDialogs.h"
#include "gui/common/ModalRunner.h"
#include "gui/crs/DBChoiceGroup.h"
#include "gui/crs/EPSGImages.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include "crsservices/CRSManager.h"
#include "foundation/UserFolders.h"

namespace Gui {

// Builds the widgets and wires them up, but chooses no database and loads no picture:
// setUpImportPage() and updateImportImage() do that. Both use the members assigned here without a
// null test, so this method has to run before them.
void TCRSManagerForm::buildImportPage(QWidget* page)
{
    // The numbers are the kinds that checkedKind() returns later. Kind 2 stands for the working
    // database, and the import handler accepts only 1 and 2, so a further kind would need a change
    // there too.
    ImportGeoDB = new TDBChoiceGroup(QStringLiteral("Import To:"), {1, 2}, page);
    ImportGeoDB->setObjectName("ImportGeoDB");
    ImportGeoDBImage = new QLabel(page);
    ImportGeoDBImage->setObjectName("ImportGeoDBImage");
    ImportGeoDBImage->setFixedSize(96, 96);
    auto* top = new QHBoxLayout;
    top->addWidget(ImportGeoDB);
    top->addSpacing(20);
    top->addWidget(ImportGeoDBImage);
    top->addStretch(1);

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(new QLabel(QStringLiteral("Geo File:"), page));
    ImportGeoPath = new QLineEdit(page);
    ImportGeoPath->setObjectName("ImportGeoPath");
    pathRow->addWidget(ImportGeoPath, 1);
    ImportGeoOpenFileButton = new QPushButton(QStringLiteral("..."), page);
    ImportGeoOpenFileButton->setObjectName("ImportGeoOpenFileButton");
    ImportGeoOpenFileButton->setFixedWidth(32);
    pathRow->addWidget(ImportGeoOpenFileButton);

    ImportGeoItems = new QGroupBox(QStringLiteral("Items To Import"), page);
    ImportGeoItems->setObjectName("ImportGeoItems");
    auto* grid = new QGridLayout(ImportGeoItems);
    grid->setColumnStretch(1, 1);
    // Adds one labelled row and returns its line edit, so that the caller can keep it in a member.
    // The group box is the parent of both widgets and deletes them.
    auto edit = [&](int row, const char* label, const char* name) {
        grid->addWidget(new QLabel(QString::fromLatin1(label), ImportGeoItems), row, 0);
        auto* result = new QLineEdit(ImportGeoItems);
        result->setObjectName(name);
        grid->addWidget(result, row, 1);
        return result;
    };
    ImportGeoGeographicCRS = edit(0, "Geographic CRS Name:", "ImportGeoGeographicCRS");
    ImportGeoProjectedCRS = edit(1, "Projected CRS Name:", "ImportGeoProjectedCRS");
    ImportGeoTransformation = edit(2, "Transformation Name:", "ImportGeoTransformation");
    ImportGeoEllipsoid = edit(3, "Ellipsoid Name:", "ImportGeoEllipsoid");
    ImportGeoImportButton = new QPushButton(QStringLiteral("Import"), ImportGeoItems);
    ImportGeoImportButton->setObjectName("ImportGeoImportButton");
    ImportGeoImportButton->setFixedWidth(90);
    grid->addWidget(ImportGeoImportButton, 4, 1, Qt::AlignRight);
    // Row 5 holds nothing and takes the spare height, which keeps the name fields and the button
    // together at the top of the group.
    grid->setRowStretch(5, 1);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addLayout(pathRow);
    layout->addWidget(ImportGeoItems, 1);

    connect(ImportGeoDB, &TDBChoiceGroup::kindClicked, this, [this] { ImportGeoDBClick(); });
    connect(ImportGeoOpenFileButton, &QPushButton::clicked, this, [this] { ImportGeoOpenFileButtonClick(); });
    connect(ImportGeoImportButton, &QPushButton::clicked, this, [this] { ImportGeoImportButtonClick(); });
}

// Preselects the working database when there is one. Otherwise kind 1 is checked and kind 2
// disabled, so the user cannot pick a database that is not open. The picture is not touched here.
void TCRSManagerForm::setUpImportPage()
{
    if (workingDB_ != nullptr) {
        ImportGeoDB->setCheckedKind(2);
    } else {
        ImportGeoDB->setCheckedKind(1);
        ImportGeoDB->setKindEnabled(2, false);
    }
}

void TCRSManagerForm::updateImportImage()
{
    // The shared image form may not exist, in which case the label keeps the picture it had.
    if (const TEPSG_ImagesForm* images = TEPSG_ImagesForm::instance())
        ImportGeoDBImage->setPixmap(images->DBImageList_96.pixmap(ImportGeoDB->checkedKind()));
}

void TCRSManagerForm::ImportGeoDBClick()
{
    updateImportImage();
}

std::string TCRSManagerForm::importDefaultFolder() const
{
    return App::userFolder(App::UserFolder::Projects);
}

// Fills the path and the four name fields from a chosen file; nothing is imported yet. The
// unique_ptr deletes the dialog on each return path, so dialogs do not pile up as children of the
// form until it is destroyed.
void TCRSManagerForm::ImportGeoOpenFileButtonClick()
{
    std::unique_ptr<QFileDialog> dialog(newFileDialog(this));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilters({QStringLiteral("Geodetic parameter files (*.geo *.GEO)"), QStringLiteral("All files (*)")});
    dialog->selectNameFilter(QStringLiteral("Geodetic parameter files (*.geo *.GEO)"));
    prepareOpenDialog(*dialog, ImportGeoPath->text().toStdString(), importDefaultFolder());
    if (execModal(*dialog) != QDialog::Accepted)
        return;
    const std::string path = selectedFile(*dialog);
    // An empty selection is treated like a cancelled dialog: the path and the names on the page
    // stay as they were.
    if (path.empty())
        return;
    ImportGeoPath->setText(QString::fromStdString(path));
    // The strings start out empty for each file, so names from an earlier preview cannot carry
    // over into this one.
    std::string geographic, projected, transformation, ellipsoid;
    // A failed preview warns but does not return. The fields below are still overwritten with
    // whatever the preview left in the strings, and the new path stays in its field.
    if (!crsManager_->previewGeoFile(path, geographic, projected, transformation, ellipsoid))
        showWarning("Unable to read file:\n\n" + path);
    ImportGeoGeographicCRS->setText(QString::fromStdString(geographic));
    ImportGeoProjectedCRS->setText(QString::fromStdString(projected));
    ImportGeoTransformation->setText(QString::fromStdString(transformation));
    ImportGeoEllipsoid->setText(QString::fromStdString(ellipsoid));
}

// Reads everything from the fields at the time of the click. A path typed by hand or a name
// changed after the preview is therefore what goes to the CRS manager.
void TCRSManagerForm::ImportGeoImportButtonClick()
{
    const int kind = ImportGeoDB->checkedKind();
    // database() is asked for kinds 1 and 2 only. Any other state of the group, like a database
    // that is not there, ends as a null target and gives the warning below.
    Domain::EPSG::EPSG_DB* target = kind == 1 || kind == 2 ? database(kind) : nullptr;
    if (target == nullptr) {
        showWarning("No database found, please check the database settings");
        return;
    }
    const std::string path = ImportGeoPath->text().toStdString();
    if (crsManager_->importGeoFile(target, path, ImportGeoGeographicCRS->text().toStdString(),
                                   ImportGeoProjectedCRS->text().toStdString(),
                                   ImportGeoTransformation->text().toStdString(),
                                   ImportGeoEllipsoid->text().toStdString()))
        showInformation("Geo file successfully imported\n\n" + path);
    else
        showError("Unable to import geo file\n\n" + path);
}

}  // namespace Gui
