#pragma once

// No GUI test waits on a dialog: a message box or modal dialog that the
// test did not expect is reported (in a GUI test program, as a failure of
// the running test with the box's title and text) and answered at once.
//
// Every GUI test main, and ui_shots, holds one UnexpectedDialogs for the
// whole run, made after the application object. It installs
//   - a message presenter (Gui::setMessagePresenter) that reports
//       unexpected message box "Title": text
//     and answers as a user who declines would: Ok for a box with OK alone,
//     No for Yes/No, else Cancel;
//   - a modal runner (Gui::setModalRunner) that reports
//       unexpected modal dialog ClassName "Title": its labels
//     and rejects the dialog without showing it;
//   - a watchdog for a modal window that passes by both (QDialog::exec of
//     its own, QColorDialog::getColor, a QMessageBox of Qt's): one showing
//     for longer than the grace time (2 s) is reported the same way and
//     closed (rejected).
//
// A test that expects message boxes or dialogs puts its own presenter or
// runner in place for its scope, which answers them, and puts back the one
// it replaced:
//   GuiTest::MessageRecorder messages(Gui::MessageAnswer::Yes);  // tests/gui/common/GuiTestSupport.h
//       every box recorded in messages.messages as "Title|text", answered Yes
//       (messages.answer may change between boxes);
//   GuiTest::RunnerGuard runner([](QDialog& dialog) { ...; return int(QDialog::Accepted); });
//       every dialog given to the function, which fills or chooses in it and
//       returns the result exec() would;
//   or Gui::setMessagePresenter(f) / Gui::setModalRunner(f) directly: each
//   returns the one it replaces, to be installed again at the end.
// A test that drives a real box or dialog itself (a timer that presses its
// button) lets it through with a TestSupport::RealDialogs for its scope;
// the watchdog still closes one left open past the grace time.

#include "gui/common/MessageDialogs.h"
#include "gui/common/ModalRunner.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <string>
#include <utility>

namespace TestSupport {

// What is known of a dialog: its class, its title and the texts it shows.
inline std::string describeDialog(const QWidget& dialog)
{
    std::string text;
    if (const auto* box = qobject_cast<const QMessageBox*>(&dialog)) {
        text = box->text().toStdString();
        if (!box->informativeText().isEmpty())
            text += "\n" + box->informativeText().toStdString();
    } else {
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->text().isEmpty() || !label->isVisibleTo(&dialog))
                continue;
            if (!text.empty())
                text += " | ";
            text += label->text().toStdString();
        }
    }
    return std::string(dialog.metaObject()->className()) + " \"" + dialog.windowTitle().toStdString() + "\"" +
           (text.empty() ? "" : ": " + text);
}

class UnexpectedDialogs {
public:
    using Report = std::function<void(const std::string& what)>;

    explicit UnexpectedDialogs(Report report, std::chrono::milliseconds grace = std::chrono::seconds(2))
        : report_(std::move(report)), grace_(grace)
    {
        previousPresenter_ = Gui::setMessagePresenter(
            [this](const std::string& title, const std::string& text, Gui::MessageButtons buttons) {
                report_("unexpected message box \"" + title + "\": " + text);
                switch (buttons) {
                case Gui::MessageButtons::Ok:
                    return Gui::MessageAnswer::Ok;
                case Gui::MessageButtons::YesNo:
                    return Gui::MessageAnswer::No;
                default:
                    return Gui::MessageAnswer::Cancel;
                }
            });
        previousRunner_ = Gui::setModalRunner([this](QDialog& dialog) {
            report_("unexpected modal dialog " + describeDialog(dialog));
            return int(QDialog::Rejected);
        });
        watchdog_.setInterval(100);
        QObject::connect(&watchdog_, &QTimer::timeout, [this] { watch(); });
        watchdog_.start();
    }
    ~UnexpectedDialogs()
    {
        watchdog_.stop();
        Gui::setModalRunner(std::move(previousRunner_));
        Gui::setMessagePresenter(std::move(previousPresenter_));
    }
    UnexpectedDialogs(const UnexpectedDialogs&) = delete;
    UnexpectedDialogs& operator=(const UnexpectedDialogs&) = delete;

private:
    // The modal window on top: noted when it appears, reported and closed
    // once it has shown for the grace time.
    void watch()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != shown_) {
            shown_ = modal;
            since_.start();
            return;
        }
        if (modal == nullptr || since_.elapsed() < grace_.count())
            return;
        report_("unexpected modal dialog " + describeDialog(*modal) + " (still showing after " +
                std::to_string(grace_.count()) + " ms)");
        shown_ = nullptr;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }

    Report report_;
    std::chrono::milliseconds grace_;
    Gui::MessagePresenter previousPresenter_;
    Gui::ModalRunner previousRunner_;
    QTimer watchdog_;
    QPointer<QWidget> shown_;
    QElapsedTimer since_;
};

// Real message boxes and dialogs for the length of a scope.
class RealDialogs {
public:
    RealDialogs() : presenter_(Gui::setMessagePresenter({})), runner_(Gui::setModalRunner({})) {}
    ~RealDialogs()
    {
        Gui::setModalRunner(std::move(runner_));
        Gui::setMessagePresenter(std::move(presenter_));
    }
    RealDialogs(const RealDialogs&) = delete;
    RealDialogs& operator=(const RealDialogs&) = delete;

private:
    Gui::MessagePresenter presenter_;
    Gui::ModalRunner runner_;
};

}  // namespace TestSupport
