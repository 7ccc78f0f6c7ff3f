/*
 * Maps keys to guarded view pointers and hands out references that share ownership of the set,
 * though not of the views.
 */
#include "toolkit/ViewCaptures.h"

#include "toolkit/ViewCaptureReference.h"

std::shared_ptr<ViewCaptures> ViewCaptures::create() {
    return std::shared_ptr<ViewCaptures>(new ViewCaptures);
}

void ViewCaptures::captureView(QWidget* view, const std::string& key) {
    m_capturedViews[key] = view;
}

QWidget* ViewCaptures::getView(const std::string& key) const {
    const auto found = m_capturedViews.find(key);
    return found == m_capturedViews.end() ? nullptr : found->second.data();
}

ViewCaptureReference ViewCaptures::operator[](const std::string& key) {
    // shared_from_this() needs a set already held by a shared_ptr, which create() provides.
    return ViewCaptureReference(shared_from_this(), key);
}
