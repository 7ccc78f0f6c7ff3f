/*
 * Pairs a new field with a binding that stays idle until activated.
 */
#include "toolkit/StringInputFieldDirective.h"

BuiltView StringInputFieldDirective::buildLeaf() const {
    auto* field = new SmartTextField;
    field->regular();
    return {TextFieldBinding::create(field, string), field};
}
