/*
 * A plain clip view with its flipped flag set at construction.
 */
#include "toolkit/FlippedClipView.h"

FlippedClipView::FlippedClipView(QWidget* parent)
    : ClipView(parent) {
    setFlipped(true);
}
