#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>

// The tests read the bundle generated into the build tree. The named-sound
// search must not find sounds installed on this machine, so the user's and the
// system's data folders point at an empty folder.
int main(int argc, char** argv) {
    setenv("OSTREL_RESOURCES", OSTREL_BINARY_DIR "/resources", 1);
    const QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    const QString empty = folder.path();
    setenv("XDG_DATA_HOME", empty.toUtf8().constData(), 1);
    setenv("XDG_DATA_DIRS", empty.toUtf8().constData(), 1);
    // Listing the tests happens without the test environment: no display then either.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
