#pragma once

// Small parts shared by the shell's dialogs: named buttons, and local
// date-time values (days since 1899-12-30) as the system's short texts.

#include <string>

class QPushButton;
class QWidget;

namespace Gui {

// A push button with an object name, a caption and an optional hint.
QPushButton* namedButton(QWidget* parent, const char* name, const char* caption, const char* hint = nullptr);

// The date and the time; the time alone for a value below one day, the
// date alone for a value at midnight; empty for a value not above 0 when
// emptyWhenUnset is set.
std::string systemDateTimeText(double value, bool emptyWhenUnset);

}  // namespace Gui
