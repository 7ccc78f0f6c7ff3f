#include <gtest/gtest.h>

#include <QApplication>

// The widget, timer and main-queue tests need a QApplication (offscreen).
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
