#include "foundation/NiblessViewController.h"

NiblessViewController::NiblessViewController(const std::function<void()>& buildFunc)
    : m_delayedBuild(true) {
    if (buildFunc)
        buildFunc();
}

NiblessViewController::~NiblessViewController() {
    if (m_view && !m_view->parent())
        delete m_view.data();
}
