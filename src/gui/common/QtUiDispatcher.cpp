#include "gui/common/QtUiDispatcher.h"

#include "gui/common/MessageDialogs.h"

#include <QCoreApplication>
#include <QThread>

#include <exception>
#include <stdexcept>

namespace Gui {

void QtUiDispatcher::synchronize(const std::function<void()>& fn)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || QThread::currentThread() == app->thread()) {
        fn();
        return;
    }
    std::exception_ptr error;
    const bool delivered = QMetaObject::invokeMethod(
        app,
        [&] {
            try {
                fn();
            } catch (...) {
                error = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (!delivered)
        throw std::runtime_error("The call could not be passed to the user-interface thread");
    if (error)
        std::rethrow_exception(error);
}

void QtUiDispatcher::showError(const std::string& text)
{
    synchronize([&] { Gui::showError(text); });
}

ScopedUiDispatcher::ScopedUiDispatcher(App::UiDispatcher& dispatcher)
{
    App::setUiDispatcher(&dispatcher);
}

ScopedUiDispatcher::~ScopedUiDispatcher()
{
    App::setUiDispatcher(nullptr);
}

}  // namespace Gui
