#pragma once

#include "toolkit/LayoutTag.h"

#include <QMetaObject>

#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

class QWidget;

// Keeps, per view, the ordered list of tags registered for it and answers
// searches below an anchor view. Views are held weakly: when one is
// destroyed its entry goes with it.
class LayoutTagManager {
public:
    static LayoutTagManager& shared();

    LayoutTagManager() = default;
    ~LayoutTagManager();
    LayoutTagManager(const LayoutTagManager&) = delete;
    LayoutTagManager& operator=(const LayoutTagManager&) = delete;

    // Appends the tag to the view's list; the same tag twice is listed twice.
    void registerView(QWidget* view, LayoutTagPointer tag);

    // The view's tags in registration order, or none when it was never registered.
    std::optional<std::vector<LayoutTagPointer>> layoutTags(const QWidget* view) const;

    // Every view below the anchor carrying the tag: the anchor's tagged
    // children first, then each child's subtree results in child order.
    std::vector<QWidget*> allWithTag(const QWidget* anchored, const LayoutTagPointer& tag) const;

    // The first view below the anchor carrying the tag: all children are
    // tested before any grandchild, a child's subtree before the next one's.
    QWidget* firstViewWithTag(const QWidget* anchored, const LayoutTagPointer& tag) const;

    // The first view for each tag, looked up through the shared manager.
    // A tag that no view below the anchor carries stops the program.
    std::tuple<QWidget*, QWidget*> extract(const QWidget* anchored, const LayoutTagPointer& tag1,
                                           const LayoutTagPointer& tag2) const;
    std::tuple<QWidget*, QWidget*, QWidget*> extract(const QWidget* anchored, const LayoutTagPointer& tag1,
                                                     const LayoutTagPointer& tag2,
                                                     const LayoutTagPointer& tag3) const;
    std::tuple<QWidget*, QWidget*, QWidget*, QWidget*>
    extract(const QWidget* anchored, const LayoutTagPointer& tag1, const LayoutTagPointer& tag2,
            const LayoutTagPointer& tag3, const LayoutTagPointer& tag4) const;

    // The number of views that have an entry (entries vanish with their views).
    size_t registeredViewCount() const { return m_tagsByView.size(); }
    bool hasEntry(const QWidget* view) const { return m_tagsByView.contains(view); }

private:
    struct Entry {
        std::vector<LayoutTagPointer> tags;
        QMetaObject::Connection destroyedConnection;
    };

    static QWidget* extractOne(const QWidget* anchored, const LayoutTagPointer& tag);
    bool carries(const QWidget* view, const LayoutTag* tag) const;

    std::unordered_map<const QWidget*, Entry> m_tagsByView;
};

// The first view below `anchor` carrying `tag`, through the shared manager.
QWidget* viewWithTag(const QWidget* anchor, const LayoutTagPointer& tag);
