/*
 * Records which tags each view carries and finds tagged views below an anchor by walking the
 * widget tree. Registration fills one table keyed by view address, and the destroyed signal
 * empties it again. Searches read the tree afresh on each call, so they follow views that have
 * since moved. The extract() overloads and viewWithTag() go through the shared instance, differing
 * in what they do when nothing matches.
 */
#include "toolkit/LayoutTagManager.h"

#include "platform/core/Log.h"

#include <QWidget>

namespace {

// Child order decides search order, and QWidget's raise() and lower() change it. Dialogs parented
// to the view are among its children too.
QList<QWidget*> subviewsOf(const QWidget* view) {
    return view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

} // namespace

LayoutTagManager& LayoutTagManager::shared() {
    static LayoutTagManager manager;
    return manager;
}

LayoutTagManager::~LayoutTagManager() {
    // The connected lambdas capture this manager, so a view that outlives it would otherwise call
    // into a destroyed table.
    for (auto& [view, entry] : m_tagsByView)
        QObject::disconnect(entry.destroyedConnection);
}

void LayoutTagManager::registerView(QWidget* view, LayoutTagPointer tag) {
    auto found = m_tagsByView.find(view);
    if (found != m_tagsByView.end()) {
        // The view's first registration already connected its destroyed signal, so only the tag is
        // added.
        found->second.tags.push_back(std::move(tag));
        return;
    }
    Entry entry;
    entry.tags.push_back(std::move(tag));
    // The table holds its keys weakly: the entry goes when the view does.
    entry.destroyedConnection =
        QObject::connect(view, &QObject::destroyed, [this, view] { m_tagsByView.erase(view); });
    m_tagsByView.emplace(view, std::move(entry));
}

std::optional<std::vector<LayoutTagPointer>> LayoutTagManager::layoutTags(const QWidget* view) const {
    auto found = m_tagsByView.find(view);
    if (found == m_tagsByView.end())
        return std::nullopt;
    // The caller gets a copy of the list; later registrations do not show up in it.
    return found->second.tags;
}

bool LayoutTagManager::carries(const QWidget* view, const LayoutTag* tag) const {
    auto found = m_tagsByView.find(view);
    if (found == m_tagsByView.end())
        return false;
    for (const auto& candidate : found->second.tags) {
        // Compares addresses, so another tag with the same description does not match.
        if (candidate.get() == tag)
            return true;
    }
    return false;
}

std::vector<QWidget*> LayoutTagManager::allWithTag(const QWidget* anchored,
                                                   const LayoutTagPointer& tag) const {
    std::vector<QWidget*> result;
    const auto subviews = subviewsOf(anchored);
    for (QWidget* subview : subviews) {
        auto found = m_tagsByView.find(subview);
        if (found == m_tagsByView.end())
            continue;
        // The loop goes on after a match, so a view registered twice with the tag appears twice in
        // the result.
        for (const auto& candidate : found->second.tags) {
            if (candidate.get() == tag.get())
                result.push_back(subview);
        }
    }
    // A second pass keeps tagged children ahead of deeper views: if A, its child A1 and A's
    // sibling B all carry the tag, the result is A, B, A1.
    for (QWidget* subview : subviews) {
        auto below = allWithTag(subview, tag);
        result.insert(result.end(), below.begin(), below.end());
    }
    return result;
}

QWidget* LayoutTagManager::firstViewWithTag(const QWidget* anchored, const LayoutTagPointer& tag) const {
    const auto subviews = subviewsOf(anchored);
    for (QWidget* subview : subviews) {
        if (carries(subview, tag.get()))
            return subview;
    }
    // This is not a search by depth. When neither child A nor B matches, A's whole subtree is
    // tried first, so a match three levels down in A wins over a direct child of B.
    for (QWidget* subview : subviews) {
        if (QWidget* found = firstViewWithTag(subview, tag))
            return found;
    }
    return nullptr;
}

// Being static, it reads the shared table whichever instance extract() was called on.
QWidget* LayoutTagManager::extractOne(const QWidget* anchored, const LayoutTagPointer& tag) {
    QWidget* view = shared().firstViewWithTag(anchored, tag);
    if (!view)
        fatal("");
    return view;
}

std::tuple<QWidget*, QWidget*> LayoutTagManager::extract(const QWidget* anchored,
                                                         const LayoutTagPointer& tag1,
                                                         const LayoutTagPointer& tag2) const {
    // Each tag is searched for from the anchor on its own, so one view carrying both tags is
    // returned in both places.
    QWidget* first = extractOne(anchored, tag1);
    QWidget* second = extractOne(anchored, tag2);
    return {first, second};
}

std::tuple<QWidget*, QWidget*, QWidget*> LayoutTagManager::extract(const QWidget* anchored,
                                                                   const LayoutTagPointer& tag1,
                                                                   const LayoutTagPointer& tag2,
                                                                   const LayoutTagPointer& tag3) const {
    QWidget* first = extractOne(anchored, tag1);
    QWidget* second = extractOne(anchored, tag2);
    QWidget* third = extractOne(anchored, tag3);
    return {first, second, third};
}

std::tuple<QWidget*, QWidget*, QWidget*, QWidget*>
LayoutTagManager::extract(const QWidget* anchored, const LayoutTagPointer& tag1, const LayoutTagPointer& tag2,
                          const LayoutTagPointer& tag3, const LayoutTagPointer& tag4) const {
    QWidget* first = extractOne(anchored, tag1);
    QWidget* second = extractOne(anchored, tag2);
    QWidget* third = extractOne(anchored, tag3);
    QWidget* fourth = extractOne(anchored, tag4);
    return {first, second, third, fourth};
}

// Gives null when no view matches, unlike extract(), which stops the program.
QWidget* viewWithTag(const QWidget* anchor, const LayoutTagPointer& tag) {
    return LayoutTagManager::shared().firstViewWithTag(anchor, tag);
}
