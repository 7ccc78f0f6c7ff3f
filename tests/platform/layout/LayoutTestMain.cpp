#include <QApplication>

#include <gtest/gtest.h>

// Widgets need an application object; the tests run on the offscreen platform.
int main(int argc, char** argv) {
    // Test discovery runs the executable without the test environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
