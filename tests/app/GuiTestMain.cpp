#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>

// The window tests need a QApplication (on the offscreen platform) and the
// bundle the build makes (the figure images among them).
int main(int argc, char** argv) {
    const std::string resources = std::string(OSTREL_BINARY_DIR) + "/resources";
    if (std::filesystem::is_directory(resources))
        setenv("OSTREL_RESOURCES", resources.c_str(), 0);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
