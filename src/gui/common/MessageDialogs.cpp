#include "gui/common/MessageDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

#include <iostream>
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

int showMessageBox(QMessageBox::Icon icon, const std::string& title, const std::string& text,
                   int buttons)
{
    if (presenter())
        return presenter()(title, text, buttons);
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        // No widgets to show a box with: the text must not be lost.
        std::cerr << title << ": " << text << '\n';
        return ID_OK;
    }
    // The parent centres the box on the active window.
    QMessageBox box(icon, QString::fromStdString(title), QString::fromStdString(text),
                    buttonsFor(buttons), QApplication::activeWindow());
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    return clicked ? resultFor(box.standardButton(clicked)) : ID_OK;
}

bool onUiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app == nullptr || QThread::currentThread() == app->thread();
}

}  // namespace

int showError(const std::string& text, int buttons)
{
    if (!onUiThread()) {
        // Widgets live on the UI thread only.
        int result = ID_OK;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&] { result = showError(text, buttons); },
            Qt::BlockingQueuedConnection);
        return result;
    }
    return showMessageBox(QMessageBox::Critical, "Error", text, buttons);
}

MessagePresenter setMessagePresenter(MessagePresenter replacement)
{
    return std::exchange(presenter(), std::move(replacement));
}

}  // namespace Gui
