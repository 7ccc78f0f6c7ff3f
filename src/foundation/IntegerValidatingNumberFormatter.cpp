/*
 * Judges the whole text as acceptable or invalid, with no intermediate state, so a lone sign is
 * refused.
 */
#include "foundation/IntegerValidatingNumberFormatter.h"

#include <charconv>

IntegerValidatingNumberFormatter::IntegerValidatingNumberFormatter(QObject* parent)
    : QValidator(parent) {}

bool IntegerValidatingNumberFormatter::isPartialStringValid(const std::string& text) const {
    if (text.empty())
        return true;
    size_t digitsStart = (text[0] == '+' || text[0] == '-') ? 1 : 0;
    if (digitsStart == text.size())
        return false;
    // Without this check "+-5" would pass, because from_chars starts after the plus and would read
    // -5.
    for (size_t i = digitsStart; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
    }
    // from_chars takes a minus sign but no plus sign.
    const char* begin = text.data() + (text[0] == '+' ? 1 : 0);
    const char* end = text.data() + text.size();
    int64_t value = 0;
    auto [rest, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || rest != end)
        return false;
    // The minimum is not checked because typing 15 with a minimum of 10 passes through 1.
    if (m_maximum && value > *m_maximum)
        return false;
    return true;
}

QValidator::State IntegerValidatingNumberFormatter::validate(QString& input, int&) const {
    return isPartialStringValid(input.toStdString()) ? Acceptable : Invalid;
}
