#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

#include <cstdlib>

// CTest's discovery runs the programs without the test environment, so the headless platform
// is the default here rather than a requirement on the caller.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
