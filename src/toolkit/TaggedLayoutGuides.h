#pragma once

#include "toolkit/LayoutTag.h"

#include <map>
#include <memory>

class LayoutGuide;
class QWidget;

// A view's table of layout guides by tag (tags compare by description),
// through which a Tag recipe finds a guide when no view carries the tag. The
// table goes with its view.
class TaggedLayoutGuides {
public:
    using Table = std::map<LayoutTag, std::shared_ptr<LayoutGuide>>;

    // The view's table; empty when nothing was stored for it.
    static Table of(const QWidget* view);
    // Replaces the view's table. The guides should be the view's own.
    static void store(QWidget* view, Table table);
};
