/*
 * SystemClock answers each call with Qt's current local date and time.
 */
#include "clock.h"

namespace kit {

Clock::~Clock() = default;

QDate SystemClock::today() const {
    return QDate::currentDate();
}

QDateTime SystemClock::now() const {
    return QDateTime::currentDateTime();
}

} // namespace kit
