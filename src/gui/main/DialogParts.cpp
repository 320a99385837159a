/*
 * Creates the dialogs' named buttons and turns day-count date-times into short texts in the
 * default locale.
 */
#include "gui/main/DialogParts.h"

#include "foundation/DateTimeUtils.h"

#include <QDateTime>
#include <QLocale>
#include <QPushButton>

#include <cmath>

namespace Gui {

QPushButton* namedButton(QWidget* parent, const char* name, const char* caption, const char* hint)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    if (hint)
        b->setToolTip(QString::fromUtf8(hint));
    return b;
}

std::string systemDateTimeText(double value, bool emptyWhenUnset)
{
    // Written as a negation so that a NaN counts as unset too.
    if (emptyWhenUnset && !(value > 0.0))
        return {};
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
    Utils::decodeDate(value, year, month, day);
    Utils::decodeTime(value, hour, minute, second, ms);
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    const QLocale locale;
    // This test comes before the whole-number test, so 0.0 gives midnight as a time and not a
    // date. 0.5 gives 12:00 alone, 45000.0 a date alone and 45000.25 the date with 06:00.
    if (value >= 0.0 && value < 1.0)
        return locale.toString(time, QLocale::ShortFormat).toStdString();
    if (value == std::floor(value))
        return locale.toString(date, QLocale::ShortFormat).toStdString();
    return locale.toString(QDateTime(date, time), QLocale::ShortFormat).toStdString();
}

}  // namespace Gui
