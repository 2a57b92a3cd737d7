// Build step: writes the empty reminder database that is supplied with the program.

#include "records/reminderfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "uso: scadella_template <file>\n";
        return 2;
    }
    const QString path = args.at(1);
    // The build makes it afresh each time the program's schema changes.
    QFile::remove(path);
    const kit::Status made =
        scadella::createTemplate(path, scadella::reminderEngineKey(scadella::kDefaultReminderKey));
    if (!made) {
        QTextStream(stderr) << made.error().message << '\n';
        return 1;
    }
    return 0;
}
