#pragma once

#include <QString>

#include <utility>
#include <variant>

namespace kit {

// What went wrong, in words a message box can show, plus a code for callers that branch on it.
struct Error {
    enum class Code {
        Generic,
        DivisionByZero,
        Overflow,
        NotFound,
        NotADatabase,
        WrongKey,
        Locked,
        Io,
        Constraint,
        Exists,
    };
    Code code = Code::Generic;
    QString message;
};

// A value or the error that kept it from being computed. Errors are returned, never thrown.
template <typename T> class [[nodiscard]] Result {
public:
    Result(T value) : m_v(std::move(value)) {}
    Result(Error error) : m_v(std::move(error)) {}

    bool ok() const { return m_v.index() == 0; }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return std::get<0>(m_v); }
    T& value() & { return std::get<0>(m_v); }
    T&& value() && { return std::get<0>(std::move(m_v)); }
    const T& operator*() const& { return value(); }
    const T* operator->() const { return &value(); }
    const Error& error() const { return std::get<1>(m_v); }
    T valueOr(T fallback) const { return ok() ? value() : std::move(fallback); }

private:
    std::variant<T, Error> m_v;
};

// For operations that give nothing back but may fail.
class [[nodiscard]] Status {
public:
    Status() = default;
    Status(Error error) : m_ok(false), m_error(std::move(error)) {}
    static Status success() { return {}; }
    bool ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    const Error& error() const { return m_error; }

private:
    bool m_ok = true;
    Error m_error;
};

} // namespace kit
