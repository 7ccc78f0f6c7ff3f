/*
 * Walks the tags of an XML property list once, without building a tree, and records its integers,
 * dates and dictionaries in document order. The run loop jumps from one '<' to the next and hands
 * the markup to a handler, which moves m_at past it or records an error; the first error ends the
 * walk. Start and end tags keep a stack of open element names, and a second stack of open
 * dictionaries says whose entry count a key raises. Integers and dates are read whole, end tag
 * included, and do not enter the stack.
 */
#include "platform/core/PropertyListDate.h"
#include "platform/core/PropertyListScan.h"

#include <cstdint>
#include <limits>

namespace {

bool isXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isXmlSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isXmlSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

int digitValue(char c, int base) {
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    // A digit too large for the base is refused too: 'a' is 10, so it gives -1 in base 10.
    return value < base ? value : -1;
}

// The text of an <integer>: an optional sign, then decimal digits or 0x and
// hexadecimal ones.
std::optional<int64_t> integerOf(std::string_view text, std::string& error) {
    text = trimmed(text);
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    int base = 10;
    // The length test leaves a bare "0x" to the decimal branch, where the 'x' is refused.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) {
        error = "the property list holds an integer that is not a whole number";
        return std::nullopt;
    }
    uint64_t magnitude = 0;
    bool overflow = false;
    for (char c : text) {
        const int digit = digitValue(c, base);
        if (digit < 0) {
            error = "the property list holds an integer that is not a whole number";
            return std::nullopt;
        }
        // Tested before multiplying, as unsigned arithmetic would wrap unnoticed. In base 10 a
        // magnitude of 1844674407370955161 still takes a 5, giving 2^64 - 1, but not a 6. The loop
        // goes on after an overflow, so a later character that is no digit is still reported as
        // such.
        if (magnitude > (std::numeric_limits<uint64_t>::max() - uint64_t(digit)) / uint64_t(base))
            overflow = true;
        else
            magnitude = magnitude * uint64_t(base) + uint64_t(digit);
    }
    // The negative range reaches one further: -9223372036854775808 is read, while
    // 9223372036854775808 is refused.
    const uint64_t limit = negative ? uint64_t(INT64_MAX) + 1 : uint64_t(INT64_MAX);
    if (overflow || magnitude > limit) {
        error = "the property list holds an integer beyond 64 bits";
        return std::nullopt;
    }
    if (!negative)
        return int64_t(magnitude);
    // INT64_MIN is returned by name, because its magnitude has no positive int64_t to negate.
    return magnitude == uint64_t(INT64_MAX) + 1 ? INT64_MIN : -int64_t(magnitude);
}

// Walks the markup of an XML property list: elements and their nesting,
// skipping the declaration, processing instructions, the document type,
// comments, character data and text.
class XmlScanner {
public:
    // Keeps only a view: the bytes must outlive the scanner. The result owns its strings and holds
    // no view into them.
    explicit XmlScanner(std::string_view bytes)
        : m_bytes(bytes) {}

    PropertyListScan run() {
        // XML has no place for U+0000, not even as a reference; libplist would
        // cut a string or a key there, or stop the program on a check of its own.
        if (m_bytes.find('\0') != std::string_view::npos)
            fail("the property list holds a NUL character");
        while (m_scan.error.empty() && m_at < m_bytes.size()) {
            const size_t open = m_bytes.find('<', m_at);
            if (open == std::string_view::npos)
                break;
            m_at = open;
            // The longer prefixes are tested before "<!", which they share. Taken for a document
            // type, a comment with an apostrophe would open a quoted value and hide the '>' that
            // ends it.
            if (startsWith("<!--"))
                skipPast("-->");
            else if (startsWith("<![CDATA["))
                skipPast("]]>");
            else if (startsWith("<?"))
                skipPast("?>");
            else if (startsWith("<!"))
                skipDocumentType();
            else if (startsWith("</"))
                endTag();
            else
                startTag();
        }
        // Moves the result out, so a scanner runs once.
        return std::move(m_scan);
    }

private:
    bool startsWith(std::string_view prefix) const { return m_bytes.substr(m_at, prefix.size()) == prefix; }

    // Keeps the first error: a later one does not replace it.
    void fail(std::string message) {
        if (m_scan.error.empty())
            m_scan.error = std::move(message);
    }

    // The markup ends before its end: nothing more to read.
    void truncated() {
        fail("the property list is truncated");
        m_at = m_bytes.size();
    }

    void skipPast(std::string_view end) {
        const size_t found = m_bytes.find(end, m_at);
        if (found == std::string_view::npos) {
            truncated();
            return;
        }
        m_at = found + end.size();
    }

    // <!DOCTYPE ...> with an optional internal subset in brackets.
    void skipDocumentType() {
        const size_t end = markupEnd(true);
        if (end == std::string_view::npos) {
            truncated();
            return;
        }
        m_at = end + 1;
    }

    // The '>' that ends the markup starting at m_at: quoted values may hold
    // one, and so may a bracketed part where `brackets` allows one.
    size_t markupEnd(bool brackets = false) const {
        int depth = 0;
        char quote = 0;
        for (size_t i = m_at + 1; i < m_bytes.size(); ++i) {
            const char c = m_bytes[i];
            // Inside quotes only the same quote character counts, so the '>' in <a b=">"> does not
            // end the tag.
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (brackets && c == '[') {
                ++depth;
            } else if (brackets && c == ']') {
                --depth;
            } else if (c == '>' && depth <= 0) {
                return i;
            }
        }
        return std::string_view::npos;
    }

    std::string_view nameAt(size_t from, size_t end) const {
        size_t stop = from;
        while (stop < end && !isXmlSpace(m_bytes[stop]) && m_bytes[stop] != '/' && m_bytes[stop] != '>')
            ++stop;
        return m_bytes.substr(from, stop - from);
    }

    void startTag() {
        const size_t end = markupEnd();
        if (end == std::string_view::npos) {
            truncated();
            return;
        }
        const std::string_view name = nameAt(m_at + 1, end);
        const bool empty = m_bytes[end - 1] == '/';
        m_at = end + 1;

        // Counts a key only when it stands directly in the innermost open dictionary. In
        // <plist><dict><key> the dictionary was noted at depth 1 and two elements are open at the
        // key, so 1 + 1 matches. A key inside an array of that dictionary finds three open and is
        // not counted. This must run before the key itself is pushed.
        if (name == "key" && !m_dictionaries.empty() && m_dictionaries.back().depth + 1 == m_open.size())
            ++m_scan.items[m_dictionaries.back().item].entries;
        if (name == "dict") {
            // Recorded at the start tag, so a dictionary comes before its contents. An empty one
            // keeps 0 entries and is never opened.
            m_scan.items.push_back({PropertyListScan::Item::Kind::Dictionary});
            if (!empty)
                m_dictionaries.push_back({m_open.size(), m_scan.items.size() - 1});
        }
        // Returns before the push below, since scalar also consumes the end tag.
        if (name == "integer" || name == "date") {
            scalar(name, empty);
            return;
        }
        if (empty)
            return;
        m_open.push_back(name);
        // The limit is on open elements, the outermost included: 512 may be open, and the 513th
        // fails.
        if (m_open.size() > size_t(PropertyListScan::kMaximumDepth))
            fail("the file is nested too deeply");
    }

    void endTag() {
        const size_t end = markupEnd();
        if (end == std::string_view::npos) {
            truncated();
            return;
        }
        const std::string_view name = nameAt(m_at + 2, end);
        m_at = end + 1;
        // End tags must close the elements in reverse order, so <array><dict></array> is refused.
        if (m_open.empty() || m_open.back() != name) {
            fail("the contents are not a property list");
            return;
        }
        m_open.pop_back();
        // Compared after the pop: the number of open elements is then back to what it was when the
        // dictionary was noted.
        if (name == "dict" && !m_dictionaries.empty() && m_dictionaries.back().depth == m_open.size())
            m_dictionaries.pop_back();
    }

    // The text of an <integer> or a <date>, up to its end tag.
    void scalar(std::string_view name, bool empty) {
        std::string_view text;
        if (!empty) {
            const size_t close = m_bytes.find('<', m_at);
            if (close == std::string_view::npos) {
                truncated();
                return;
            }
            text = m_bytes.substr(m_at, close - m_at);
            m_at = close;
            // The text must run straight to its own end tag: a comment or another element inside
            // the number or date is refused.
            if (!startsWith("</") || nameAt(m_at + 2, m_bytes.size()) != name) {
                fail("the contents are not a property list");
                return;
            }
            endTagOfScalar();
        }
        // An empty element arrives here with empty text, which neither reader accepts, so
        // <integer/> and <date/> end in an error.
        PropertyListScan::Item item{name == "integer" ? PropertyListScan::Item::Kind::Integer
                                                      : PropertyListScan::Item::Kind::Date};
        if (name == "integer") {
            std::string error;
            auto value = integerOf(text, error);
            if (!value)
                return fail(error);
            item.integer = *value;
        } else {
            auto value = PropertyListDate::fromXmlText(trimmed(text));
            if (!value)
                return fail("the property list holds a date that cannot be read");
            item.date = *value;
        }
        m_scan.items.push_back(item);
    }

    // Leaves m_at after the end tag, whose name scalar has already compared.
    void endTagOfScalar() {
        const size_t end = markupEnd();
        m_at = end == std::string_view::npos ? m_bytes.size() : end + 1;
    }

    struct OpenDictionary {
        // The number of elements open before the dictionary was pushed.
        size_t depth;
        // An index into the items rather than a pointer, as the vector may move its storage while
        // it grows.
        size_t item;
    };

    std::string_view m_bytes;
    size_t m_at = 0;
    // The names of the open elements, outermost first, as views into m_bytes.
    std::vector<std::string_view> m_open;
    std::vector<OpenDictionary> m_dictionaries;
    PropertyListScan m_scan;
};

} // namespace

PropertyListScan PropertyListScan::xml(std::string_view bytes) {
    return XmlScanner(bytes).run();
}
