#pragma once

class TextField;

// The size operations of every text field (labels included): each sets the
// control size, then the system font of that size, and returns the field.
class TextFieldSizes {
public:
    static TextField& regular(TextField& field);
    static TextField& small(TextField& field);
    static TextField& mini(TextField& field);

    static TextField* regular(TextField* field) { return &regular(*field); }
    static TextField* small(TextField* field) { return &small(*field); }
    static TextField* mini(TextField* field) { return &mini(*field); }
};
