/*
 * Looks up translated text through a replaceable hook and fills placeholders in format strings.
 * The formatter walks the format once, copying plain text and parsing each placeholder by hand; a
 * number is reformatted only when a precision asks for it. Malformed placeholders stay in the
 * result as text, so a bad translation cannot make it read past the arguments.
 */
#include "platform/core/Localization.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

LocalizationHook& hook() {
    static LocalizationHook instance;
    return instance;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Text that does not start with a number is returned unchanged. "12.345" with precision 1 and 'f'
// gives "12.3".
std::string withPrecision(const std::string& argument, int precision, char conversion) {
    const char* begin = argument.c_str();
    char* end = nullptr;
    double value = std::strtod(begin, &end);
    if (end == begin)
        return argument;
    // Fixed formats chosen here; only the precision comes from the format text.
    const char* pattern = conversion == 'e' ? "%.*e" : conversion == 'g' ? "%.*g" : "%.*f";
    // The first call only measures. The buffer has one more byte for the terminating zero, which
    // is cut off again afterwards.
    int needed = std::snprintf(nullptr, 0, pattern, precision, value);
    if (needed <= 0)
        return argument;
    std::string text(static_cast<size_t>(needed) + 1, '\0');
    std::snprintf(text.data(), text.size(), pattern, precision, value);
    text.resize(static_cast<size_t>(needed));
    return text;
}

} // namespace

std::string localizedString(const std::string& table, const std::string& key,
                            const std::string& englishDefault) {
    if (auto& translate = hook()) {
        // Only a missing answer falls back to English; an empty translation is used as it is.
        if (auto text = translate(table, key))
            return *text;
    }
    return englishDefault;
}

void setLocalizationHook(LocalizationHook newHook) {
    hook() = std::move(newHook);
}

std::string formatPositional(const std::string& format, const std::vector<std::string>& args) {
    std::string result;
    result.reserve(format.size());
    size_t nextArgument = 0;
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c != '%') {
            result.push_back(c);
            ++i;
            continue;
        }
        size_t start = i++;
        if (i < format.size() && format[i] == '%') {
            result.push_back('%');
            ++i;
            continue;
        }
        // Optional "n$" position.
        std::optional<size_t> position;
        // The digits are read ahead without moving `i`, as they may turn out to be a width. "%2$@"
        // selects index 1, while in "%12d" no '$' follows and the 12 is skipped below.
        size_t scan = i;
        size_t number = 0;
        while (scan < format.size() && isDigit(format[scan]) && scan - i < 4)
            number = number * 10 + (format[scan++] - '0');
        if (scan > i && scan < format.size() && format[scan] == '$' && number > 0) {
            position = number - 1;
            i = scan + 1;
        }
        // Flags and width are accepted and ignored.
        while (i < format.size() && (format[i] == '-' || format[i] == '+' || format[i] == ' ' ||
                                     format[i] == '0' || format[i] == '#' || format[i] == '\''))
            ++i;
        while (i < format.size() && isDigit(format[i]))
            ++i;
        int precision = -1;
        if (i < format.size() && format[i] == '.') {
            ++i;
            precision = 0;
            // Reading stops once the value reaches 100, so it never exceeds 999 and cannot
            // overflow. A dot without digits means precision 0.
            while (i < format.size() && isDigit(format[i]) && precision < 100)
                precision = precision * 10 + (format[i++] - '0');
        }
        while (i < format.size() &&
               (format[i] == 'l' || format[i] == 'h' || format[i] == 'q' || format[i] == 'z'))
            ++i;
        // The format ended inside a placeholder, so its text is kept from the percent sign on.
        if (i >= format.size()) {
            result.append(format, start, std::string::npos);
            break;
        }
        char conversion = format[i];
        static const std::string conversions = "@dDiuUsSfFgGeExXoc";
        if (conversions.find(conversion) == std::string::npos) {
            // Not a placeholder: keep the text as written.
            result.append(format, start, i - start);
            // The offending character is not consumed: the next pass handles it, which matters
            // when it is itself a '%' that starts a placeholder.
            continue;
        }
        ++i;
        // An explicit position does not move the running counter: "%2$@ %@" takes the second
        // argument, then the first.
        size_t index = position ? *position : nextArgument++;
        std::string argument = index < args.size() ? args[index] : std::string();
        char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(conversion)));
        if (precision >= 0 && (lower == 'f' || lower == 'g' || lower == 'e'))
            argument = withPrecision(argument, precision, lower);
        result += argument;
    }
    return result;
}
