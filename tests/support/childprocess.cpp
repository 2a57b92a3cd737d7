/*
 * Runs a callback in a forked child and brings the bytes it returns back through a pipe, within a
 * time limit. The parent polls the pipe in 100 ms steps until end of file or the deadline, kills a
 * child that did not finish, then reaps it. Output counts only after a clean exit with code 0.
 */
#include "support/childprocess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kit::test {

namespace {

std::optional<QByteArray> run(const std::function<QByteArray()>& work, int seconds, bool nobody) {
    int fds[2];
    if (::pipe(fds) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        ::close(fds[0]);
        // As root, the group is changed before the user, because after setuid the process could no
        // longer change its group; failure exits with 3.
        if (nobody && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        const QByteArray result = work();
        const char* data = result.constData();
        qsizetype left = result.size();
        while (left > 0) {
            // Loops because write can take fewer bytes than asked; a failed write exits with 4.
            const ssize_t n = ::write(fds[1], data, std::size_t(left));
            if (n <= 0)
                ::_exit(4);
            data += n;
            left -= n;
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    QByteArray out;
    bool finished = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, 100);
        if (ready < 0 && errno != EINTR)
            break;
        // Timeouts and interrupted polls retry until the deadline.
        if (ready <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n <= 0) {
            // Only end of file counts as finished; a read error leaves finished false, so the
            // child is killed.
            finished = n == 0;
            break;
        }
        out.append(buffer, n);
    }
    ::close(fds[0]);
    if (!finished)
        ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!finished || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return out;
}

} // namespace

std::optional<QByteArray> runInChild(const std::function<QByteArray()>& work, int seconds) {
    return run(work, seconds, false);
}

std::optional<QByteArray> runAsNobody(const std::function<QByteArray()>& work, int seconds) {
    return run(work, seconds, true);
}

} // namespace kit::test
