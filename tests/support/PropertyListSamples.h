#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Property lists made byte by byte, for tests of what the reader refuses.
namespace PropertyListSamples {

inline std::string bigEndian(uint64_t value, int length) {
    std::string bytes;
    for (int i = length - 1; i >= 0; --i)
        bytes += char((value >> (8 * i)) & 0xFF);
    return bytes;
}

// A reference to object `object` in a binary list made by binaryList.
inline std::string reference(uint32_t object) {
    return bigEndian(object, 4);
}

// A binary property list of the given objects (each its marker byte and its
// contents, references four bytes wide), the first one on top.
inline std::string binaryList(const std::vector<std::string>& objects) {
    std::string bytes = "bplist00";
    std::string table;
    for (const auto& object : objects) {
        table += bigEndian(bytes.size(), 4);
        bytes += object;
    }
    const uint64_t tableOffset = bytes.size();
    return bytes + table + std::string(6, '\0') + char(4) + char(4) + bigEndian(objects.size(), 8) +
           bigEndian(0, 8) + bigEndian(tableOffset, 8);
}

// An XML property list around `body`.
inline std::string xmlList(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>\n";
}

// Arrays nested `depth` deep, in XML.
inline std::string nestedXml(size_t depth) {
    std::string body;
    for (size_t i = 0; i < depth; ++i)
        body += "<array>";
    for (size_t i = 0; i < depth; ++i)
        body += "</array>";
    return xmlList(body);
}

// Arrays nested `depth` deep, binary: object i holds object i + 1.
inline std::string nestedBinary(uint32_t depth) {
    std::vector<std::string> objects;
    for (uint32_t i = 0; i + 1 < depth; ++i)
        objects.push_back("\xA1" + reference(i + 1));
    objects.push_back("\xA0");
    return binaryList(objects);
}

} // namespace PropertyListSamples
