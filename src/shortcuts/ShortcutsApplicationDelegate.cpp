/*
 * Keeps one unowned pointer, null until set, through which callers reach the current delegate;
 * setting it again replaces it.
 */
#include "shortcuts/ShortcutsApplicationDelegate.h"

namespace {

ShortcutsApplicationDelegate* g_delegate = nullptr;

} // namespace

ShortcutsApplicationDelegate* ShortcutsApplicationDelegate::sharedInstance() {
    return g_delegate;
}

void ShortcutsApplicationDelegate::setSharedInstance(ShortcutsApplicationDelegate* delegate) {
    g_delegate = delegate;
}
