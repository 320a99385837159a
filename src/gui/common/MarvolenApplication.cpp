#include "gui/common/MarvolenApplication.h"

#include "gui/common/MessageDialogs.h"
#include "gui/common/WindowFit.h"

#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <clocale>

namespace Gui {

namespace {

// The default style leaves a push button's text 3 to 5 px from its border;
// a captioned button gets the room desktop styles give it on either side.
class RoomyButtonStyle : public QProxyStyle {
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

private:
    static constexpr int kExtraTextMargin = 6;
};

}  // namespace

MarvolenApplication::MarvolenApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // Qt sets the C library's locale from the environment; number text must
    // keep its decimal point whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    setStyle(new RoomyButtonStyle);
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
