#include "support/X11TestDesktop.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

bool X11TestDesktop::start(Options options) {
    if (!m_server.start(options.monitors)) {
        std::fprintf(stderr, "could not start Xvfb\n");
        return false;
    }
    const std::string display = m_server.displayName();
    setenv("DISPLAY", display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    if (options.windowManager)
        m_windowManager.start({"openbox", "--sm-disable"}, {{"DISPLAY", display}});
    if (options.trayHost)
        m_trayHost.start({"trayer", "--edge", "top", "--align", "right", "--widthtype", "pixel", "--width",
                          "120", "--height", "24", "--transparent", "false", "--tint", "0x303030"},
                         {{"DISPLAY", display}});
    return true;
}

void X11TestDesktop::stop() {
    m_trayHost.stop();
    m_windowManager.stop();
    m_server.stop();
}

bool X11TestDesktop::isListingTests(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            return true;
    }
    return false;
}
