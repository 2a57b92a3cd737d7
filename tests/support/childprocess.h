#pragma once

#include <QByteArray>

#include <functional>
#include <optional>

namespace kit::test {

// Runs work in a child process and returns what it gave back, or nullopt when it did not finish
// within the time (the child is then killed) or died. For code that may hang or crash, and for
// work that needs other user ids.
std::optional<QByteArray> runInChild(const std::function<QByteArray()>& work, int seconds);

// As runInChild, with the child running as the user "nobody" (when the tests run as root, where
// every permission check passes).
std::optional<QByteArray> runAsNobody(const std::function<QByteArray()>& work, int seconds);

} // namespace kit::test
