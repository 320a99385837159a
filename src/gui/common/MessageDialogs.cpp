#include "gui/common/MessageDialogs.h"

#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QThread>

#include <iostream>
#include <optional>
#include <utility>

namespace Gui {
namespace {

MessagePresenter& presenter()
{
    static MessagePresenter instance;
    return instance;
}

QMessageBox::StandardButtons buttonsFor(int code)
{
    switch (code) {
    case 1:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case 3:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case 4:
        return QMessageBox::Yes | QMessageBox::No;
    case 5:
        return QMessageBox::Retry | QMessageBox::Cancel;
    default:
        // 2 (abort, retry, ignore) is not offered either.
        return QMessageBox::Ok;
    }
}

int resultFor(int button)
{
    switch (button) {
    case QMessageBox::Cancel:
        return ID_CANCEL;
    case QMessageBox::Abort:
        return ID_ABORT;
    case QMessageBox::Retry:
        return ID_RETRY;
    case QMessageBox::Ignore:
        return ID_IGNORE;
    case QMessageBox::Yes:
        return ID_YES;
    case QMessageBox::No:
        return ID_NO;
    default:
        return ID_OK;
    }
}

QMessageBox::Icon iconFor(int kind)
{
    switch (kind) {
    case MSG_INFORMATION:
        return QMessageBox::Information;
    case MSG_WARNING:
        return QMessageBox::Warning;
    case MSG_ERROR:
        return QMessageBox::Critical;
    default:
        return QMessageBox::NoIcon;
    }
}

// Puts back the override cursor that was showing when the box was asked
// for, so that an hourglass shows again once the box has gone; while the
// box is up the normal pointer shows.
class CursorKeeper {
public:
    CursorKeeper()
    {
        if (const QCursor* cursor = QGuiApplication::overrideCursor()) {
            before_ = *cursor;
            QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
        }
    }
    ~CursorKeeper()
    {
        if (!before_)
            return;
        QGuiApplication::restoreOverrideCursor();
        if (const QCursor* cursor = QGuiApplication::overrideCursor(); cursor == nullptr)
            QGuiApplication::setOverrideCursor(*before_);
        else if (cursor->shape() != before_->shape())
            QGuiApplication::changeOverrideCursor(*before_);
    }
    CursorKeeper(const CursorKeeper&) = delete;
    CursorKeeper& operator=(const CursorKeeper&) = delete;

private:
    std::optional<QCursor> before_;
};

int mapResult(int result)
{
    return result >= ID_CANCEL && result <= ID_NO ? result : ID_OK;
}

int showMessageBox(int kind, const std::string& text, int buttons)
{
    const std::string title = messageTitle(kind);
    if (presenter())
        return mapResult(presenter()(title, text, buttons));
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        // No widgets to show a box with: the text must not be lost.
        std::cerr << title << ": " << text << '\n';
        return ID_OK;
    }
    // The parent centres the box on the active window; none leaves it
    // without owner.
    QMessageBox box(iconFor(kind), QString::fromStdString(title), QString::fromStdString(text),
                    buttonsFor(buttons), QApplication::activeWindow());
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    CursorKeeper cursor;
    QApplication::beep();
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    return mapResult(clicked ? resultFor(box.standardButton(clicked)) : ID_OK);
}

bool onUiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app == nullptr || QThread::currentThread() == app->thread();
}

}  // namespace

std::string messageTitle(int kind)
{
    switch (kind) {
    case MSG_INFORMATION:
        return "Information";
    case MSG_WARNING:
        return "Warning";
    case MSG_ERROR:
        return "Error";
    default:
        return {};
    }
}

int showMessage(const std::string& text, int kind, int buttons)
{
    if (!onUiThread()) {
        // Widgets live on the UI thread only.
        int result = ID_OK;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&] { result = showMessage(text, kind, buttons); },
            Qt::BlockingQueuedConnection);
        return result;
    }
    return showMessageBox(kind, text, buttons);
}

int showInformation(const std::string& text, int buttons)
{
    return showMessage(text, MSG_INFORMATION, buttons);
}

int showWarning(const std::string& text, int buttons)
{
    return showMessage(text, MSG_WARNING, buttons);
}

int showError(const std::string& text, int buttons)
{
    return showMessage(text, MSG_ERROR, buttons);
}

MessagePresenter setMessagePresenter(MessagePresenter replacement)
{
    return std::exchange(presenter(), std::move(replacement));
}

}  // namespace Gui
