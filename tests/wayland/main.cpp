#include <QCoreApplication>
#include <gtest/gtest.h>

// The tests talk D-Bus to the compositors they start, which needs a Qt
// application object for the whole run.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
