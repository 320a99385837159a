#pragma once

// The main log window and its close notification.

#include <QWidget>

#include <string>
#include <vector>

class QCloseEvent;
class QTextEdit;

// Told when a log window closes; the window may be destroyed soon after.
class TLogViewObserver {
public:
    virtual ~TLogViewObserver() = default;
    virtual void logViewClosed() = 0;
};

// A separate window with the rich edit MainLog, written line by line. All
// operations run on the UI thread. Closing the window tells every observer,
// in the order they were added, then the window deletes itself.
class TLogView : public QWidget {
    Q_OBJECT

public:
    explicit TLogView(QWidget* owner = nullptr);
    ~TLogView() override;

    QTextEdit* mainLog() const { return MainLog; }

    // Adds the text as a new last line and repaints the edit at once.
    void appendLine(const std::string& text);

    // A progress line: replaces the last line when the matchLength
    // characters after the first prefixLength characters agree with it (or
    // always when matchLength is below 1), appends it otherwise. On an
    // empty log the text is appended.
    void replaceLastLine(const std::string& text, int matchLength, int prefixLength);

    void clear();

    // Observers are not owned; adding does not test for duplicates, and
    // removing takes out the first entry equal to the pointer.
    void addObserver(TLogViewObserver* observer);
    void removeObserver(TLogViewObserver* observer);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void tellObserversClosed();
    void showLastLine();

    QTextEdit* MainLog = nullptr;
    std::vector<TLogViewObserver*> observers_;
    bool observersTold_ = false;
};
