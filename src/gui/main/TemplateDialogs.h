#pragma once

// The project-template windows: the non-modal "Project Templates" manager
// (which owns its template manager) and the modal template editor.

#include "project/ProjectTemplate.h"

#include <QDialog>
#include <QWidget>

#include <memory>
#include <vector>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace Domain {
class TemplateManager;
}

namespace Gui {

class AdvStringGridMediator;
class WinParmsMediator;

class TTemplateEditForm : public QDialog {
    Q_OBJECT

public:
    // Create mode.
    TTemplateEditForm(QWidget* owner, Domain::TemplateManager* manager);
    // Edit mode: the template's name and sections.
    TTemplateEditForm(QWidget* owner, const App::ProjectTemplate& projectTemplate, Domain::TemplateManager* manager);
    ~TTemplateEditForm() override;

    // The OK checks in their order; true when the template was saved.
    bool saveOnOk();
    void setSectionTicked(int row, bool ticked);
    bool sectionTicked(int row) const;

    QLineEdit* TemplateName = nullptr;
    QTableWidget* TemplateSections = nullptr;
    QPushButton* AllButton = nullptr;
    QPushButton* NoneButton = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

public slots:
    void accept() override;

private:
    void build();
    void tickAll(bool ticked);

    Domain::TemplateManager* manager_;
    App::ProjectTemplate template_;
    bool editMode_;
    std::unique_ptr<AdvStringGridMediator> sections_;
};

class TTemplateManagerForm : public QWidget {
    Q_OBJECT

public:
    TTemplateManagerForm(QWidget* owner, std::unique_ptr<Domain::TemplateManager> manager);
    ~TTemplateManagerForm() override;

    // Reads the templates again and shows them.
    void refresh();
    // The sections of the selected template.
    void showDetails();
    // The index of the selected template, -1 when none is valid.
    int selectedTemplate() const;
    void selectRow(int row);
    const std::vector<App::ProjectTemplate>& templates() const { return templates_; }

    QPushButton* NewTemplateButton = nullptr;
    QPushButton* EditTemplateButton = nullptr;
    QPushButton* UpdateTemplateButton = nullptr;
    QPushButton* DeleteTemplateButton = nullptr;
    QPushButton* ApplyTemplateButton = nullptr;
    QTableWidget* TemplatesList = nullptr;
    QTableWidget* TemplateDetails = nullptr;
    QPushButton* CloseButton = nullptr;

public slots:
    void NewTemplateButtonClick();
    void EditTemplateButtonClick();
    void UpdateTemplateButtonClick();
    void DeleteTemplateButtonClick();
    void ApplyTemplateButtonClick();

private:
    // The template editor below the manager's title bar.
    void placeEditor(QDialog& editor);
    // Shows the manager's errors of the last operation, if any.
    void reportErrors();

    std::unique_ptr<Domain::TemplateManager> manager_;
    std::vector<App::ProjectTemplate> templates_;
    std::unique_ptr<AdvStringGridMediator> list_;
    std::unique_ptr<AdvStringGridMediator> details_;
    std::unique_ptr<WinParmsMediator> placement_;
};

}  // namespace Gui
