#include "gui/common/ProgressBarMediator.h"

#include <QProgressBar>
#include <QTimer>

namespace Gui {

ProgressBarMediator::ProgressBarMediator(QProgressBar* bar, bool hideWhenIdle)
    : bar_(bar)
    , hideWhenIdle_(hideWhenIdle)
    , timer_(new QTimer)
{
    if (bar_) {
        bar_->setRange(0, maximum_);
        bar_->setValue(0);
        if (hideWhenIdle_)
            bar_->setVisible(false);
    }
    timer_->setObjectName(QStringLiteral("ResetTimer"));
    timer_->setInterval(2500);
    timer_->setSingleShot(false);
    QObject::connect(timer_, &QTimer::timeout, [this] { timerFired(); });
}

ProgressBarMediator::~ProgressBarMediator()
{
    delete timer_;
}

void ProgressBarMediator::reset()
{
    timer_->stop();
    value_ = 0;
    if (bar_) {
        bar_->setValue(0);
        if (hideWhenIdle_)
            bar_->setVisible(true);
    }
}

bool ProgressBarMediator::setPosition(int value)
{
    value_ = value;
    const int percent = value * 100 / maximum_;
    if (!bar_ || percent == bar_->value())
        return false;
    bar_->setValue(percent);
    return true;
}

void ProgressBarMediator::complete()
{
    if (bar_) {
        bar_->setValue(100);
        bar_->repaint();
    }
    timer_->start();
}

void ProgressBarMediator::timerFired()
{
    if (bar_) {
        bar_->setValue(0);
        if (hideWhenIdle_)
            bar_->setVisible(false);
    }
    timer_->stop();
}

}  // namespace Gui
