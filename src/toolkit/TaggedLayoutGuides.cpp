/*
 * Keeps the guide tables in one process-wide map keyed by view address, apart from the views
 * themselves.
 */
#include "toolkit/TaggedLayoutGuides.h"

#include <QObject>
#include <QWidget>

#include <unordered_map>

namespace {

std::unordered_map<const QWidget*, TaggedLayoutGuides::Table>& tables() {
    static std::unordered_map<const QWidget*, TaggedLayoutGuides::Table> byView;
    return byView;
}

} // namespace

TaggedLayoutGuides::Table TaggedLayoutGuides::of(const QWidget* view) {
    const auto found = tables().find(view);
    return found == tables().end() ? Table{} : found->second;
}

void TaggedLayoutGuides::store(QWidget* view, Table table) {
    // Read before the assignment below inserts the key, so that each view gets a single cleanup
    // connection. That cleanup keeps a later widget at the same address from inheriting the table.
    const bool known = tables().contains(view);
    tables()[view] = std::move(table);
    if (!known)
        QObject::connect(view, &QObject::destroyed, [view] { tables().erase(view); });
}
