/*
 * Sets a text field's control size and matching font, handing back the same field so that calls
 * can be nested or chained. The pointer overloads forward here and need a non-null field.
 */
#include "toolkit/TextFieldSizes.h"

#include "toolkit/ControlSize.h"

#include "foundation/TextField.h"

TextField& TextFieldSizes::regular(TextField& field) {
    setControlSizeAndSystemFont(&field, ControlSize::regular);
    return field;
}

TextField& TextFieldSizes::small(TextField& field) {
    setControlSizeAndSystemFont(&field, ControlSize::small);
    return field;
}

TextField& TextFieldSizes::mini(TextField& field) {
    setControlSizeAndSystemFont(&field, ControlSize::mini);
    return field;
}
