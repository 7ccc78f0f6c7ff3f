#include "toolkit/SingleLineLabel.h"

SingleLineLabel::SingleLineLabel(const std::string& title)
    : textInsets(0, 2, 0, 2)
    , m_stringValue(title) {}

SingleLineLabel& SingleLineLabel::small() {
    size = ControlSize::small;
    return *this;
}

SingleLineLabel& SingleLineLabel::mini() {
    size = ControlSize::mini;
    return *this;
}
