// Takes the single-instance lock from another process for the lock tests.
// Usage: lockhelper <folder> <program> try|die
//   try: exits 0 when the lock was taken, 3 when it is held elsewhere;
//   die: takes the lock and exits at once without releasing it, like a crash (0 when taken).
#include "ui/singleinstance.h"

#include <QCoreApplication>

#include <cstring>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    QCoreApplication app(argc, argv);
    kit::ui::SingleInstanceGuard guard(QString::fromLocal8Bit(argv[2]),
                                       QString::fromLocal8Bit(argv[1]));
    const bool taken = guard.tryAcquire();
    if (std::strcmp(argv[3], "die") == 0)
        ::_exit(taken ? 0 : 3);
    return taken ? 0 : 3;
}
