#pragma once

#include "support/X11TestDesktop.h"
#include "support/X11TestSteps.h"

#include <QImage>
#include <QRect>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The private desktop the in-process window tests run on, and what they need
// to look at it.
X11TestDesktop& testDesktop();

// States the desktop's style (dark or light) through the settings portal, as a
// desktop does when the user switches it; true once the program's appearance
// reports it.
bool setDesktopStyle(bool dark);

// Running the event loop until something holds, or for a while.
using X11TestSteps::settle;
using X11TestSteps::waitFor;

// Paints the desktop in one colour, for the X server (the root's background)
// and for a compositing manager (the root pixmap it tiles).
bool setDesktopColour(QRgb colour);

// What the screen shows, saved as screenshots/<name>.png in the build tree.
QImage screenshot(const std::string& name);
// The whole screen as a screenshot tool that reads windows one by one gets
// it (`xwd -root`): where a window of another depth than the root lies (a
// see-through window), the tool takes that window's own pixels for its whole
// rectangle, whatever its shape. Saved as screenshots/<name>.png too.
QImage xwdScreenshot(const std::string& name);

// The root window's mapped children, bottom to top: the X server's stacking
// order of top-level windows (for managed ones, the window manager's frames).
std::vector<uint32_t> mappedTopLevels();
// The root's child that holds the window (itself, or its window manager frame).
uint32_t topLevelOf(uint32_t window);
// A window named so (WM_NAME, e.g. "xlogo"), top-level or in a window manager
// frame; 0 when none.
uint32_t windowNamed(const std::string& name);

// The largest difference of the three channels.
int colourDistance(QRgb a, QRgb b);
