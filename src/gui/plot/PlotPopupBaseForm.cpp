/*
 * Gives the plot popups their common frame: window flags, stored placement, a single end report, a
 * button row and two field styles. A popup constructs the base, builds its controls and then calls
 * finishPlacement, which needs their layout for the size hint. The settings path is shared by the
 * popups and read in the constructor, so setPlacementFile has to come first.
 */
#include "gui/plot/PlotPopupBaseForm.h"

#include "gui/common/FormPlacement.h"
#include "gui/common/WinParmsMediator.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolTip>

namespace Gui {

namespace {

std::string& placementFilePath()
{
    static std::string path;
    return path;
}

// Passes editing and movement keys and digits; swallows other typed text.
class DigitsOnlyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Tested before the modifier check below, which would let Ctrl+V through.
        if (key->matches(QKeySequence::Paste))
            return true;
        const QString text = key->text();
        if (text.isEmpty() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        // Backspace carries a control character as its text, which is not printable and so passes.
        for (const QChar c : text)
            if (c.isPrint() && !c.isDigit())
                return true;
        return false;
    }
};

}  // namespace

PlotPopupBaseForm::PlotPopupBaseForm(QWidget* owner, const std::string& placementName, bool modeless)
    : QDialog(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
    , placementName_(placementName)
    , modeless_(modeless)
{
    setSizeGripEnabled(true);
    if (modeless_)
        setAttribute(Qt::WA_DeleteOnClose);
    placement_ = std::make_unique<WinParmsMediator>(this, placementName_, placementFilePath());
}

PlotPopupBaseForm::~PlotPopupBaseForm()
{
    placement_.reset();
}

void PlotPopupBaseForm::finishPlacement(bool firstAtOwnersCorner)
{
    resize(sizeHint());
    if (firstAtOwnersCorner && !placement_->isStored()) {
        placeRelativeTo(this, parentWidget(), 0, 0);
        // Saved at once so that the centring below, meant for unsaved placements, leaves the
        // corner position alone.
        placement_->save();
    }
    placement_->centreWhenUnsaved(parentWidget());
    setMinimumSize(sizeHint());
    // Last, so that a stored size replaces the built one, within the minimum just set.
    placement_->restore();
}

void PlotPopupBaseForm::finish(const std::function<void()>& report, bool closeAfter)
{
    if (!finishReported_) {
        // Set before the call, so that a report leading back into finish is not repeated.
        finishReported_ = true;
        report();
    }
    if (closeAfter)
        close();
}

// The buttons belong to the popup but are not connected; the caller must do that and put the row
// into a layout.
QLayout* PlotPopupBaseForm::okCancelRow(QPushButton*& ok, QPushButton*& cancel)
{
    ok = new QPushButton("OK", this);
    cancel = new QPushButton("Cancel", this);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

void PlotPopupBaseForm::reject()
{
    if (modeless_)
        close();
    else
        QDialog::reject();
}

void PlotPopupBaseForm::setInfoStyle(QPlainTextEdit* memo)
{
    if (!memo)
        return;
    QPalette palette = memo->palette();
    palette.setColor(QPalette::Base, infoBackgroundColour());
    memo->setPalette(palette);
    memo->setReadOnly(true);
}

QColor PlotPopupBaseForm::infoBackgroundColour()
{
    return QToolTip::palette().color(QPalette::ToolTipBase);
}

void PlotPopupBaseForm::setPlacementFile(const std::string& path)
{
    placementFilePath() = path;
}

void setDigitsOnly(QLineEdit* edit)
{
    // The field owns the filter, which is deleted with it.
    if (edit)
        edit->installEventFilter(new DigitsOnlyFilter(edit));
}

}  // namespace Gui
