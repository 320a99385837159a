/*
 * Wraps one tool tip label, which showAt fills, measures and places in a single pass. The label is
 * a child of the owner and may be destroyed before the mediator; the QPointer is null from then on
 * and the methods skip the label. Visibility is kept as a flag of its own, set by showAt and
 * cleared by hide.
 */
#include "gui/common/HintWindowMediator.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <algorithm>

namespace Gui {

HintWindowMediator::HintWindowMediator(QWidget* owner)
    : window_(new QLabel(owner, Qt::ToolTip | Qt::FramelessWindowHint))
{
    window_->setObjectName(QStringLiteral("HintWindow"));
    window_->setAutoFillBackground(true);
    QPalette palette = window_->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    window_->setPalette(palette);
    window_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

HintWindowMediator::~HintWindowMediator()
{
    delete window_.data();
}

void HintWindowMediator::hide()
{
    if (window_)
        window_->hide();
    visible_ = false;
}

void HintWindowMediator::showAt(const QPoint& point, const std::vector<std::string>& lines)
{
    // Stored before the window test, so lines() is current even when the label is gone.
    lines_ = lines;
    if (!window_)
        return;
    QString text;
    const QFontMetrics metrics(window_->font());
    int width = 0;
    for (const std::string& line : lines_) {
        const QString qline = QString::fromStdString(line);
        text += qline + QLatin1Char('\n');
        width = std::max(width, metrics.horizontalAdvance(qline));
    }
    int height = static_cast<int>(lines_.size()) * metrics.height() + 2;
    if (const QScreen* screen = QGuiApplication::screenAt(point) ? QGuiApplication::screenAt(point)
                                                                 : QGuiApplication::primaryScreen()) {
        width = std::min(width, screen->geometry().width() - 10);
        height = std::min(height, screen->geometry().height() - 10);
    }
    // With point (500, 400), a text 120 wide and 50 high gives left 370, right 495, top 340,
    // bottom 390: 125 by 50. Near the left or top edge the start is held at 0 and the box shrinks,
    // to no less than 1 pixel.
    const int left = std::max(point.x() - width - 10, 0);
    const int top = std::max(point.y() - height - 10, 0);
    const int right = point.x() - 5;
    const int bottom = point.y() - 10;
    window_->setText(text);
    window_->setGeometry(left, top, std::max(right - left, 1), std::max(bottom - top, 1));
    window_->show();
    visible_ = true;
}

}  // namespace Gui
