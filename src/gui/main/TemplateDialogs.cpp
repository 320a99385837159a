/*
 * Builds two windows over one template store: an editor that ticks sections and saves a named
 * template, and a list window that creates, edits, updates, deletes and applies templates. The
 * list window owns the store and lends a plain pointer to the modal editors it opens on the stack,
 * so the store outlives them. In the grids row 0 is the header, so item i of a vector stands in
 * row i + 1. After creating, editing, updating or deleting, the cached template vector is read
 * again, since the selected row is turned into an index into it.
 */
#include "gui/main/TemplateDialogs.h"

#include "gui/common/AdvStringGridMediator.h"
#include "gui/common/FormPlacement.h"
#include "gui/common/MessageDialogs.h"
#include "gui/main/DialogParts.h"
#include "gui/common/ModalRunner.h"
#include "gui/common/WinParmsMediator.h"
#include "shellservices/TemplateManager.h"
#include "project/ProjectSection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace Gui {

namespace {

QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

// The parent owns the table, so the plain pointer stays valid as long as the window; the mediators
// wrap it without being its parent.
QTableWidget* grid(QWidget* parent, const char* name)
{
    auto* g = new QTableWidget(parent);
    g->setObjectName(QString::fromLatin1(name));
    return g;
}

}  // namespace

// The editor ------------------------------------------------------------------

TTemplateEditForm::TTemplateEditForm(QWidget* owner, Domain::TemplateManager* manager)
    : QDialog(owner), manager_(manager), editMode_(false)
{
    // In create mode template_ stays default-constructed and editMode_ false, so saveOnOk treats
    // any existing template of that name as a clash.
    build();
}

// Keeps its own copy of the template as it was opened: saveOnOk compares the name with it and
// hands it to the manager as the record to replace.
TTemplateEditForm::TTemplateEditForm(QWidget* owner, const App::ProjectTemplate& projectTemplate,
                                     Domain::TemplateManager* manager)
    : QDialog(owner), manager_(manager), template_(projectTemplate), editMode_(true)
{
    // The widgets and the section rows exist only after build(), so it must come before the name
    // and ticks are filled in.
    build();
    TemplateName->setText(q(template_.name));
    const auto sections = App::allProjectSections();
    // A section missing from the template's map counts as not ticked, the same as one stored with
    // false. Index 2 of the section list, for example, sets the box in row 3.
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const auto it = template_.sections.find(sections[i]);
        setSectionTicked(static_cast<int>(i) + 1, it != template_.sections.end() && it->second);
    }
}

// Defined here because the header only forward-declares the mediator, and unique_ptr needs the
// complete type to delete it.
TTemplateEditForm::~TTemplateEditForm() = default;

// Shared by both constructors. Rows follow the order of allProjectSections(), and the edit
// constructor and saveOnOk walk the same list, so a change of order or filtering here must be made
// in those places too.
void TTemplateEditForm::build()
{
    setObjectName(QStringLiteral("TemplateEditForm"));
    setWindowTitle(QStringLiteral("Edit Template"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Template name:"), this));
    TemplateName = new QLineEdit(this);
    TemplateName->setObjectName(QStringLiteral("TemplateName"));
    layout->addWidget(TemplateName);

    TemplateSections = grid(this, "TemplateSections");
    sections_ = std::make_unique<AdvStringGridMediator>(TemplateSections, 2);
    sections_->setFixed(0, 1);
    sections_->addColumn("Sections", 160);
    sections_->addColumn("Apply", 100);
    sections_->setStretchColumn(0);
    sections_->hideFocusRect();
    // Only the tick boxes take input: column 1 from row 1 down. The section names and the header
    // row stay fixed.
    sections_->setCanEditCell([](int column, int row) { return column == 1 && row >= 1; });
    const auto all = App::allProjectSections();
    // One row more than there are sections, for the header: 20 sections would give 21 rows,
    // numbered 0 to 20.
    sections_->setRowCount(static_cast<int>(all.size()) + 1);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        sections_->setCell(0, row, App::projectSectionName(all[i]));
        sections_->addCheckBox(1, row, false);
    }
    layout->addWidget(TemplateSections, 1);

    auto* buttons = new QHBoxLayout();
    AllButton = namedButton(this, "AllButton", "All");
    NoneButton = namedButton(this, "NoneButton", "None");
    OkButton = namedButton(this, "OkButton", "OK");
    CancelButton = namedButton(this, "CancelButton", "Cancel");
    OkButton->setDefault(true);
    buttons->addWidget(AllButton);
    buttons->addWidget(NoneButton);
    buttons->addStretch();
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);
    connect(AllButton, &QPushButton::clicked, this, [this] { tickAll(true); });
    connect(NoneButton, &QPushButton::clicked, this, [this] { tickAll(false); });
    // Goes to the overridden accept(), so OK closes the dialog only after a successful save, while
    // Cancel reaches the plain reject() and stores nothing.
    connect(OkButton, &QPushButton::clicked, this, &TTemplateEditForm::accept);
    connect(CancelButton, &QPushButton::clicked, this, &TTemplateEditForm::reject);
    resize(340, 620);
}

// Starts at row 1 because the header row has no tick box.
void TTemplateEditForm::tickAll(bool ticked)
{
    for (int row = 1; row < sections_->rowCount(); ++row)
        sections_->setCheckBoxState(1, row, ticked);
}

// The row is the grid row, 1 for the first section, not an index into the section list.
void TTemplateEditForm::setSectionTicked(int row, bool ticked)
{
    sections_->setCheckBoxState(1, row, ticked);
}

bool TTemplateEditForm::sectionTicked(int row) const
{
    return sections_->checkBoxState(1, row);
}

// Nothing is stored until every check has passed. The overwrite question comes first, then the
// empty name, then the empty selection, and each false return leaves the dialog open with its
// input untouched.
bool TTemplateEditForm::saveOnOk()
{
    const std::string name = TemplateName->text().toStdString();
    // Keeping its own name is no clash when editing: "A" saved again as "A" raises no question,
    // while "A" changed to an existing "B" does. In create mode every existing name asks.
    if (!(editMode_ && name == template_.name) && manager_->templateExists(name)) {
        if (showWarning("A template with the name \"" + name + "\" already exists, do you wish to overwrite it?",
                        MessageButtons::YesNo) != MessageAnswer::Yes)
            return false;
    }
    // Every section gets an explicit true or false entry, so the saved map covers the whole list,
    // not just the ticked sections.
    App::ProjectTemplate edited;
    edited.name = name;
    const auto all = App::allProjectSections();
    for (std::size_t i = 0; i < all.size(); ++i)
        edited.sections[all[i]] = sectionTicked(static_cast<int>(i) + 1);
    if (name.empty()) {
        showInformation("Please give the section a name.");
        return false;
    }
    if (edited.completeSections() == 0) {
        showInformation("Please select at least one section.");
        return false;
    }
    // Editing takes the rename path even when only the ticks changed, passing the template as
    // opened next to the edited one.
    const bool saved = editMode_ ? manager_->renameTemplate(template_, edited) : manager_->addTemplate(edited);
    if (!saved) {
        showError(manager_->errorsText());
        return false;
    }
    return true;
}

// Also reached by Enter through the default button, so the keyboard cannot get round the checks.
void TTemplateEditForm::accept()
{
    if (saveOnOk())
        QDialog::accept();
}

// The manager window -------------------------------------------------------------

TTemplateManagerForm::TTemplateManagerForm(QWidget* owner, std::unique_ptr<Domain::TemplateManager> manager)
    : QWidget(owner, Qt::Window), manager_(std::move(manager))
{
    setObjectName(QStringLiteral("TemplateManagerForm"));
    setWindowTitle(QStringLiteral("Project Templates"));
    // Closing the window deletes it, so it must be created with new, and a pointer kept elsewhere
    // is invalid once it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout();
    NewTemplateButton = namedButton(this, "NewTemplateButton", "New", "Create a new template");
    EditTemplateButton = namedButton(this, "EditTemplateButton", "Edit", "Edit the selected template");
    UpdateTemplateButton =
        namedButton(this, "UpdateTemplateButton", "Update", "Update the selected template from the current project");
    DeleteTemplateButton = namedButton(this, "DeleteTemplateButton", "Delete", "Delete the selected template");
    ApplyTemplateButton = namedButton(this, "ApplyTemplateButton", "Apply to Project",
                                 "Apply the selected template to the current project");
    for (QPushButton* b :
         {NewTemplateButton, EditTemplateButton, UpdateTemplateButton, DeleteTemplateButton, ApplyTemplateButton})
        buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);

    auto* grids = new QHBoxLayout();
    TemplatesList = grid(this, "TemplatesList");
    list_ = std::make_unique<AdvStringGridMediator>(TemplatesList, 1);
    list_->setFixed(0, 1);
    list_->addColumn("Name", 200);
    list_->setStretchColumn(0);
    list_->setReadOnly();
    list_->hideFocusRect();
    TemplateDetails = grid(this, "TemplateDetails");
    details_ = std::make_unique<AdvStringGridMediator>(TemplateDetails, 1);
    details_->setFixed(0, 1);
    details_->addColumn("Sections Applied", 200);
    details_->setStretchColumn(0);
    details_->setReadOnly();
    details_->hideFocusRect();
    // The right-hand grid is for reading only; no code takes a selection from it.
    details_->setShowSelection(false);
    grids->addWidget(TemplatesList, 1);
    grids->addWidget(TemplateDetails, 1);
    layout->addLayout(grids, 1);

    auto* bottom = new QHBoxLayout();
    bottom->addStretch();
    CloseButton = namedButton(this, "CloseButton", "Close");
    bottom->addWidget(CloseButton);
    layout->addLayout(bottom);

    connect(NewTemplateButton, &QPushButton::clicked, this, &TTemplateManagerForm::NewTemplateButtonClick);
    connect(EditTemplateButton, &QPushButton::clicked, this, &TTemplateManagerForm::EditTemplateButtonClick);
    // The signal's row and column are dropped; the slot works on the selected row, as the Edit
    // button does.
    connect(TemplatesList, &QTableWidget::cellDoubleClicked, this, &TTemplateManagerForm::EditTemplateButtonClick);
    connect(UpdateTemplateButton, &QPushButton::clicked, this, &TTemplateManagerForm::UpdateTemplateButtonClick);
    connect(DeleteTemplateButton, &QPushButton::clicked, this, &TTemplateManagerForm::DeleteTemplateButtonClick);
    connect(ApplyTemplateButton, &QPushButton::clicked, this, &TTemplateManagerForm::ApplyTemplateButtonClick);
    // Connected after both mediators exist, since showDetails() uses list_ and details_ and can
    // run as soon as a row is selected.
    connect(TemplatesList, &QTableWidget::itemSelectionChanged, this, &TTemplateManagerForm::showDetails);
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);

    resize(560, 420);
    placement_ = std::make_unique<WinParmsMediator>(this, "TemplateManager", "");
    refresh();
    // The first template; no empty row stands selected when there is none.
    if (!templates_.empty())
        selectRow(1);
}

// The members go before the QWidget base, so the mediators are destroyed while the tables they
// were given still exist.
TTemplateManagerForm::~TTemplateManagerForm() = default;

void TTemplateManagerForm::reportErrors()
{
    if (manager_->hasErrors())
        showError(manager_->errorsText());
}

// Reloads the vector and the list together, so that a row and its index keep naming the same
// template. Details and errors follow once both agree.
void TTemplateManagerForm::refresh()
{
    templates_ = manager_->templates();
    // Read before the row count changes, since removing rows can change the table's selection.
    const int selected = list_->selectedRow();
    if (templates_.empty()) {
        // An empty list still has the header and one blank row. That row gives index 0, which is
        // not below a size of 0, so selectedTemplate() returns -1 for it.
        list_->setRowCount(2);
        list_->clearRow(1);
        list_->clearRowSelection();
    } else {
        list_->setRowCount(static_cast<int>(templates_.size()) + 1);
        for (std::size_t i = 0; i < templates_.size(); ++i)
            list_->setCell(0, static_cast<int>(i) + 1, templates_[i].name);
    }
    // The selection is kept by position, not by name. With row 3 selected and three templates, the
    // row count is 4 and row 3 stays; if one is gone the count is 3 and the row is no longer
    // selected here.
    if (selected > 0 && selected < list_->rowCount())
        list_->selectRow(selected);
    // Called directly because a template's sections may have changed while the selected row stayed
    // the same, in which case no selection signal comes.
    showDetails();
    reportErrors();
}

void TTemplateManagerForm::selectRow(int row)
{
    list_->selectRow(row);
    showDetails();
}

int TTemplateManagerForm::selectedTemplate() const
{
    // The header row gives -1 and a missing selection or blank row fails the range test, so
    // callers need to test only for a negative result.
    const int index = list_->selectedRow() - 1;
    return index >= 0 && index < static_cast<int>(templates_.size()) ? index : -1;
}

// Lists the ticked sections of the selected template, in the order of allProjectSections() rather
// than that of the template's map.
void TTemplateManagerForm::showDetails()
{
    const int index = selectedTemplate();
    std::vector<std::string> names;
    if (index >= 0) {
        for (const App::ProjectSection section : App::allProjectSections()) {
            const auto it = templates_[index].sections.find(section);
            if (it != templates_[index].sections.end() && it->second)
                names.push_back(App::projectSectionName(section));
        }
    }
    // Four ticked sections make 5 rows with the header. A template with none leaves the header
    // alone, while no selection shows one blank row.
    details_->setRowCount(index >= 0 ? static_cast<int>(names.size()) + 1 : 2);
    if (index < 0)
        details_->clearRow(1);
    for (std::size_t i = 0; i < names.size(); ++i)
        details_->setCell(0, static_cast<int>(i) + 1, names[i]);
}

// Below the manager's title bar (the window fit then keeps it on the
// screen): centred on a manager near the screen's top, the taller editor
// had its title bar pushed to the screen's top edge.
void TTemplateManagerForm::placeEditor(QDialog& editor)
{
    placeRelativeTo(&editor, this, 30, 30);
}

void TTemplateManagerForm::NewTemplateButtonClick()
{
    // The editor gets the manager without ownership; execModal returns before the editor goes out
    // of scope, so the pointer is valid throughout.
    TTemplateEditForm editor(this, manager_.get());
    editor.setWindowTitle(QStringLiteral("New Template"));
    placeEditor(editor);
    execModal(editor);
    refresh();
}

void TTemplateManagerForm::EditTemplateButtonClick()
{
    const int index = selectedTemplate();
    if (index < 0)
        return;
    // The editor copies the template, so it does not depend on templates_, which the refresh below
    // replaces.
    TTemplateEditForm editor(this, templates_[index], manager_.get());
    placeEditor(editor);
    execModal(editor);
    refresh();
}

void TTemplateManagerForm::UpdateTemplateButtonClick()
{
    const int index = selectedTemplate();
    if (index < 0)
        return;
    // A copy, so that the question and the manager call name the same template whatever happens to
    // templates_ in between.
    const App::ProjectTemplate chosen = templates_[index];
    if (showWarning("The template \"" + chosen.name +
                        "\" will be updated with the current project settings, are you sure?",
                    MessageButtons::YesNo) == MessageAnswer::Yes) {
        // Reported before the refresh, because that calls the manager again and the errors belong
        // to its last operation.
        if (!manager_->updateTemplate(chosen))
            reportErrors();
    }
    refresh();
}

void TTemplateManagerForm::DeleteTemplateButtonClick()
{
    const int index = selectedTemplate();
    if (index < 0)
        return;
    const App::ProjectTemplate chosen = templates_[index];
    if (showWarning("The template \"" + chosen.name + "\" will be deleted, are you sure?",
                    MessageButtons::YesNo) == MessageAnswer::Yes) {
        if (!manager_->deleteTemplate(chosen))
            reportErrors();
    }
    refresh();
    // After a deletion the first row is selected instead of whichever template moved into the old
    // position.
    selectRow(1);
}

void TTemplateManagerForm::ApplyTemplateButtonClick()
{
    const int index = selectedTemplate();
    if (index < 0)
        return;
    // Unlike Update and Delete, this neither asks first nor reads the list again.
    if (!manager_->applyTemplate(templates_[index]))
        reportErrors();
}

}  // namespace Gui
