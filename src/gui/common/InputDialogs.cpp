/*
 * Builds two modal dialogs from plain widgets. TDialog creates every row it could need, then its
 * kind decides which ones show and how large the window is; the input functions in Gui fill a
 * DialogParms, pick a kind and go through showDialog, which reads the result after the modal run.
 * While it is open, changes of the first edit drive both the follow rule for the second edit and
 * the check that enables OK. TListDialog is separate: its caller fills the public list box, and
 * one index carries the choice.
 */
#include "gui/common/InputDialogs.h"

#include "gui/common/FileDialogs.h"
#include "gui/common/ModalRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

QString toQ(const std::string& text)
{
    return QString::fromStdString(text);
}

// Without trailing characters of code 32 or below.
std::string trimRight(const QString& text)
{
    // Only the end is cut: " a b \t" becomes " a b", and a text of blanks becomes empty.
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).unicode() <= 32)
        --end;
    return text.left(end).toStdString();
}

// Builds one row and hands its label, and its button if wanted, back through the parameters; a
// null button means a row without one. The field comes in without a parent and is owned by the
// panel afterwards. The button starts hidden until showRowsOfKind shows it.
QWidget* newRow(QWidget* parent, const QString& name, QLabel*& label, QWidget* field, QPushButton** button)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setFixedHeight(TDialog::rowHeight);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(3);
    label = new QLabel(QStringLiteral("Prompt:"), panel);
    layout->addWidget(label);
    auto* line = new QHBoxLayout;
    line->setSpacing(4);
    field->setParent(panel);
    field->setMinimumWidth(300);
    line->addWidget(field, 1);
    if (button) {
        *button = new QPushButton(QStringLiteral("..."), panel);
        (*button)->setFixedSize(20, 21);
        (*button)->setVisible(false);
        line->addWidget(*button);
    }
    layout->addLayout(line);
    layout->addStretch();
    return panel;
}

}  // namespace

// The order of the steps matters. The signals are connected before the texts are set, so setting
// them already runs the follow rule and the check. The button options come after the texts because
// "Yes" and "No" replace the captions, and the placing comes last because it centres the final
// size.
TDialog::TDialog(QWidget* owner, int kind, const DialogParms& parms)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , kind_(kind)
    , parms_(parms)
{
    setObjectName(QStringLiteral("Dialog"));
    createRows();
    createBottomPanel();
    layOutPanels();
    connectControls();
    resize(388, 305);

    setTexts();
    fillChoiceRow();
    showRowsOfKind();
    applyButtonOptions();
    fitWidthAndPlace(owner);
    // Setting an empty value1 changes nothing in a new edit and so emits no textChanged; this call
    // makes sure the rule also judges an empty start text.
    checkValue1();
}

void TDialog::createRows()
{
    Edit1 = new QLineEdit;
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // newRow assigns Label1 and OpenFileButton1, so they can be named only after it returns.
    Edit1Panel = newRow(this, QStringLiteral("Edit1Panel"), Label1, Edit1, &OpenFileButton1);
    Label1->setObjectName(QStringLiteral("Label1"));
    OpenFileButton1->setObjectName(QStringLiteral("OpenFileButton1"));
    Edit2 = new QLineEdit;
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2Panel = newRow(this, QStringLiteral("Edit2Panel"), Label2, Edit2, &OpenFileButton2);
    Label2->setObjectName(QStringLiteral("Label2"));
    OpenFileButton2->setObjectName(QStringLiteral("OpenFileButton2"));
    ComboBox = new QComboBox;
    ComboBox->setObjectName(QStringLiteral("ComboBox"));
    ComboPanel = newRow(this, QStringLiteral("ComboPanel"), ComboLabel, ComboBox, nullptr);
    ComboLabel->setObjectName(QStringLiteral("ComboLabel"));
}

void TDialog::createBottomPanel()
{
    // The controls in this panel stand at fixed coordinates without a layout. Moving one also
    // affects the arithmetic in applyButtonOptions and checkValue1.
    BottomPanel = new QWidget(this);
    BottomPanel->setObjectName(QStringLiteral("BottomPanel"));
    BottomPanel->setFixedHeight(bottomHeight);
    OkButton = new QPushButton(QStringLiteral("OK"), BottomPanel);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    OkButton->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    OkButton->setGeometry(29, 12, 80, 27);
    OkButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), BottomPanel);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    CancelButton->setGeometry(117, 12, 80, 27);
    CheckBox = new QCheckBox(QStringLiteral("CheckBox"), BottomPanel);
    CheckBox->setObjectName(QStringLiteral("CheckBox"));
    CheckBox->setGeometry(223, 15, 155, 21);
    ProblemLabel = new QLabel(BottomPanel);
    ProblemLabel->setObjectName(QStringLiteral("ProblemLabel"));
    ProblemLabel->setStyleSheet(QStringLiteral("color: #b00000"));
    ProblemLabel->setWordWrap(true);
    ProblemLabel->setVisible(false);
}

void TDialog::layOutPanels()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Edit1Panel);
    layout->addWidget(Edit2Panel);
    layout->addWidget(ComboPanel);
    // The stretch takes the spare height, which keeps the rows at the top and the buttons at the
    // bottom.
    layout->addStretch(1);
    layout->addWidget(BottomPanel);
}

void TDialog::connectControls()
{
    // The rule is asked again at the click, so the dialog closes with OK only if the text is
    // acceptable at that moment. Without a rule it closes at once.
    connect(OkButton, &QPushButton::clicked, this, [this] {
        if (!parms_.value1Problem || parms_.value1Problem(trimRight(Edit1->text())).empty())
            accept();
    });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // textChanged also fires for setText, so a path put in by browse is followed and checked like
    // typed text.
    connect(Edit1, &QLineEdit::textChanged, this, [this] {
        Edit1Change();
        checkValue1();
    });
    connect(CheckBox, &QCheckBox::clicked, this, [this] { CheckBoxClick(); });
    connect(OpenFileButton1, &QPushButton::clicked, this, [this] { browse(Edit1); });
    connect(OpenFileButton2, &QPushButton::clicked, this, [this] { browse(Edit2); });
    Edit2->installEventFilter(this);
}

void TDialog::setTexts()
{
    // Setting Edit1 may already run the follow rule, Edit2 then shows
    // value2 itself.
    setWindowTitle(toQ(parms_.caption));
    Label1->setText(toQ(parms_.label1));
    Edit1->setText(toQ(parms_.value1));
    Label2->setText(toQ(parms_.label2));
    // With value1 "run1", value2 "/data" and the follow rule on, Edit2 holds "/data/run1" after
    // the first edit is set; this line puts it back to "/data" until the first edit changes again.
    Edit2->setText(toQ(parms_.value2));
    CheckBox->setText(toQ(parms_.checkCaption));
    CheckBox->setChecked(parms_.ticked);
    if (!parms_.okCaption.empty())
        OkButton->setText(toQ(parms_.okCaption));
    if (!parms_.cancelCaption.empty())
        CancelButton->setText(toQ(parms_.cancelCaption));
    ComboLabel->setText(toQ(parms_.comboLabel));
}

void TDialog::fillChoiceRow()
{
    ComboBox->setEditable(parms_.comboEditable);
    if (parms_.comboEditable)
        ComboBox->setToolTip(QStringLiteral("Enter text to edit"));
    for (const std::string& item : parms_.items)
        ComboBox->addItem(toQ(item));
    // With three items, index 2 is taken as it is, 5 falls back to 0 and -4 selects nothing. An
    // empty list gives -1. The explicit -1 is needed because a combo box selects its first item by
    // itself when one is added.
    if (parms_.itemIndex < ComboBox->count())
        ComboBox->setCurrentIndex(parms_.itemIndex < 0 ? -1 : parms_.itemIndex);
    else
        ComboBox->setCurrentIndex(ComboBox->count() > 0 ? 0 : -1);
}

// Visibility by kind, then the height and width that go with it.
void TDialog::showRowsOfKind()
{
    // Every optional part is set here first, so each case below names only its differences from
    // kind 0.
    Edit1Panel->setVisible(true);
    Edit2Panel->setVisible(false);
    ComboPanel->setVisible(false);
    OpenFileButton1->setVisible(false);
    OpenFileButton2->setVisible(false);
    CheckBox->setVisible(false);
    rows_ = 1;
    bool doubleWidth = false;
    switch (kind_) {
    case 1:
        OpenFileButton1->setVisible(true);
        doubleWidth = true;
        break;
    case 2:
        CheckBox->setVisible(true);
        // The row stays and only its edit goes, which leaves Label1 as the message.
        Edit1->setVisible(false);
        break;
    case 3:
        CheckBox->setVisible(true);
        break;
    case 4:
        rows_ = 2;
        Edit2Panel->setVisible(true);
        // Only the second row gets its button in this kind; the first edit is typed.
        OpenFileButton2->setVisible(true);
        doubleWidth = true;
        break;
    case 5:
        rows_ = 2;
        Edit2Panel->setVisible(true);
        break;
    case 6:
        rows_ = 2;
        Edit2Panel->setVisible(true);
        CheckBox->setVisible(true);
        break;
    case 7:
    case 8:
        // The choice row takes the place of the first text row, so the count stays 1.
        ComboPanel->setVisible(true);
        Edit1Panel->setVisible(false);
        doubleWidth = kind_ == 8;
        break;
    default:
        break;
    }
    // The height is set before the doubling, which passes it on unchanged; the starting width of
    // 388 becomes 776.
    fitHeight();
    if (doubleWidth)
        resize(width() * 2, height());
}

void TDialog::applyButtonOptions()
{
    if (parms_.hideCancel) {
        CancelButton->setVisible(false);
        // The check box moves into the gap and grows by the same amount, so its right edge stays:
        // d is 117 - 29 = 88, x goes from 223 to 135 and the width from 155 to 243, ending at 378
        // both times.
        const int d = CancelButton->x() - OkButton->x();
        CheckBox->setGeometry(CheckBox->x() - d, CheckBox->y(), CheckBox->width() + d, CheckBox->height());
    }
    if (parms_.yesNo) {
        OkButton->setText(QStringLiteral("Yes"));
        CancelButton->setText(QStringLiteral("No"));
    }
}

void TDialog::fitWidthAndPlace(const QWidget* owner)
{
    // Both labels are measured whether their rows show or not, so a long label2 widens the window
    // even in a kind with one row.
    fitWidthToLabel(Label1);
    fitWidthToLabel(Label2);
    if (owner)
        move(owner->geometry().center() - rect().center());
}

void TDialog::fitHeight()
{
    // One row gives (60 + 50) * 1.1 = 121, two rows give (120 + 50) * 1.1 = 187.
    resize(width(), static_cast<int>((rowHeight * rows_ + bottomHeight) * 1.1));
}

// Widens the window when the label needs it and never narrows it, so a doubled width stands. A
// label 500 wide needs 8 + 550 = 558 and stretches a window of 388 to that. The label's parent
// must have a layout, as the panels from newRow do.
void TDialog::fitWidthToLabel(const QLabel* label)
{
    const int left = label->parentWidget()->layout()->contentsMargins().left();
    const double needed = left + 1.1 * label->sizeHint().width();
    if (width() < needed)
        resize(static_cast<int>(needed), height());
}

void TDialog::Edit1Change()
{
    // Built from the value2 given at the start, not from what Edit2 shows; otherwise typing "a"
    // and then "b" would pile up as "/data/a/ab".
    if (parms_.value2FollowsValue1 && !edit2KeyPressed_ && Edit2)
        Edit2->setText(toQ(parms_.value2) + QLatin1Char('/') + Edit1->text());
}

// Runs at each change of the first edit and at each resize, so the rule should be quick and free
// of side effects. Without a rule OK stays enabled and the problem label hidden.
void TDialog::checkValue1()
{
    if (!parms_.value1Problem)
        return;
    const std::string problem = parms_.value1Problem(trimRight(Edit1->text()));
    OkButton->setEnabled(problem.empty());
    ProblemLabel->setText(toQ(problem));
    ProblemLabel->setVisible(!problem.empty());
    // The label starts 12 pixels after the last button shown. With Cancel ending at 196 and a
    // panel 388 wide it gets x 208 and width 172, which leaves 8 pixels at the right; 100 is the
    // least width.
    const int left = parms_.hideCancel ? OkButton->geometry().right() : CancelButton->geometry().right();
    ProblemLabel->setGeometry(left + 12, 4, std::max(BottomPanel->width() - left - 20, 100), bottomHeight - 8);
}

void TDialog::CheckBoxClick()
{
    if (!parms_.checkDisablesEdits)
        return;
    // The click has already switched the box when this runs, so isChecked gives the new state.
    Edit1->setEnabled(!CheckBox->isChecked());
    Edit2->setEnabled(!CheckBox->isChecked());
}

void TDialog::browse(QLineEdit* edit)
{
    // The pointer frees the file dialog when this method ends; as a mere child it would stay until
    // this dialog is destroyed.
    std::unique_ptr<QFileDialog> dialog(Gui::newFileDialog(this));
    if (parms_.browseFolder)
        Gui::prepareFileDialog(*dialog, "Select Directory", edit->text().toStdString());
    else {
        dialog->setFileMode(QFileDialog::ExistingFile);
        Gui::prepareOpenDialog(*dialog, edit->text().toStdString(), {});
    }
    if (Gui::execModal(*dialog) != QDialog::Accepted)
        return;
    // A cancelled run or an empty choice leaves the edit as it was.
    const std::string chosen = Gui::selectedFile(*dialog);
    if (!chosen.empty())
        edit->setText(toQ(chosen));
}

bool TDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Any key counts, even Tab or an arrow, and the flag is never cleared. The event is only
    // observed here and still reaches the edit.
    if (watched == Edit2 && event->type() == QEvent::KeyPress)
        edit2KeyPressed_ = true;
    return QDialog::eventFilter(watched, event);
}

void TDialog::showEvent(QShowEvent* event)
{
    // Focus is set at showing because isVisible is false for the children of a hidden window.
    // Kinds that hide the first edit leave the focus to Qt.
    QDialog::showEvent(event);
    if (Edit1Panel->isVisible() && Edit1->isVisible())
        Edit1->setFocus();
}

void TDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    for (QLabel* label : {Label1, Label2, ComboLabel})
        if (label)
            label->adjustSize();
    // No layout manages the problem label, so it has to be placed again for the new width.
    checkValue1();
}

// Hides QDialog::result(), hence the qualified call below for the accept code. The fields are
// filled after a cancel too, so callers have to look at accepted first. In an editable choice row
// comboText may be typed text that differs from the item at itemIndex.
DialogResult TDialog::result() const
{
    DialogResult r;
    r.accepted = QDialog::result() == QDialog::Accepted;
    r.value1 = trimRight(Edit1->text());
    r.value2 = trimRight(Edit2->text());
    r.ticked = CheckBox->isChecked();
    r.itemIndex = ComboBox->currentIndex();
    r.comboText = ComboBox->currentText().toStdString();
    return r;
}

namespace Gui {

DialogResult showDialog(QWidget* owner, int kind, const DialogParms& parms)
{
    TDialog dialog(owner, kind, parms);
    // The return value is not needed, since result() reads the outcome from the dialog while it
    // still exists.
    execModal(dialog);
    return dialog.result();
}

DialogResult inputText(QWidget* owner, const std::string& caption, const std::string& label,
                       const std::string& value)
{
    DialogParms parms;
    parms.caption = caption;
    parms.label1 = label;
    parms.value1 = value;
    return showDialog(owner, 0, parms);
}

// The message takes the place of the first row's label. With yesNo, accepted means "Yes".
DialogResult askWithCheckBox(QWidget* owner, const std::string& caption, const std::string& message,
                             const std::string& checkCaption, bool hideCancel, bool yesNo)
{
    DialogParms parms;
    parms.caption = caption;
    parms.label1 = message;
    parms.checkCaption = checkCaption;
    parms.hideCancel = hideCancel;
    parms.yesNo = yesNo;
    return showDialog(owner, 2, parms);
}

DialogResult inputFilterPhrase(QWidget* owner, const std::string& caption, const std::string& label,
                               const std::string& value, const std::string& checkCaption, bool ticked)
{
    DialogParms parms;
    parms.caption = caption;
    parms.label1 = label;
    parms.value1 = value;
    parms.checkCaption = checkCaption;
    parms.ticked = ticked;
    return showDialog(owner, 3, parms);
}

// The first row takes the name, the second the folder, whose button picks a directory. With follow
// on, a new name is appended to the value2 given here.
DialogResult inputNameAndFolder(QWidget* owner, const std::string& caption, const std::string& label1,
                                const std::string& value1, const std::string& label2, const std::string& value2,
                                bool follow, std::function<std::string(const std::string&)> nameProblem)
{
    DialogParms parms;
    parms.value1Problem = std::move(nameProblem);
    parms.caption = caption;
    parms.label1 = label1;
    parms.value1 = value1;
    parms.label2 = label2;
    parms.value2 = value2;
    parms.value2FollowsValue1 = follow;
    parms.browseFolder = true;
    return showDialog(owner, 4, parms);
}

// The answer comes back in itemIndex and comboText; value1 and value2 stay empty.
DialogResult inputChoice(QWidget* owner, const std::string& caption, const std::string& label,
                         const std::vector<std::string>& items, std::int32_t index, bool editable)
{
    DialogParms parms;
    parms.caption = caption;
    parms.comboLabel = label;
    parms.items = items;
    parms.itemIndex = index;
    parms.comboEditable = editable;
    return showDialog(owner, 7, parms);
}

}  // namespace Gui

TListDialog::TListDialog(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("ListDialog"));
    resize(219, 302);
    ListBox = new QListWidget(this);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFixedHeight(41);
    OKBtn = new QPushButton(QStringLiteral("OK"), panel);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), panel);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    auto* buttons = new QHBoxLayout(panel);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ListBox, 1);
    layout->addWidget(panel);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(ListBox, &QListWidget::itemDoubleClicked, this, [this] { OKBtnClick(); });
    // Covers the ways of closing that bypass CancelBtnClick, such as Escape, so no earlier index
    // survives a rejected run.
    connect(this, &QDialog::rejected, this, [this] { selectedIndex_ = -1; });
    ListBox->installEventFilter(this);
}

void TListDialog::OKBtnClick()
{
    selectedIndex_ = ListBox->currentRow();
    // A list can have a current row that is not selected, so the row alone is no proof of a
    // choice. OK without a selection then acts as Cancel.
    if (ListBox->selectedItems().isEmpty())
        selectedIndex_ = -1;
    if (selectedIndex_ == -1) {
        CancelBtnClick();
        return;
    }
    accept();
}

void TListDialog::CancelBtnClick()
{
    selectedIndex_ = -1;
    reject();
}

bool TListDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ListBox && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+A selects everything when the key is released, but only if the caller has switched
        // the list from its default single selection to another mode.
        if (key->key() == Qt::Key_A && key->modifiers().testFlag(Qt::ControlModifier)
            && ListBox->selectionMode() != QAbstractItemView::SingleSelection)
            ListBox->selectAll();
    }
    return QDialog::eventFilter(watched, event);
}
