#pragma once

#include "support/X11TestDesktop.h"

#include <functional>
#include <gtest/gtest.h>

// The main function of a test program whose tests run on a private desktop:
// reads the test flags, starts the desktop with `options`, hands it to
// `prepare` (for what the tests need before the application object exists),
// makes the application object (QGuiApplication or QApplication) and runs
// every test. The application keeps running when its last window closes, as
// tests open and close windows one after another. Listing the tests needs
// none of it. For test programs that link Qt's GUI module (this header is not
// part of the support library).
namespace X11TestMain {

template<typename Application>
int runTests(int argc, char** argv, const X11TestDesktop::Options& options,
             const std::function<void(X11TestDesktop&)>& prepare = {}) {
    const bool listing = X11TestDesktop::isListingTests(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (listing)
        return RUN_ALL_TESTS();

    X11TestDesktop desktop;
    if (!desktop.start(options))
        return 1;
    if (prepare)
        prepare(desktop);
    Application application(argc, argv);
    Application::setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}

} // namespace X11TestMain
