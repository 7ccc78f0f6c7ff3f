#include "platform/core/PropertyListDate.h"
#include "platform/core/PropertyListScan.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Walks the object graph of a binary property list ("bplist00": objects, an
// offset table and a 32-byte trailer) from its top object, in the order in
// which a tree is built from it: each container before its contents, the
// values of a dictionary in their order. Shared objects are walked once per
// reference, as the tree holds them; a reference cycle ends at the depth limit.
class BinaryScanner {
public:
    explicit BinaryScanner(std::string_view bytes)
        : m_bytes(bytes) {}

    PropertyListScan run() {
        if (!readTrailer()) {
            fail("the contents are not a property list");
            return std::move(m_scan);
        }
        std::vector<Pending> pending{{m_topObject, 0}};
        while (!pending.empty() && m_scan.error.empty()) {
            const Pending next = pending.back();
            pending.pop_back();
            visit(next, pending);
        }
        return std::move(m_scan);
    }

private:
    struct Pending {
        uint64_t object;
        int depth;
    };

    void fail(std::string message) {
        if (m_scan.error.empty())
            m_scan.error = std::move(message);
    }

    bool has(uint64_t offset, uint64_t length) const {
        return offset <= m_objectsEnd && length <= m_objectsEnd - offset;
    }

    uint64_t bigEndian(uint64_t offset, size_t length) const {
        uint64_t value = 0;
        for (size_t i = 0; i < length; ++i)
            value = (value << 8) | uint8_t(m_bytes[size_t(offset + i)]);
        return value;
    }

    bool readTrailer() {
        if (m_bytes.size() < 8 + 32 || m_bytes.substr(0, 8) != "bplist00")
            return false;
        const uint64_t trailer = m_bytes.size() - 32;
        m_offsetSize = uint8_t(m_bytes[size_t(trailer + 6)]);
        m_referenceSize = uint8_t(m_bytes[size_t(trailer + 7)]);
        m_objectCount = bigEndian(trailer + 8, 8);
        m_topObject = bigEndian(trailer + 16, 8);
        m_offsetTable = bigEndian(trailer + 24, 8);
        if (m_offsetSize < 1 || m_offsetSize > 8 || m_referenceSize < 1 || m_referenceSize > 8)
            return false;
        if (m_objectCount == 0 || m_topObject >= m_objectCount || m_offsetTable < 8 ||
            m_offsetTable > trailer)
            return false;
        if ((trailer - m_offsetTable) / m_offsetSize < m_objectCount)
            return false;
        m_objectsEnd = m_offsetTable;
        return true;
    }

    // Where the object starts, or nothing when the table points outside the objects.
    std::optional<uint64_t> offsetOf(uint64_t object) const {
        if (object >= m_objectCount)
            return std::nullopt;
        const uint64_t offset = bigEndian(m_offsetTable + object * m_offsetSize, m_offsetSize);
        if (offset < 8 || offset >= m_objectsEnd)
            return std::nullopt;
        return offset;
    }

    // The count of a container: in the marker, or an integer object after it.
    std::optional<uint64_t> countAt(uint64_t offset, uint8_t info, uint64_t& contents) const {
        contents = offset + 1;
        if (info != 0xF)
            return info;
        if (!has(offset + 1, 1))
            return std::nullopt;
        const uint8_t marker = uint8_t(m_bytes[size_t(offset + 1)]);
        if ((marker >> 4) != 0x1 || (marker & 0xF) > 3)
            return std::nullopt;
        const size_t length = size_t(1) << (marker & 0xF);
        if (!has(offset + 2, length))
            return std::nullopt;
        contents = offset + 2 + length;
        return bigEndian(offset + 2, length);
    }

    uint64_t reference(uint64_t at) const { return bigEndian(at, m_referenceSize); }

    void visit(const Pending& next, std::vector<Pending>& pending) {
        auto offset = offsetOf(next.object);
        if (!offset) {
            fail("the contents are not a property list");
            return;
        }
        const uint8_t marker = uint8_t(m_bytes[size_t(*offset)]);
        const uint8_t type = marker >> 4;
        const uint8_t info = marker & 0xF;
        switch (type) {
        case 0x1:
            integer(*offset, info);
            return;
        case 0x3:
            date(*offset, info);
            return;
        case 0x5:
        case 0x6:
            string(*offset);
            return;
        case 0xA:
        case 0xC:
        case 0xD:
            container(next, *offset, type, info, pending);
            return;
        default:
            return;
        }
    }

    void integer(uint64_t offset, uint8_t info) {
        if (info > 4 || !has(offset + 1, size_t(1) << info)) {
            fail("the contents are not a property list");
            return;
        }
        const size_t length = size_t(1) << info;
        int64_t value = 0;
        if (length <= 4) {
            value = int64_t(bigEndian(offset + 1, length));
        } else if (length == 8) {
            value = int64_t(bigEndian(offset + 1, 8));
        } else {
            // 128 bits: within 64 only when the high half repeats the low half's sign.
            const uint64_t high = bigEndian(offset + 1, 8);
            const uint64_t low = bigEndian(offset + 9, 8);
            const bool lowNegative = low >> 63;
            if (high != (lowNegative ? ~uint64_t(0) : 0)) {
                fail("the property list holds an integer beyond 64 bits");
                return;
            }
            value = int64_t(low);
        }
        PropertyListScan::Item item{PropertyListScan::Item::Kind::Integer};
        item.integer = value;
        m_scan.items.push_back(item);
    }

    void date(uint64_t offset, uint8_t info) {
        if (info != 3 || !has(offset + 1, 8)) {
            fail("the contents are not a property list");
            return;
        }
        const uint64_t bits = bigEndian(offset + 1, 8);
        double seconds = 0;
        std::memcpy(&seconds, &bits, sizeof seconds);
        if (!(std::abs(seconds) <= PropertyListDate::kLimit)) {
            fail("the property list holds a date that cannot be read");
            return;
        }
        PropertyListScan::Item item{PropertyListScan::Item::Kind::Date};
        item.date = seconds;
        m_scan.items.push_back(item);
    }

    // An ASCII or UTF-16 string: one holding U+0000 is refused, as the XML a
    // list is written in cannot hold that character, and libplist would cut
    // the string there or stop the program on a check of its own. Contents
    // beyond the objects are left to libplist, which refuses them.
    void string(uint64_t offset) {
        const uint8_t marker = uint8_t(m_bytes[size_t(offset)]);
        const uint64_t width = (marker >> 4) == 0x6 ? 2 : 1;
        uint64_t contents = 0;
        auto count = countAt(offset, marker & 0xF, contents);
        if (!count || *count > m_objectsEnd || !has(contents, *count * width))
            return;
        // A zero byte is U+0000 in ASCII; in UTF-16 a unit of two of them is.
        const std::string_view text = m_bytes.substr(size_t(contents), size_t(*count * width));
        for (size_t at = text.find('\0'); at != std::string_view::npos; at = text.find('\0', at + 1)) {
            if (width == 1 || (at % 2 == 0 && text[at + 1] == '\0')) {
                fail("the property list holds a string with a NUL character");
                return;
            }
        }
    }

    void container(const Pending& next, uint64_t offset, uint8_t type, uint8_t info,
                   std::vector<Pending>& pending) {
        if (next.depth + 1 > PropertyListScan::kMaximumDepth) {
            fail("the file is nested too deeply");
            return;
        }
        uint64_t contents = 0;
        auto count = countAt(offset, info, contents);
        const uint64_t lists = type == 0xD ? 2 : 1;
        if (!count || *count > m_objectCount * 2 || !has(contents, *count * lists * m_referenceSize)) {
            fail("the contents are not a property list");
            return;
        }
        uint64_t values = contents;
        if (type == 0xD) {
            PropertyListScan::Item item{PropertyListScan::Item::Kind::Dictionary};
            item.entries = size_t(*count);
            m_scan.items.push_back(item);
            // Keys are strings; the values follow them.
            for (uint64_t i = 0; i < *count; ++i) {
                auto keyOffset = offsetOf(reference(contents + i * m_referenceSize));
                const uint8_t keyType = keyOffset ? uint8_t(m_bytes[size_t(*keyOffset)]) >> 4 : 0;
                if (keyType != 0x5 && keyType != 0x6) {
                    fail("the contents are not a property list");
                    return;
                }
                string(*keyOffset);
            }
            values = contents + *count * m_referenceSize;
        }
        // Every reference becomes an object of the tree.
        m_reached += *count;
        if (m_reached > PropertyListScan::kMaximumObjects) {
            fail("the property list is too large");
            return;
        }
        // Last first, so the first is walked next.
        for (uint64_t i = *count; i-- > 0;)
            pending.push_back({reference(values + i * m_referenceSize), next.depth + 1});
    }

    std::string_view m_bytes;
    uint8_t m_offsetSize = 0;
    uint8_t m_referenceSize = 0;
    uint64_t m_objectCount = 0;
    uint64_t m_topObject = 0;
    uint64_t m_offsetTable = 0;
    uint64_t m_objectsEnd = 0;
    uint64_t m_reached = 1;
    PropertyListScan m_scan;
};

} // namespace

PropertyListScan PropertyListScan::binary(std::string_view bytes) {
    return BinaryScanner(bytes).run();
}
