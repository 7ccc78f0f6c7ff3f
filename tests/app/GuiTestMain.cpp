#include <gtest/gtest.h>

#include <QApplication>

// The window tests need a QApplication (on the offscreen platform).
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
