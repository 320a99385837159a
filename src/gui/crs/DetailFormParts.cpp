/*
 * Builds the common widgets of the detail forms so that they share one layout. A form first calls
 * makeFormSkeleton, fills a formPanel with addFormRow, and then passes that panel to
 * finishFormSkeleton, which adds it below the identity host and closes the form with the button
 * bar. Widgets and layouts belong to their Qt parents, so the returned structs hold plain pointers
 * that nobody deletes through them. The remaining helpers check fields and react to resizes.
 */
#include "gui/crs/DetailFormParts.h"

#include "gui/common/ElidingComboBox.h"
#include "gui/crs/EPSGImages.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace Gui {

QPushButton* detailButton(QWidget* parent, const QString& hint)
{
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setToolTip(hint);
    button->setFixedWidth(28);
    return button;
}

QToolButton* searchButton(QWidget* parent, const QString& hint)
{
    auto* button = new QToolButton(parent);
    button->setToolTip(hint);
    return button;
}

QComboBox* formCombo(QWidget* parent)
{
    auto* combo = new ElidingComboBox(parent);
    combo->setMinimumWidth(200);
    combo->setMaxVisibleItems(16);
    // Sized by the layout: measuring thousands of rows when first shown
    // would take longer than filling them.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(20);
    return combo;
}

// Only the field's class, frame and document margin are read, so the field need not be in the grid
// yet. The label must be, because a layout ignores an alignment for a widget it does not hold.
void alignLabelWithField(QLabel* label, QWidget* field, QGridLayout* grid)
{
    // A one-line field sits in the middle of its row, as does its label,
    // so the two texts share a baseline; a box of several lines starts at
    // the top of its row, and its label at the height of its first line.
    Qt::Alignment vertical = Qt::AlignVCenter;
    if (auto* box = qobject_cast<QAbstractScrollArea*>(field)) {
        vertical = Qt::AlignTop;
        // The text of a box starts below its frame and its document margin: with a frame of 1 and
        // a margin of 4 the label is moved down by 5.
        int margin = box->frameWidth();
        if (auto* text = qobject_cast<QTextEdit*>(box))
            margin += int(text->document()->documentMargin());
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
            margin += int(plain->document()->documentMargin());
        label->setContentsMargins(0, margin, 0, 0);
    }
    if (grid != nullptr)
        grid->setAlignment(label, Qt::AlignLeft | vertical);
}

QLabel* addFormRow(QGridLayout* grid, const QString& label, QWidget* field, QWidget* button1, QWidget* button2,
                   QWidget* button3)
{
    auto* text = new QLabel(label, grid->parentWidget());
    // The row count is the index just past the last row, so rows appear in the order of the calls.
    const int row = grid->rowCount();
    grid->addWidget(text, row, 0, Qt::AlignLeft | Qt::AlignTop);
    alignLabelWithField(text, field, grid);
    auto* box = new QHBoxLayout();
    box->setContentsMargins(0, 0, 0, 0);
    // The stretch gives the field all spare width, and the buttons keep their own size at its
    // right.
    box->addWidget(field, 1);
    if (button1 != nullptr)
        box->addWidget(button1);
    if (button2 != nullptr)
        box->addWidget(button2);
    if (button3 != nullptr)
        box->addWidget(button3);
    grid->addLayout(box, row, 1);
    return text;
}

// The grid is handed back through the reference and belongs to the panel. Forms that pass the same
// labelWidth get their value columns at the same place, unless a label is wider.
QWidget* formPanel(QWidget* parent, QGridLayout*& grid, int labelWidth)
{
    auto* panel = new QWidget(parent);
    grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnMinimumWidth(0, labelWidth);
    grid->setColumnStretch(1, 1);
    return panel;
}

bool runFieldChecks(std::initializer_list<FieldCheck> checks)
{
    bool valid = true;
    // There is no early exit: if the first and third of three checks fail, focus moves to the
    // first control and then stays on the third. A failed check without a control still makes the
    // result false.
    for (const FieldCheck& check : checks) {
        if (check.failed) {
            if (check.control != nullptr)
                check.control->setFocus();
            valid = false;
        }
    }
    return valid;
}

namespace {

// Event filter that lives as a child of the widget it watches, so it is deleted with it and needs
// no other owner.
class ResizeFollower : public QObject {
public:
    ResizeFollower(QWidget* widget, std::function<void()> action) : QObject(widget), action_(std::move(action))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            action_();
        // The base class returns false, so the widget still receives its own resize event.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
};

}  // namespace

// Each call adds a further follower; none replaces an earlier one. Whatever the action captures
// must live as long as the widget, and the action must not keep resizing that widget, as this
// would call it again.
void followResize(QWidget* widget, std::function<void()> action)
{
    new ResizeFollower(widget, std::move(action));
}

FormSkeleton makeFormSkeleton(QWidget* form, const QString& title, int width, int height, int minWidth,
                              int minHeight)
{
    form->setWindowTitle(title);
    form->resize(width, height);
    form->setMinimumSize(minWidth, minHeight);
    FormSkeleton parts;
    parts.root = new QVBoxLayout(form);
    parts.root->setContentsMargins(0, 0, 0, 0);
    parts.root->setSpacing(0);
    parts.editPanel = new QWidget(form);
    parts.editPanel->setObjectName(QStringLiteral("EditPanel"));
    // The edit panel takes all extra height; the button bar added later by finishFormSkeleton
    // keeps its own.
    parts.root->addWidget(parts.editPanel, 1);
    parts.edit = new QVBoxLayout(parts.editPanel);
    parts.edit->setContentsMargins(8, 6, 8, 6);
    parts.idPanel = new QWidget(parts.editPanel);
    parts.edit->addWidget(parts.idPanel);
    return parts;
}

ButtonBarParts makeButtonBar(QWidget* form, bool withEditButtons)
{
    ButtonBarParts parts;
    parts.bar = new QWidget(form);
    auto* layout = new QHBoxLayout(parts.bar);
    layout->setContentsMargins(6, 4, 6, 4);
    // Appends to the layout at once, so the order of the calls below is the order on screen. It
    // reads parts.bar, which must already exist.
    auto button = [&parts, layout](const char* text, const char* hint) {
        auto* b = new QPushButton(QString::fromUtf8(text), parts.bar);
        if (hint != nullptr)
            b->setToolTip(QString::fromUtf8(hint));
        // In a dialog, an auto-default button could be pressed by Enter typed in a field.
        b->setAutoDefault(false);
        layout->addWidget(b);
        return b;
    };
    // Without edit buttons these four pointers stay null, so callers must test them or know which
    // bar they asked for.
    if (withEditButtons) {
        parts.newBtn = button("New", "Create new record");
        parts.copyBtn = button("Copy", "Copy to new record");
        parts.saveBtn = button("Save", "Save record (code > 32768 only)");
        parts.deleteBtn = button("Delete", "Delete record (code > 32768 only)");
    }
    layout->addStretch(1);
    parts.closeBtn = button("Close", nullptr);
    parts.previousBtn = button("<", "Previous");
    parts.nextBtn = button(">", "Next");
    parts.previousBtn->setFixedWidth(32);
    parts.nextBtn->setFixedWidth(32);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), form);
    // Escape and the Close button both go through close(), so the form's close handling runs for
    // either one.
    QObject::connect(escape, &QShortcut::activated, form, [form] { form->close(); });
    QObject::connect(parts.closeBtn, &QPushButton::clicked, form, [form] { form->close(); });
    return parts;
}

// Call it once, after makeFormSkeleton: the order of the additions is the order from top to
// bottom.
ButtonBarParts finishFormSkeleton(QWidget* form, const FormSkeleton& skeleton, QWidget* fields,
                                  QWidget** metaPanel, bool withEditButtons)
{
    skeleton.edit->addWidget(fields);
    // The stretch absorbs the free height, which pushes the metadata host to the bottom.
    skeleton.edit->addStretch(1);
    if (metaPanel != nullptr) {
        *metaPanel = new QWidget(skeleton.editPanel);
        skeleton.edit->addWidget(*metaPanel);
    }
    const ButtonBarParts bar = makeButtonBar(form, withEditButtons);
    // The bar goes into the root layout, outside the edit panel, so moving that panel to another
    // parent leaves the bar behind.
    skeleton.root->addWidget(bar.bar);
    return bar;
}

}  // namespace Gui
