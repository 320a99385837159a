#pragma once

// The program's modal message boxes: each offers a set of buttons and
// returns the answer, the button pressed.

#include <functional>
#include <string>

class QWidget;

namespace Gui {

// The buttons a box offers. The numbers are the Windows message-box codes
// the boxes were first written with; a value outside the list shows OK
// alone.
enum class MessageButtons {
    Ok = 0,
    OkCancel = 1,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
};

// The button pressed. The numbers are the Windows dialog results; closing a
// box without a button, or any outcome outside Cancel to No, answers Ok.
enum class MessageAnswer {
    Ok = 1,
    Cancel = 2,
    Abort = 3,
    Retry = 4,
    Ignore = 5,
    Yes = 6,
    No = 7,
};

// Message kinds: they choose the title, the icon and the beep. Plain has
// neither title nor icon.
enum class MessageKind { Information, Warning, Error, Plain };

// Shows a modal box with the text as its content, centred on the active
// window and kept on top, after one beep; returns the button pressed.
// Information, Warning (the program's confirmation box: callers offer
// YesNo and go on only on Yes, or OkCancel and go on only on Ok) and Error
// are titled so, each with its icon. An override cursor that was showing before the box shows again
// after it. Called from another thread it runs the box on the UI thread and
// waits for it.
MessageAnswer showMessage(const std::string& text, MessageKind kind, MessageButtons buttons = MessageButtons::Ok);
MessageAnswer showInformation(const std::string& text, MessageButtons buttons = MessageButtons::Ok);
MessageAnswer showWarning(const std::string& text, MessageButtons buttons = MessageButtons::Ok);
MessageAnswer showError(const std::string& text, MessageButtons buttons = MessageButtons::Ok);

// The title of a kind ("" for Plain).
std::string messageTitle(MessageKind kind);

// What shows a message box instead of a real dialog: receives the title, the
// text and the buttons and returns the answer, which is then mapped as a
// real box's would be (a value outside Cancel to No becomes Ok). Tests
// install one so that nothing blocks on a modal dialog.
using MessagePresenter =
    std::function<MessageAnswer(const std::string& title, const std::string& text, MessageButtons buttons)>;

// Installs the presenter (an empty one restores the real dialog) and
// returns the one installed before. Install it on the UI thread.
MessagePresenter setMessagePresenter(MessagePresenter presenter);

// The window a box is centred on: the active one, else the main window
// while it is visible (a dialog just closed and the window manager has not
// given the focus back yet), else none.
QWidget* messageBoxParent();

}  // namespace Gui
