/*
 * Gives the window tests direct access to the X server over the xcb connection Qt already holds,
 * so a QGuiApplication must exist before the window queries, setDesktopColour or screenshot are
 * used. Painting sets the root twice, as a background and as a pixmap named in a root property.
 * The queries walk the window tree with blocking round trips and treat a missing reply as a window
 * that has gone. Replies are malloc'd by xcb and are freed here, after the last use of the arrays
 * inside them.
 */
#include "X11WindowTestDesktop.h"

#include "XwdImage.h"
#include "support/ChildProcess.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <xcb/xcb.h>

namespace fs = std::filesystem;

namespace {

// Qt owns this connection, so callers must not close it. It needs the xcb platform plugin, as
// nativeInterface gives null on another.
xcb_connection_t* connection() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_screen_t* firstScreen() {
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data;
}

// Passing 0 for only_if_exists makes the server create the atom when nobody has used the name yet.
// A failed request gives XCB_ATOM_NONE.
xcb_atom_t atom(const char* name) {
    xcb_connection_t* c = connection();
    auto* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return value;
}

} // namespace

bool setDesktopColour(QRgb colour) {
    char name[16];
    // The mask drops alpha, which would otherwise add two digits: 0xff336699 becomes "#336699".
    std::snprintf(name, sizeof name, "#%06x", colour & 0xffffff);
    if (!testDesktop().setRootColour(name))
        return false;
    // A compositing manager paints the desktop from the root pixmap, tiled. The
    // pixmap lives as long as this process's connection.
    xcb_connection_t* c = connection();
    xcb_screen_t* screen = firstScreen();
    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    xcb_create_pixmap(c, screen->root_depth, pixmap, screen->root, 8, 8);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    // The RGB value serves directly as a pixel value, which suits a root visual with red in bits
    // 16 to 23, green in 8 to 15 and blue in 0 to 7.
    const uint32_t foreground = colour & 0xffffff;
    xcb_create_gc(c, gc, pixmap, XCB_GC_FOREGROUND, &foreground);
    const xcb_rectangle_t all{0, 0, 8, 8};
    xcb_poly_fill_rectangle(c, pixmap, gc, 1, &all);
    xcb_free_gc(c, gc);
    // The property holds only the pixmap's id, so the pixmap has to stay allocated after this
    // call, unlike the graphics context.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, screen->root, atom("_XROOTPMAP_ID"), XCB_ATOM_PIXMAP, 32, 1,
                        &pixmap);
    // Requests wait in a client-side buffer until the flush. Settling then gives a compositing
    // manager time to repaint before the caller looks at the screen.
    xcb_flush(c);
    settle(300);
    return true;
}

QImage screenshot(const std::string& name) {
    QImage image = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    const fs::path folder = fs::path(OSTREL_BINARY_DIR) / "screenshots";
    fs::create_directories(folder);
    image.save(QString::fromStdString((folder / (name + ".png")).string()));
    return image;
}

QImage xwdScreenshot(const std::string& name) {
    const fs::path folder = fs::path(OSTREL_BINARY_DIR) / "screenshots";
    fs::create_directories(folder);
    const QImage image = XwdImage::capture({"-root"});
    image.save(QString::fromStdString((folder / (name + ".png")).string()));
    return image;
}

std::vector<uint32_t> mappedTopLevels() {
    xcb_connection_t* c = connection();
    std::vector<uint32_t> windows;
    auto* tree = xcb_query_tree_reply(c, xcb_query_tree(c, firstScreen()->root), nullptr);
    if (!tree)
        return windows;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
        auto* attributes =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr);
        // A window can be destroyed between the tree query and this one, which leaves no
        // attributes; it is skipped.
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
            windows.push_back(children[i]);
        std::free(attributes);
    }
    std::free(tree);
    return windows;
}

// Climbs from parent to parent until the next step would be the root: for a client in a frame it
// returns the frame. The root itself has parent 0, so it gives 0, as does a window that has gone.
uint32_t topLevelOf(uint32_t window) {
    xcb_connection_t* c = connection();
    const xcb_window_t root = firstScreen()->root;
    while (window) {
        auto* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
        if (!tree)
            return 0;
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (parent == root)
            return window;
        window = parent;
    }
    return 0;
}

namespace {

// The window's name (WM_NAME), empty when it has none or is gone.
std::string nameOf(xcb_connection_t* c, xcb_window_t window) {
    // The length is counted in 4-byte units, so at most 1024 bytes of the name are read. The value
    // has no terminating zero, hence the explicit length below.
    auto* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
    std::string name;
    if (reply) {
        name.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                    size_t(xcb_get_property_value_length(reply)));
        std::free(reply);
    }
    return name;
}

// Searches depth first and tests a window before its descendants, so a frame with the same name
// wins over its client. A depth of 2 covers three levels below the parent. An empty name matches
// the first window without one.
uint32_t findNamed(xcb_connection_t* c, xcb_window_t parent, const std::string& name, int depth) {
    auto* tree = xcb_query_tree_reply(c, xcb_query_tree(c, parent), nullptr);
    if (!tree)
        return 0;
    uint32_t found = 0;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) {
        if (nameOf(c, children[i]) == name)
            found = children[i];
        else if (depth > 0)
            found = findNamed(c, children[i], name, depth - 1);
    }
    std::free(tree);
    return found;
}

} // namespace

uint32_t windowNamed(const std::string& name) {
    // Top-level windows and the clients inside window manager frames.
    return findNamed(connection(), firstScreen()->root, name, 2);
}

// Alpha is ignored. For (10, 20, 30) and (12, 15, 30) the differences are 2, 5 and 0, so the
// distance is 5.
int colourDistance(QRgb a, QRgb b) {
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}
