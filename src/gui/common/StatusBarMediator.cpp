#include "gui/common/StatusBarMediator.h"

#include "gui/common/FlowLayout.h"
#include "gui/common/FormPlacement.h"

#include <QFontInfo>
#include <QLabel>
#include <QStatusBar>

namespace Gui {

StatusBarMediator::StatusBarMediator(QStatusBar* bar, int panelCount)
    : bar_(bar)
{
    if (!bar_)
        return;
    for (QLabel* old : bar_->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        if (old->objectName().startsWith(QStringLiteral("Panel")))
            delete old;
    bar_->clearMessage();
    for (int i = 0; i < panelCount; ++i) {
        auto* label = new QLabel(bar_);
        label->setObjectName(QStringLiteral("Panel%1").arg(i));
        // The last panel takes what is left, as a status bar's last panel does.
        bar_->addWidget(label, i + 1 == panelCount ? 1 : 0);
        panels_.emplace_back(label);
    }
}

QLabel* StatusBarMediator::panel(int index) const
{
    return index >= 0 && index < panelCount() ? panels_[static_cast<std::size_t>(index)].data() : nullptr;
}

void StatusBarMediator::setPanelWidth(int index, int pixels)
{
    if (QLabel* label = panel(index))
        label->setFixedWidth(pixels);
}

void StatusBarMediator::setPanelWidthChars(int index, int characters)
{
    if (!bar_ || panel(index) == nullptr)
        return;
    const int fontHeight = QFontInfo(bar_->font()).pixelSize();
    setPanelWidth(index, static_cast<int>(characters * fontHeight / 1.6));
}

void StatusBarMediator::letPanelsShrink()
{
    for (const QPointer<QLabel>& label : panels_)
        if (label) {
            label->setMinimumWidth(label->maximumWidth() / 2);
            label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        }
}

void StatusBarMediator::letPanelsWrap()
{
    if (!bar_)
        return;
    auto* rows = new QWidget(bar_);
    rows->setObjectName(QStringLiteral("PanelRows"));
    auto* flow = new FlowLayout(rows, 8);
    for (const QPointer<QLabel>& label : panels_) {
        if (!label)
            continue;
        const int width = label->maximumWidth();
        bar_->removeWidget(label);
        label->setParent(rows);
        label->setMinimumWidth(width < QWIDGETSIZE_MAX ? width : 0);
        label->setMaximumWidth(QWIDGETSIZE_MAX);
        label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        flow->addWidget(label);
        label->show();  // a new parent hid it
    }
    bar_->addWidget(rows, 1);
}

void StatusBarMediator::setMainText(const std::string& text)
{
    setPanelText(0, text);
}

void StatusBarMediator::setPanelText(int index, const std::string& text)
{
    if (QLabel* label = panel(index)) {
        // An empty panel keeps its room, so the rows do not change (and the
        // plot above does not jump) when the texts come and go.
        label->setText(QString::fromStdString(text));
    }
}

void StatusBarMediator::clearMainText()
{
    setPanelText(0, {});
}

void StatusBarMediator::setVisible(bool visible)
{
    if (bar_)
        bar_->setVisible(visible);
}

void StatusBarMediator::setPanelColour(int index, TColor colour)
{
    QLabel* label = panel(index);
    if (label == nullptr)
        return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, toQColor(colour));
    label->setPalette(palette);
}

}  // namespace Gui
