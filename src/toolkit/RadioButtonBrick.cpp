/*
 * Runs a radio button whose clicks end in one replaceable closure. Qt's clicked signal reaches
 * actionMethod, which passes on the state after the click. setChecked does not emit clicked, so a
 * binding can update the button without calling the closure.
 */
#include "toolkit/RadioButtonBrick.h"

#include "toolkit/ControlSize.h"

#include "platform/core/Log.h"
#include "platform/layout/LayoutView.h"

RadioButtonBrick::RadioButtonBrick(const std::string& title, QWidget* parent)
    : QRadioButton(parent) {
    setGeometry(0, 0, 0, 0);
    // Qt otherwise switches off sibling radio buttons under the same parent, behind the back of
    // their bound variables.
    setAutoExclusive(false);
    LayoutView::of(this)->setTranslatesAutoresizingMaskIntoConstraints(false);
    setText(QString::fromStdString(title));
}

void RadioButtonBrick::initWithCoder() {
    fatal("");
}

void RadioButtonBrick::setRadioButtonChangeFunc(std::function<void(bool)> function) {
    m_actualRadioButtonFunc = std::move(function);
    // Connects once; a second connection would run the closure twice per click.
    if (!m_hasTarget) {
        m_hasTarget = true;
        connect(this, &QRadioButton::clicked, this, &RadioButtonBrick::actionMethod);
    }
}

void RadioButtonBrick::actionMethod() {
    if (m_actualRadioButtonFunc)
        m_actualRadioButtonFunc(isChecked());
}

void RadioButtonBrick::nextCheckState() {
    // A radio button is switched on by a click, never off.
    setChecked(true);
}

RadioButtonBrick& RadioButtonBrick::small() {
    setControlSizeAndSystemFont(this, ControlSize::small);
    return *this;
}

RadioButtonBrick& RadioButtonBrick::mini() {
    setControlSizeAndSystemFont(this, ControlSize::mini);
    return *this;
}
