#pragma once

// The program's application object.
//
// An exception that escapes an event handler does not end the program: the
// application catches it and shows its message in an error box, then the
// event loop goes on. A std::exception shows its what() text; anything
// else shows an empty message. Number text uses a decimal point from the
// moment the object exists (LC_NUMERIC is "C"). Every top-level window is
// kept on its screen as it is shown (WindowFit.h).

#include <QApplication>

#include <exception>
#include <string>

namespace Gui {

class MarvolenApplication : public QApplication {
    Q_OBJECT

public:
    MarvolenApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The message shown for an exception: what() of a std::exception, the
    // empty text for anything else.
    static std::string exceptionMessage(std::exception_ptr error);

    // Shows the exception's message in the error box.
    static void showException(std::exception_ptr error);
};

}  // namespace Gui
