/*
 * Pairs a new zero-sized field with a binding that is not yet activated.
 */
#include "toolkit/IntegerInputFieldDirective.h"

BuiltView IntegerInputFieldDirective::buildLeaf() const {
    auto* field = new IntegerTextField;
    field->setGeometry(0, 0, 0, 0);
    return {IntegerTextFieldBinding::create(field, string), field};
}
