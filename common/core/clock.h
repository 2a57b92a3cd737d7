#pragma once

#include <QDate>
#include <QDateTime>

#include <utility>

namespace kit {

// Today's date and time, replaceable so logic that depends on "today" can be tested.
class Clock {
public:
    virtual ~Clock();
    virtual QDate today() const = 0;
    virtual QDateTime now() const = 0;
};

class SystemClock : public Clock {
public:
    QDate today() const override;
    QDateTime now() const override;
};

// A clock that stands still until it is set.
class FixedClock : public Clock {
public:
    explicit FixedClock(QDateTime now) : m_now(std::move(now)) {}
    // Noon of the given day, so moving by hours stays on the same date.
    explicit FixedClock(QDate today) : m_now(today, QTime(12, 0)) {}

    QDate today() const override { return m_now.date(); }
    QDateTime now() const override { return m_now; }
    void set(QDateTime now) { m_now = std::move(now); }
    void setToday(QDate today) { m_now = QDateTime(today, QTime(12, 0)); }

private:
    QDateTime m_now;
};

} // namespace kit
