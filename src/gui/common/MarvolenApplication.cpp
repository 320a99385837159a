#include "gui/common/MarvolenApplication.h"

#include "gui/common/MessageDialogs.h"
#include "gui/common/WindowFit.h"

#include <QPointer>
#include <QWidget>

#include <clocale>

namespace Gui {

MarvolenApplication::MarvolenApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // Qt sets the C library's locale from the environment; number text must
    // keep its decimal point whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");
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
