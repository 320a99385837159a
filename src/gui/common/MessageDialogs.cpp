#include "gui/common/MessageDialogs.h"

#include "gui/common/FormPlacement.h"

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

QMessageBox::StandardButtons buttonsFor(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    case MessageButtons::Ok:
        break;
    }
    // Abort, retry and ignore (Windows code 2) are not offered either.
    return QMessageBox::Ok;
}

MessageAnswer answerFor(int button)
{
    switch (button) {
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    case QMessageBox::Abort:
        return MessageAnswer::Abort;
    case QMessageBox::Retry:
        return MessageAnswer::Retry;
    case QMessageBox::Ignore:
        return MessageAnswer::Ignore;
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    default:
        return MessageAnswer::Ok;
    }
}

QMessageBox::Icon iconFor(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Plain:
        break;
    }
    return QMessageBox::NoIcon;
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

MessageAnswer mapAnswer(MessageAnswer answer)
{
    return answer >= MessageAnswer::Cancel && answer <= MessageAnswer::No ? answer : MessageAnswer::Ok;
}

MessageAnswer showMessageBox(MessageKind kind, const std::string& text, MessageButtons buttons)
{
    const std::string title = messageTitle(kind);
    if (presenter())
        return mapAnswer(presenter()(title, text, buttons));
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        // No widgets to show a box with: the text must not be lost.
        std::cerr << title << ": " << text << '\n';
        return MessageAnswer::Ok;
    }
    QMessageBox box(iconFor(kind), QString::fromStdString(title), QString::fromStdString(text),
                    buttonsFor(buttons), messageBoxParent());
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    CursorKeeper cursor;
    QApplication::beep();
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    return mapAnswer(clicked ? answerFor(box.standardButton(clicked)) : MessageAnswer::Ok);
}

bool onUiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app == nullptr || QThread::currentThread() == app->thread();
}

}  // namespace

QWidget* messageBoxParent()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    QWidget* main = mainForm();
    return main != nullptr && main->isVisible() ? main : nullptr;
}

std::string messageTitle(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information:
        return "Information";
    case MessageKind::Warning:
        return "Warning";
    case MessageKind::Error:
        return "Error";
    case MessageKind::Plain:
        break;
    }
    return {};
}

MessageAnswer showMessage(const std::string& text, MessageKind kind, MessageButtons buttons)
{
    if (!onUiThread()) {
        // Widgets live on the UI thread only.
        MessageAnswer result = MessageAnswer::Ok;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&] { result = showMessage(text, kind, buttons); },
            Qt::BlockingQueuedConnection);
        return result;
    }
    return showMessageBox(kind, text, buttons);
}

MessageAnswer showInformation(const std::string& text, MessageButtons buttons)
{
    return showMessage(text, MessageKind::Information, buttons);
}

MessageAnswer showWarning(const std::string& text, MessageButtons buttons)
{
    return showMessage(text, MessageKind::Warning, buttons);
}

MessageAnswer showError(const std::string& text, MessageButtons buttons)
{
    return showMessage(text, MessageKind::Error, buttons);
}

MessagePresenter setMessagePresenter(MessagePresenter replacement)
{
    return std::exchange(presenter(), std::move(replacement));
}

}  // namespace Gui
