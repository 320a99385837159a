#pragma once

// The program's modal message boxes.
//
// The buttons argument is a Windows message-box code: 1 OK and Cancel,
// 3 Yes, No and Cancel, 4 Yes and No, 5 Retry and Cancel, any other value
// (0 as a rule) OK alone. The result is the Windows code of the button
// pressed: 1 OK, 2 Cancel, 4 Retry, 6 Yes, 7 No; any other outcome is 1.

#include <functional>
#include <string>

namespace Gui {

// Windows dialog results.
inline constexpr int ID_OK = 1;
inline constexpr int ID_CANCEL = 2;
inline constexpr int ID_ABORT = 3;
inline constexpr int ID_RETRY = 4;
inline constexpr int ID_IGNORE = 5;
inline constexpr int ID_YES = 6;
inline constexpr int ID_NO = 7;

// Message kinds: they choose the title, the icon and the beep.
inline constexpr int MSG_INFORMATION = 0;
inline constexpr int MSG_WARNING = 1;
inline constexpr int MSG_ERROR = 2;

// Shows a modal box with the text as its content, centred on the active
// window and kept on top, after one beep; returns the result code of the
// button pressed. Kind 0 is titled "Information", 1 "Warning" (the
// program's confirmation box: callers pass 4 and go on only on 6, or pass 1
// and go on only on 1), 2 "Error", each with its icon; any other kind has
// neither title nor icon. An override cursor that was showing before the
// box shows again after it. Called from another thread it runs the box on
// the UI thread and waits for it.
int showMessage(const std::string& text, int kind, int buttons);
int showInformation(const std::string& text, int buttons = 0);
int showWarning(const std::string& text, int buttons = 0);
int showError(const std::string& text, int buttons = 0);

// The title of a kind ("" for a kind outside 0 to 2).
std::string messageTitle(int kind);

// What shows a message box instead of a real dialog: receives the title, the
// text and the buttons code and returns the result code, which is then
// mapped as a real box's would be (a value outside 2 to 7 becomes 1). Tests
// install one so that nothing blocks on a modal dialog.
using MessagePresenter =
    std::function<int(const std::string& title, const std::string& text, int buttons)>;

// Installs the presenter (an empty one restores the real dialog) and
// returns the one installed before. Install it on the UI thread.
MessagePresenter setMessagePresenter(MessagePresenter presenter);

}  // namespace Gui
