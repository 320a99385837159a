#include "gui/common/MarvolenApplication.h"

#include "gui/common/MessageDialogs.h"
#include "gui/common/WindowFit.h"

#include <QEvent>
#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionHeader>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <clocale>
#include <cmath>

namespace Gui {

namespace {

// The default style leaves a push button's text 3 to 5 px from its border;
// a captioned button gets the room desktop styles give it on either side.
class MarvolenStyle : public QProxyStyle {
public:
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override
    {
        QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        if (type == CT_PushButton) {
            const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
            if (button != nullptr && !button->text.isEmpty())
                size.rwidth() += 2 * kExtraTextMargin;
        }
        return size;
    }

    // A value the user cannot edit is shown on the window's colour, as the
    // desktop styles do, not on the white of a field that takes typing.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        const auto* edit = qobject_cast<const QLineEdit*>(widget);
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (element == PE_PanelLineEdit && edit != nullptr && edit->isReadOnly() && frame != nullptr) {
            QStyleOptionFrame readOnly(*frame);
            readOnly.palette.setBrush(QPalette::Base, readOnly.palette.brush(QPalette::Window));
            QProxyStyle::drawPrimitive(element, &readOnly, painter, widget);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    // A memo the user cannot edit takes the window's colour as well; its
    // text is drawn on its viewport, which follows the read-only state.
    void polish(QWidget* widget) override
    {
        QProxyStyle::polish(widget);
        if (isTextEdit(widget)) {
            widget->installEventFilter(this);
            showReadOnly(widget);
        }
    }

    void unpolish(QWidget* widget) override
    {
        if (isTextEdit(widget))
            widget->removeEventFilter(this);
        QProxyStyle::unpolish(widget);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ReadOnlyChange && isTextEdit(watched))
            showReadOnly(static_cast<QWidget*>(watched));
        return QProxyStyle::eventFilter(watched, event);
    }

    // A table's header band runs on past its last column, as the band of
    // an empty section, not white.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_ShapedFrame && drawFrameOnDevicePixels(option, painter, widget))
            return;
        if (element == CE_HeaderEmptyArea) {
            QStyleOptionHeader band;
            band.QStyleOption::operator=(*option);
            band.position = QStyleOptionHeader::End;
            QProxyStyle::drawControl(CE_HeaderSection, &band, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

private:
    // At a fractional scale a frame's one-pixel lines fall between device
    // pixels wherever the widget starts at a half pixel, and the side that
    // lands outside the widget's own pixels is clipped away: a box loses a
    // border. The frame is drawn on the device pixels the widget covers
    // whole, its line widths rounded to whole pixels, on all four sides.
    bool drawFrameOnDevicePixels(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
    {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        const QTransform& toDevice = painter->deviceTransform();
        const qreal ratio = toDevice.m11();
        if (frame == nullptr || frame->frameShape == QFrame::NoFrame || toDevice.type() > QTransform::TxScale ||
            toDevice.m22() != ratio || ratio == std::floor(ratio))
            return false;
        const QRectF area = toDevice.mapRect(QRectF(frame->rect));
        const QRect pixels(QPoint(static_cast<int>(std::ceil(area.left())), static_cast<int>(std::ceil(area.top()))),
                           QPoint(static_cast<int>(std::floor(area.right())) - 1,
                                  static_cast<int>(std::floor(area.bottom())) - 1));
        if (pixels.isEmpty())
            return false;
        const auto scaled = [ratio](int width) { return width > 0 ? std::max(1, qRound(width * ratio)) : 0; };
        QStyleOptionFrame onPixels(*frame);
        onPixels.rect = QRect(QPoint(0, 0), pixels.size());
        onPixels.lineWidth = scaled(frame->lineWidth);
        onPixels.midLineWidth = scaled(frame->midLineWidth);
        QImage image(pixels.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter onImage(&image);
            QProxyStyle::drawControl(CE_ShapedFrame, &onPixels, &onImage, widget);
        }
        // The world transform that makes the device transform the identity.
        painter->save();
        painter->setWorldTransform(toDevice.inverted() * painter->worldTransform());
        painter->drawImage(pixels.topLeft(), image);
        painter->restore();
        return true;
    }

    static bool isTextEdit(const QObject* object)
    {
        return qobject_cast<const QPlainTextEdit*>(object) != nullptr ||
               qobject_cast<const QTextEdit*>(object) != nullptr;
    }

    static void showReadOnly(QWidget* widget)
    {
        const auto* plain = qobject_cast<QPlainTextEdit*>(widget);
        const bool readOnly = plain != nullptr ? plain->isReadOnly() : qobject_cast<QTextEdit*>(widget)->isReadOnly();
        static_cast<QAbstractScrollArea*>(widget)->viewport()->setBackgroundRole(readOnly ? QPalette::Window
                                                                                           : QPalette::Base);
    }

    static constexpr int kExtraTextMargin = 6;
};

}  // namespace

MarvolenApplication::MarvolenApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // Qt sets the C library's locale from the environment; number text must
    // keep its decimal point whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    setStyle(new MarvolenStyle);
}

bool MarvolenApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        // A window is fitted on its screen after its own show handling (a
        // restored placement, a placement beside its owner) has run.
        if (event->type() == QEvent::Show && receiver->isWidgetType() &&
            static_cast<QWidget*>(receiver)->isWindow()) {
            const QPointer<QWidget> window = static_cast<QWidget*>(receiver);
            const bool result = QApplication::notify(receiver, event);
            if (window)
                windowShown(window);
            return result;
        }
        return QApplication::notify(receiver, event);
    } catch (...) {
        showException(std::current_exception());
        return false;
    }
}

std::string MarvolenApplication::exceptionMessage(std::exception_ptr error)
{
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return {};
    }
}

void MarvolenApplication::showException(std::exception_ptr error)
{
    // A failure of the box itself must not escape from the event loop.
    try {
        showError(exceptionMessage(error));
    } catch (...) {
    }
}

}  // namespace Gui
