#include "platform/core/PropertyListSerialization.h"

#include <plist/plist.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct PlistDeleter {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistHandle = std::unique_ptr<void, PlistDeleter>;

void setError(std::string* error, std::string message) {
    if (error)
        *error = std::move(message);
}

std::optional<PropertyList> fromNode(plist_t node, int depth) {
    // Deeper nesting than any defaults file has is taken as malformed input.
    if (depth > 512)
        return std::nullopt;
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return PropertyList(value != 0);
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        return PropertyList(static_cast<int64_t>(value));
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return PropertyList(value);
    }
    case PLIST_STRING:
    case PLIST_KEY: {
        char* value = nullptr;
        if (plist_get_node_type(node) == PLIST_STRING)
            plist_get_string_val(node, &value);
        else
            plist_get_key_val(node, &value);
        std::string text = value ? value : "";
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
        return PropertyList::date(seconds + microseconds / 1e6);
    }
    case PLIST_ARRAY: {
        PropertyList::Array array;
        uint32_t count = plist_array_get_size(node);
        array.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            auto item = fromNode(plist_array_get_item(node, i), depth + 1);
            if (!item)
                return std::nullopt;
            array.push_back(std::move(*item));
        }
        return PropertyList(std::move(array));
    }
    case PLIST_DICT: {
        PropertyList::Dictionary dictionary;
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(node, &iter);
        while (iter) {
            char* key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(node, iter, &key, &value);
            if (!key)
                break;
            std::string name = key;
            std::free(key);
            auto item = fromNode(value, depth + 1);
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

plist_t toNode(const PropertyList& list) {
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
    case PropertyList::Kind::Date: {
        double date = list.dateValue();
        double seconds = std::floor(date);
        return plist_new_date(static_cast<int32_t>(seconds), static_cast<int32_t>((date - seconds) * 1e6));
    }
    case PropertyList::Kind::Array: {
        plist_t array = plist_new_array();
        for (auto& item : list.arrayValue())
            plist_array_append_item(array, toNode(item));
        return array;
    }
    case PropertyList::Kind::Dictionary: {
        plist_t dictionary = plist_new_dict();
        for (auto& [key, item] : list.dictionaryValue())
            plist_dict_set_item(dictionary, key.c_str(), toNode(item));
        return dictionary;
    }
    }
    return plist_new_string("");
}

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
    return closing != std::string::npos && closing + 8 == end + 1;
}

} // namespace

std::optional<PropertyList> PropertyListSerialization::parse(const std::string& bytes, std::string* error) {
    if (bytes.empty()) {
        setError(error, "the file is empty");
        return std::nullopt;
    }
    if (bytes.size() > UINT32_MAX) {
        setError(error, "the file is too large");
        return std::nullopt;
    }
    plist_t root = nullptr;
    auto length = static_cast<uint32_t>(bytes.size());
    if (plist_is_binary(bytes.data(), length)) {
        plist_from_bin(bytes.data(), length, &root);
    } else if (looksLikeXml(bytes)) {
        if (!xmlIsComplete(bytes)) {
            setError(error, "the property list is truncated");
            return std::nullopt;
        }
        plist_from_xml(bytes.data(), length, &root);
    }
    PlistHandle handle(root);
    if (!root) {
        setError(error, "the contents are not a property list");
        return std::nullopt;
    }
    auto list = fromNode(root, 0);
    if (!list)
        setError(error, "the property list holds values of an unknown kind");
    return list;
}

std::optional<PropertyList> PropertyListSerialization::readXml(const std::string& path, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        setError(error, std::string("cannot open: ") + std::strerror(errno));
        return std::nullopt;
    }
    std::ostringstream contents;
    contents << file.rdbuf();
    if (file.bad()) {
        setError(error, "cannot read the file");
        return std::nullopt;
    }
    return parse(contents.str(), error);
}

std::string PropertyListSerialization::toXml(const PropertyList& list) {
    PlistHandle root(toNode(list));
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root.get(), &xml, &length);
    std::string text(xml ? xml : "", length);
    plist_to_xml_free(xml);
    return text;
}

bool PropertyListSerialization::writeXml(const PropertyList& list, const std::string& path,
                                         std::string* error) {
    std::string xml = toXml(list);
    std::string temporary = path + ".XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0) {
        setError(error, "cannot create a temporary file next to " + path + ": " + std::strerror(errno));
        return false;
    }
    auto fail = [&](const std::string& what) {
        int saved = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        setError(error, what + " " + temporary + ": " + std::strerror(saved));
        return false;
    };
    fchmod(fd, 0600);
    size_t written = 0;
    while (written < xml.size()) {
        ssize_t result = ::write(fd, xml.data() + written, xml.size() - written);
        if (result < 0) {
            if (errno == EINTR)
                continue;
            return fail("cannot write");
        }
        written += static_cast<size_t>(result);
    }
    if (::fsync(fd) != 0)
        return fail("cannot flush");
    if (::close(fd) != 0) {
        fd = -1;
        ::unlink(temporary.c_str());
        setError(error, "cannot close " + temporary + ": " + std::strerror(errno));
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        int saved = errno;
        ::unlink(temporary.c_str());
        setError(error, "cannot replace " + path + ": " + std::strerror(saved));
        return false;
    }
    return true;
}
