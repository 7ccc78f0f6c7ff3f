/*
 * Turns property-list bytes into a PropertyList and back, leaving the parsing and the XML writing
 * to libplist. Reading ends in parse, which makes cheap checks, runs PropertyListScan over the
 * bytes, lets libplist build its tree and has TreeReader walk that tree beside the scan's items,
 * so a mismatch gives an error instead of a wrong value. Writing starts in toXml, where toNode
 * builds the libplist tree and collects the dates whose text is put in later; writeXml then
 * replaces the target by a rename. removeAbandonedTemporaries depends on the lock that writeXml
 * holds on its temporary file.
 */
#include "platform/core/PropertyListSerialization.h"

#include "platform/core/PropertyListDate.h"
#include "platform/core/PropertyListScan.h"

#include <plist/plist.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Freeing a root frees its children too, so only roots belong in a PlistHandle; nodes got from an
// array or a dictionary stay owned by their parent.
struct PlistDeleter {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistHandle = std::unique_ptr<void, PlistDeleter>;

void setError(std::string* error, std::string message) {
    if (error)
        *error = std::move(message);
}

// Builds our tree from libplist's, taking integers and dates from the scan of
// the raw bytes (exact where libplist's are not) and checking each dictionary
// against it; any disagreement means the two did not read the same list.
class TreeReader {
public:
    explicit TreeReader(const PropertyListScan& scan)
        : m_scan(scan) {}

    // Good for one call per reader, as m_next and m_error are not reset. Scan items left over
    // count as a failure even when a tree was built: with three items scanned and two taken,
    // m_next is 2 and the list is refused.
    std::optional<PropertyList> read(plist_t root, std::string& error) {
        auto list = fromNode(root);
        if (list && m_next != m_scan.items.size())
            fail("the property list could not be read exactly");
        if (!m_error.empty()) {
            error = m_error;
            return std::nullopt;
        }
        // A missing list without a recorded message can only come from the default case of
        // fromNode; the other failures there have called fail first.
        if (!list)
            error = "the property list holds values of an unknown kind";
        return list;
    }

private:
    // Hands out the scan's items in sequence, so the walk must ask for them in the order in which
    // the scan recorded them. The position moves on only when the kind matches; the pointer leads
    // into the scan and is not owned.
    const PropertyListScan::Item* take(PropertyListScan::Item::Kind kind) {
        if (m_next >= m_scan.items.size() || m_scan.items[m_next].kind != kind) {
            fail("the property list could not be read exactly");
            return nullptr;
        }
        return &m_scan.items[m_next++];
    }

    // The first message is kept, since it names the cause.
    void fail(std::string message) {
        if (m_error.empty())
            m_error = std::move(message);
    }

    // Recurses once per level of nesting, which is why the scan has to pass before this runs. Only
    // integers, dates and dictionaries take a scan item; the other kinds leave m_next where it is.
    std::optional<PropertyList> fromNode(plist_t node) {
        switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            uint8_t value = 0;
            plist_get_bool_val(node, &value);
            return PropertyList(value != 0);
        }
        case PLIST_UINT: {
            uint64_t value = 0;
            plist_get_uint_val(node, &value);
            auto* item = take(PropertyListScan::Item::Kind::Integer);
            if (!item)
                return std::nullopt;
            // Compared as unsigned bit patterns, so negative numbers work too: -1 from the scan
            // becomes 18446744073709551615 before it is held against libplist's value.
            if (uint64_t(item->integer) != value) {
                fail("the property list could not be read exactly");
                return std::nullopt;
            }
            return PropertyList(item->integer);
        }
        case PLIST_REAL: {
            double value = 0;
            plist_get_real_val(node, &value);
            return PropertyList(value);
        }
        case PLIST_STRING: {
            // Read in place with its length: libplist's copying getter stops
            // the program on a string holding U+0000, which the scan refuses.
            uint64_t length = 0;
            const char* value = plist_get_string_ptr(node, &length);
            if (!value)
                return PropertyList(std::string());
            if (std::memchr(value, 0, size_t(length))) {
                fail("the property list holds a string with a NUL character");
                return std::nullopt;
            }
            return PropertyList(std::string(value, size_t(length)));
        }
        case PLIST_KEY: {
            char* value = nullptr;
            plist_get_key_val(node, &value);
            std::string text = value ? value : "";
            // The getter hands over an allocated copy, which is ours to free once the string has
            // taken its characters.
            std::free(value);
            return PropertyList(std::move(text));
        }
        case PLIST_DATA: {
            char* value = nullptr;
            uint64_t length = 0;
            plist_get_data_val(node, &value, &length);
            PropertyList::Data bytes(value, value + length);
            std::free(value);
            return PropertyList(std::move(bytes));
        }
        case PLIST_DATE: {
            int32_t seconds = 0;
            int32_t microseconds = 0;
            plist_get_date_val(node, &seconds, &microseconds);
            auto* item = take(PropertyListScan::Item::Kind::Date);
            if (!item)
                return std::nullopt;
            // libplist keeps whole seconds in 32 bits: where they reach, they agree.
            const double date = item->date;
            // Either rounding of a fraction is accepted: -1.5 agrees with -1 (trunc) and with -2
            // (floor). The range test comes first because casting a larger double to int32_t would
            // be undefined; beyond it the scan's value is taken unchecked.
            if (std::abs(date) < 2147483647.0 && seconds != int32_t(std::trunc(date)) &&
                seconds != int32_t(std::floor(date))) {
                fail("the property list could not be read exactly");
                return std::nullopt;
            }
            return PropertyList::date(date);
        }
        case PLIST_ARRAY: {
            PropertyList::Array array;
            uint32_t count = plist_array_get_size(node);
            array.reserve(count);
            for (uint32_t i = 0; i < count; ++i) {
                auto item = fromNode(plist_array_get_item(node, i));
                if (!item)
                    return std::nullopt;
                array.push_back(std::move(*item));
            }
            return PropertyList(std::move(array));
        }
        case PLIST_DICT: {
            // Taken before the entries are visited, so the scan must list a dictionary ahead of
            // the items inside it.
            auto* scanned = take(PropertyListScan::Item::Kind::Dictionary);
            if (!scanned)
                return std::nullopt;
            // A dictionary node holds one value per key, so a repeated key shows as a difference
            // in count: the keys a, b, a are 3 entries in the scan but 2 in the node.
            if (scanned->entries != plist_dict_get_size(node)) {
                fail("the property list has a key more than once in a dictionary");
                return std::nullopt;
            }
            PropertyList::Dictionary dictionary;
            plist_dict_iter iter = nullptr;
            plist_dict_new_iter(node, &iter);
            // The loop ends when the iterator yields no key; iter itself stays set, and both ways
            // out free it. The entries have to come in the scan's order, because nested values
            // take their items along the way.
            while (iter) {
                char* key = nullptr;
                plist_t value = nullptr;
                plist_dict_next_item(node, iter, &key, &value);
                if (!key)
                    break;
                std::string name = key;
                std::free(key);
                auto item = fromNode(value);
                if (!item) {
                    std::free(iter);
                    return std::nullopt;
                }
                dictionary[name] = std::move(*item);
            }
            std::free(iter);
            return PropertyList(std::move(dictionary));
        }
        default:
            // UIDs and unknown nodes have no place in our property lists.
            return std::nullopt;
        }
    }

    const PropertyListScan& m_scan;
    size_t m_next = 0;
    std::string m_error;
};

// Dates are written as placeholders, their text put in afterwards: libplist
// keeps dates in 32-bit seconds.
plist_t toNode(const PropertyList& list, std::vector<TimeInterval>& dates) {
    // The caller owns the returned node until it is added to an array or dictionary, which then
    // owns it. The order of this walk matters: toXml pairs the collected dates with the date
    // elements by position alone.
    switch (list.kind()) {
    case PropertyList::Kind::None:
        // Nothing has no property-list form; an empty string keeps the entry readable.
        return plist_new_string("");
    case PropertyList::Kind::Bool:
        return plist_new_bool(list.boolValue());
    case PropertyList::Kind::Integer:
        return plist_new_uint(static_cast<uint64_t>(list.integerValue()));
    case PropertyList::Kind::Real:
        return plist_new_real(list.realValue());
    case PropertyList::Kind::String:
        return plist_new_string(list.stringValue().c_str());
    case PropertyList::Kind::Data: {
        auto bytes = list.dataValue();
        return plist_new_data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    case PropertyList::Kind::Date:
        dates.push_back(list.dateValue());
        return plist_new_date(0, 0);
    case PropertyList::Kind::Array: {
        plist_t array = plist_new_array();
        for (auto& item : list.arrayValue())
            plist_array_append_item(array, toNode(item, dates));
        return array;
    }
    case PropertyList::Kind::Dictionary: {
        plist_t dictionary = plist_new_dict();
        for (auto& [key, item] : list.dictionaryValue())
            plist_dict_set_item(dictionary, key.c_str(), toNode(item, dates));
        return dictionary;
    }
    }
    return plist_new_string("");
}

// The first character that is not whitespace decides; empty or blank input gives false. This is
// only a cheap filter ahead of the real parsing.
bool looksLikeXml(const std::string& bytes) {
    for (char c : bytes) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
            continue;
        return c == '<';
    }
    return false;
}

// The XML reader accepts a document cut short after its last complete element;
// a property list whose closing tag is missing is taken as truncated.
bool xmlIsComplete(const std::string& bytes) {
    auto end = bytes.find_last_not_of(" \t\r\n");
    if (end == std::string::npos)
        return false;
    auto closing = bytes.rfind("</plist>");
    // The closing tag is 8 characters long and must end at the last character that is not
    // whitespace. For 100 characters and a final newline, closing is 92 and end is 99, so 92 + 8
    // equals 99 + 1.
    return closing != std::string::npos && closing + 8 == end + 1;
}

} // namespace

std::optional<PropertyList> PropertyListSerialization::parse(const std::string& bytes, std::string* error) {
    if (bytes.empty()) {
        setError(error, "the file is empty");
        return std::nullopt;
    }
    // libplist takes the length as 32 bits; without this check the cast below would cut a larger
    // size down and only part of the bytes would be read.
    if (bytes.size() > UINT32_MAX) {
        setError(error, "the file is too large");
        return std::nullopt;
    }
    auto length = static_cast<uint32_t>(bytes.size());
    const bool binary = plist_is_binary(bytes.data(), length);
    if (!binary && !looksLikeXml(bytes)) {
        setError(error, "the contents are not a property list");
        return std::nullopt;
    }
    if (!binary && !xmlIsComplete(bytes)) {
        setError(error, "the property list is truncated");
        return std::nullopt;
    }
    // Before libplist builds its tree, which it does (and frees) recursively.
    const PropertyListScan scan = binary ? PropertyListScan::binary(bytes) : PropertyListScan::xml(bytes);
    if (!scan.error.empty()) {
        setError(error, scan.error);
        return std::nullopt;
    }
    plist_t root = nullptr;
    if (binary)
        plist_from_bin(bytes.data(), length, &root);
    else
        plist_from_xml(bytes.data(), length, &root);
    // Owns the tree from here on, so each return below frees it. A null root does no harm, as
    // unique_ptr does not call its deleter for null.
    PlistHandle handle(root);
    if (!root) {
        setError(error, "the contents are not a property list");
        return std::nullopt;
    }
    std::string problem;
    auto list = TreeReader(scan).read(root, problem);
    if (!list)
        setError(error, problem);
    return list;
}

std::optional<PropertyList> PropertyListSerialization::readXml(const std::string& path, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        setError(error, std::string("cannot open: ") + std::strerror(errno));
        return std::nullopt;
    }
    std::ostringstream contents;
    // An empty file sets the fail bit on contents, not on file, so it passes the check below and
    // parse reports it as empty.
    contents << file.rdbuf();
    if (file.bad()) {
        setError(error, "cannot read the file");
        return std::nullopt;
    }
    return parse(contents.str(), error);
}

std::optional<std::string> PropertyListSerialization::toXml(const PropertyList& list, std::string* error) {
    std::vector<TimeInterval> dates;
    PlistHandle root(toNode(list, dates));
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root.get(), &xml, &length);
    std::string text(xml ? xml : "", length);
    plist_to_xml_free(xml);
    // Each <date> element, in the order the dates were met, gets its own text.
    const std::string open = "<date>";
    const std::string close = "</date>";
    size_t at = 0;
    // Searching on from the end of the last replacement gives each date its own element. Strings
    // and keys cannot be mistaken for one, as XML escapes the opening bracket in text.
    for (TimeInterval date : dates) {
        const size_t start = text.find(open, at);
        // If no opening tag is found, end becomes npos as well, so the test below covers both
        // tags.
        const size_t end = start == std::string::npos ? start : text.find(close, start);
        auto dateText = PropertyListDate::xmlText(date);
        if (end == std::string::npos || !dateText) {
            setError(error, "a date of the property list is out of range");
            return std::nullopt;
        }
        text.replace(start + open.size(), end - start - open.size(), *dateText);
        // Moves past the closing tag, counting the new text and not the placeholder: with start at
        // 100 and a text of 20 characters, at becomes 100 + 6 + 20 + 7 = 133.
        at = start + open.size() + dateText->size() + close.size();
    }
    return text;
}

bool PropertyListSerialization::writeXml(const PropertyList& list, const std::string& path,
                                         std::string* error) {
    // Done before any file is created, so a list that cannot be written leaves the folder
    // untouched.
    auto text = toXml(list, error);
    if (!text)
        return false;
    const std::string& xml = *text;
    // mkstemp replaces the six X characters in place, so the string must be modifiable and
    // afterwards holds the real name. Being in the target's folder keeps the rename within one
    // file system.
    std::string temporary = path + ".XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0) {
        setError(error, "cannot create a temporary file next to " + path + ": " + std::strerror(errno));
        return false;
    }
    // Held until the file has its name: a starting process removes only the
    // temporaries nobody holds (see removeAbandonedTemporaries).
    ::flock(fd, LOCK_EX);
    // For failures up to and including the rename, while the temporary name still exists. errno is
    // saved first because unlink and close may change it.
    auto fail = [&](const std::string& what, const std::string& file) {
        int saved = errno;
        ::unlink(temporary.c_str());
        ::close(fd);
        setError(error, what + " " + file + ": " + std::strerror(saved));
        return false;
    };
    // The rename carries this mode over to the target, so the new file is open to its owner alone,
    // whatever mode the old one had.
    fchmod(fd, 0600);
    size_t written = 0;
    // write may take only part of the data: if 4096 of 10000 bytes are accepted, the next turn
    // starts at 4096 with 5904 left. A call interrupted by a signal is repeated.
    while (written < xml.size()) {
        ssize_t result = ::write(fd, xml.data() + written, xml.size() - written);
        if (result < 0) {
            if (errno == EINTR)
                continue;
            return fail("cannot write", temporary);
        }
        written += static_cast<size_t>(result);
    }
    // Must come before the rename, or after a power cut the target's name could lead to contents
    // that never reached the disk.
    if (::fsync(fd) != 0)
        return fail("cannot flush", temporary);
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        return fail("cannot replace", path);
    // The new name is on disk only once the folder is: a power cut after this
    // finds the new file. Best effort: some file systems cannot flush folders.
    std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name has no parent path; its folder is the current one.
    if (folder.empty())
        folder = ".";
    int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    // Closing also gives up the lock. The target is already replaced here, so false from this
    // point does not mean that the old file is still in place.
    if (::close(fd) != 0) {
        setError(error, "cannot close " + path + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

void PropertyListSerialization::removeAbandonedTemporaries(const std::string& path) {
    const std::filesystem::path target(path);
    // For a target named settings.plist the prefix has 15 characters, so a name such as
    // settings.plist.Ab3xY9, with 21, is a candidate.
    const std::string prefix = target.filename().string() + ".";
    std::error_code failed;
    std::filesystem::directory_iterator entries(target.parent_path().empty() ? "." : target.parent_path(),
                                                failed);
    // A folder that cannot be listed is passed over silently; the clean-up reports nothing to its
    // caller.
    if (failed)
        return;
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        // mkstemp's six letters and digits after the name and a dot.
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0 ||
            !std::all_of(name.begin() + long(prefix.size()), name.end(),
                         [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
            continue;
        const std::string file = entry.path().string();
        // O_NOFOLLOW makes the open fail on a symbolic link, and O_NONBLOCK keeps it from waiting
        // on a pipe that happens to have a matching name.
        int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        // One describes the file behind the descriptor, the other what the name stands for after
        // the lock was taken. Device and inode must both agree, so a name that meanwhile belongs
        // to another file is left alone.
        struct stat opened {};
        struct stat named {};
        // A process still writing it holds its lock; the one that made it and
        // is gone holds none.
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::lstat(file.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
            named.st_ino == opened.st_ino)
            ::unlink(file.c_str());
        ::close(fd);
    }
}
