#pragma once

// "Import P6 File": the project's bin grid beside the one read from a P6/98
// or P6/11 file, with the groups to take over and, optionally, the file's
// perimeters to import. The caller applies the chosen values itself.

#include "gui/main/ImportP6Options.h"

#include <QDialog>

#include <memory>
#include <string>

class QCheckBox;
class QLabel;
class QTableWidget;

namespace Gui {

class AdvStringGridMediator;

class TImportP6Form : public QDialog {
    Q_OBJECT
public:
    TImportP6Form(QWidget* owner, ImportP6Options& options);
    ~TImportP6Form() override;

    // Reads the file through the installed P6 importer, fills the options
    // (the file's grid converted into the project's unit) and shows the
    // dialog; true when it closed with OK. A file that cannot be imported,
    // or whose grid is on another CRS than the project's, gives a warning
    // saying why and false, without a dialog.
    static bool importFile(ImportP6Options& options, const std::string& fileName);

    QCheckBox* binGridCheckBox() const { return binGridCheck_; }
    QCheckBox* extentsCheckBox() const { return extentsCheck_; }
    QTableWidget* binGridGrid() const { return binGridGrid_; }
    QTableWidget* extentsGrid() const { return extentsGrid_; }
    QTableWidget* perimeterGrid() const { return perimeterGrid_; }
    QLabel* perimetersLabel() const { return perimetersLabel_; }
    QLabel* frameLabel() const { return frameLabel_; }

    void done(int result) override;

private:
    void fillBinGrid();
    void fillExtents();
    void fillPerimeters();
    void updateGrids();

    ImportP6Options* options_;
    QCheckBox* binGridCheck_ = nullptr;
    QCheckBox* extentsCheck_ = nullptr;
    QLabel* perimetersLabel_ = nullptr;
    QLabel* frameLabel_ = nullptr;
    QTableWidget* binGridGrid_ = nullptr;
    QTableWidget* extentsGrid_ = nullptr;
    QTableWidget* perimeterGrid_ = nullptr;
    std::unique_ptr<AdvStringGridMediator> binGridMediator_;
    std::unique_ptr<AdvStringGridMediator> extentsMediator_;
    std::unique_ptr<AdvStringGridMediator> perimeterMediator_;
};

}  // namespace Gui
