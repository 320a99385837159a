#pragma once

// The "Change Log" window: the logged parameter changes of one version or
// of a range of versions of the open project, from its project database.
// The report button stays hidden until a PDF report writer exists.

#include "project/ProjectChange.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace Domain {
class ChangeManager;
}

namespace Gui {

class AdvStringGridMediator;
class SingleColumnComboMediator;
class WinParmsMediator;

class TChangeManagerForm : public QWidget {
    Q_OBJECT

public:
    TChangeManagerForm(QWidget* owner, const std::vector<int>& versions, const std::string& reportsFolder,
                       const std::string& databasePath, const std::string& projectName);
    ~TChangeManagerForm() override;

    void loadChanges();
    void enableSecondVersion();
    // The text of a grid cell; the header row keeps its titles.
    std::string cellText(int column, int row) const;
    static std::string parameterDisplayName(const std::string& name);
    // The PDF report of the changes shown, in the reports folder, opened
    // when written; an error box when it cannot be written or opened.
    void createReport();
    std::string reportFileName() const;
    // False when the document could not be completed.
    bool writeReport(const std::string& path);
    const std::vector<App::ProjectParmChange>& changes() const { return changes_; }

    QLabel* Header = nullptr;
    QLabel* VersionLabel = nullptr;
    QComboBox* Version = nullptr;
    QCheckBox* ShowVersion2 = nullptr;
    QComboBox* Version2 = nullptr;
    QPushButton* ReportsButton = nullptr;
    QTableWidget* ChangesGrid = nullptr;
    QPushButton* CloseButton = nullptr;

private:
    void fillVersionCombo(SingleColumnComboMediator& combo, const std::vector<int>& versions);

    std::string projectName_;
    std::string reportsFolder_;
    std::unique_ptr<Domain::ChangeManager> changeManager_;
    std::vector<App::ProjectParmChange> changes_;
    std::unique_ptr<SingleColumnComboMediator> version_;
    std::unique_ptr<SingleColumnComboMediator> version2_;
    std::unique_ptr<AdvStringGridMediator> grid_;
    std::unique_ptr<WinParmsMediator> placement_;
};

}  // namespace Gui
