#include <QCoreApplication>
#include <gtest/gtest.h>

// QtDBus delivers signals and replies through the event loop of an application object.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
