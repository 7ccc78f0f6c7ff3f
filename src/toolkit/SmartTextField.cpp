#include "toolkit/SmartTextField.h"

#include "toolkit/TextFieldSizes.h"

#include "platform/layout/LayoutView.h"

SmartTextField::SmartTextField(QWidget* parent)
    : TextField(parent) {
    setGeometry(0, 0, 0, 0);
    LayoutView::of(this)->setTranslatesAutoresizingMaskIntoConstraints(false);
    setUsesSingleLineMode(true);
    setSelectable(true);
    setBordered(true);
    setBezeled(false);
}

SmartTextField& SmartTextField::small() {
    TextFieldSizes::small(*this);
    return *this;
}

SmartTextField& SmartTextField::mini() {
    TextFieldSizes::mini(*this);
    return *this;
}
