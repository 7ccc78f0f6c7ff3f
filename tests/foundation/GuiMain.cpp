#include <gtest/gtest.h>

#include <QApplication>

// The widget, timer and main-queue tests need a QApplication (offscreen).
int main(int argc, char** argv) {
    // Also when ctest lists the tests, which it does without the test environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
