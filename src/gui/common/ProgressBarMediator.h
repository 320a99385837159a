#pragma once

// Drives a progress bar through a job: reset, positions in per cent,
// complete (100 for 2.5 s, then back to 0). The bar can hide while idle.
// Task-bar progress is not shown on this platform. UI thread only.

#include <QObject>
#include <QPointer>

class QProgressBar;
class QTimer;

namespace Gui {

class ProgressBarMediator {
public:
    ProgressBarMediator(QProgressBar* bar, bool hideWhenIdle);
    ~ProgressBarMediator();
    ProgressBarMediator(const ProgressBarMediator&) = delete;
    ProgressBarMediator& operator=(const ProgressBarMediator&) = delete;

    // Stops the reset timer, position 0, shows the bar.
    void reset();
    // percent = value * 100 / maximum (integer division); false when the bar
    // already shows that percent, else sets it and returns true.
    bool setPosition(int value);
    // 100, repainted at once; the reset timer starts.
    void complete();

    // The timer that resets the bar 2.5 s after complete.
    QTimer* resetTimer() const { return timer_; }

private:
    void timerFired();

    QPointer<QProgressBar> bar_;
    bool hideWhenIdle_;
    QTimer* timer_;
    int maximum_ = 100;
    int value_ = 0;
};

}  // namespace Gui
