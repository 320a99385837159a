#pragma once

// The window in which the user browses the CRSs of one EPSG database: a
// row of controls to pick a CRS (a list with integrity marks, a search
// button, a code box) and the CRS inspector frame with the CRS's tree and
// the detail form of the node picked. Non-modal; several may be open at
// once; it releases itself when closed, after offering to save the edits
// of the form on show. UI thread only.

#include "gui/crs/DBForm.h"

#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Gui {

class CRSIntegrity_ColumnComboMediator;
class TCRSInspectorFrame;

class TCRSInspectorForm : public DBForm {
    Q_OBJECT

public:
    // Code 0 shows the first CRS of the list.
    TCRSInspectorForm(QWidget* owner, Domain::EPSG::EPSG_DB* database, const std::string& title, int crsCode);
    ~TCRSInspectorForm() override;

    TCRSInspectorFrame* inspectorFrame() const { return inspectorFrame_; }
    CRSIntegrity_ColumnComboMediator& crsList() const { return *crsListMediator_; }

    void refreshCRSList();
    void inspectCRS(int code);

    // The event handlers.
    void CRSListChange();
    void SearchCRSButtonClick();
    void QuickCodeGoButtonClick();
    void ShowDeprecatedClick();

    QLabel* DBImage = nullptr;
    QComboBox* CRSList = nullptr;
    QPushButton* SearchCRSButton = nullptr;
    QLineEdit* QuickCode = nullptr;
    QPushButton* QuickCodeGoButton = nullptr;
    QCheckBox* ShowDeprecated = nullptr;
    QWidget* CRSPanel = nullptr;

protected:
    void loadEntity(int code) override;
    void fillControls() override;
    void onEntitiesChanged(Domain::EPSG::EntityType type) override;
    void onDatabaseChanged() override;
    void closeEvent(QCloseEvent* event) override;

private:
    int initialCRSCode_;
    TCRSInspectorFrame* inspectorFrame_ = nullptr;
    std::unique_ptr<CRSIntegrity_ColumnComboMediator> crsListMediator_;
};

}  // namespace Gui
