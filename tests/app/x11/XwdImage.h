#pragma once

#include <QImage>
#include <string>
#include <vector>

// What `xwd` reads from the X server, as an image: `xwd -root` reads the
// screen window by window (a see-through window's own pixels for its whole
// rectangle); `xwd -id W` reads one window's contents, which a compositing
// manager keeps even where other windows cover it.
class XwdImage {
public:
    // Runs xwd with the arguments (after "-silent"); a null image when it fails.
    static QImage capture(const std::vector<std::string>& arguments);
    // A true-colour XWD dump as an image; null for a dump of another kind.
    static QImage fromDump(const QByteArray& dump);
};
