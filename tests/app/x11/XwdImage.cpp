/*
 * Has xwd write a dump to a temporary file, then decodes that dump into an RGB32 image using the
 * layout and colour masks in its header. A failure to run, read or recognise the dump ends in a
 * null image.
 */
#include "XwdImage.h"

#include "support/ChildProcess.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

uint32_t bigEndian32(const unsigned char* bytes) {
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
}

} // namespace

QImage XwdImage::capture(const std::vector<std::string>& arguments) {
    // The folder and the dump in it are deleted on return, so the bytes are read into memory
    // first.
    QTemporaryDir folder;
    if (!folder.isValid())
        return {};
    const std::string dump = folder.filePath(QStringLiteral("capture.xwd")).toStdString();
    std::vector<std::string> command{"xwd", "-silent", "-out", dump};
    command.insert(command.end(), arguments.begin(), arguments.end());
    if (ChildProcess::run(command) != 0)
        return {};
    QFile file(QString::fromStdString(dump));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return fromDump(file.readAll());
}

QImage XwdImage::fromDump(const QByteArray& dump) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(dump.constData());
    if (dump.size() < 100)
        return {};
    // Header fields are big-endian 32-bit words, whatever the byte order of the pixels. The
    // highest index used, 19, ends at byte 80, within the 100 bytes required above.
    auto field = [&](int index) { return bigEndian32(bytes + 4 * index); };
    const uint32_t headerSize = field(0), width = field(4), height = field(5), byteOrder = field(7);
    const uint32_t bitsPerPixel = field(11), bytesPerLine = field(12);
    const uint32_t redMask = field(14), greenMask = field(15), blueMask = field(16), colours = field(19);
    // The pixels follow the header and a colour table of 12 bytes an entry: a 107-byte header with
    // 256 colours puts them at 107 + 3072 = 3179.
    const qsizetype start = qsizetype(headerSize) + qsizetype(colours) * 12;
    if ((bitsPerPixel != 24 && bitsPerPixel != 32) || start + qsizetype(bytesPerLine) * height > dump.size())
        return {};
    // Shifts the mask down to bit 0 and the pixel with it: mask 0xff00 on 0x336699 gives 0x66. The
    // test for a zero mask keeps the loop from running forever.
    auto channel = [](uint32_t pixel, uint32_t mask) {
        int shift = 0;
        while (mask && !(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        return int((pixel >> shift) & mask);
    };
    QImage image(int(width), int(height), QImage::Format_RGB32);
    const uint32_t step = bitsPerPixel / 8;
    for (uint32_t y = 0; y < height; ++y) {
        const unsigned char* line = bytes + start + qsizetype(y) * bytesPerLine;
        for (uint32_t x = 0; x < width; ++x) {
            const unsigned char* p = line + x * step;
            uint32_t pixel = 0;
            // Byte order 0 puts the lowest byte first, so 99 66 33 reads as 0x336699; otherwise
            // the same bytes read as 0x996633.
            for (uint32_t b = 0; b < step; ++b)
                pixel |= byteOrder == 0 ? uint32_t(p[b]) << (8 * b) : uint32_t(p[b]) << (8 * (step - 1 - b));
            image.setPixel(
                int(x), int(y),
                qRgb(channel(pixel, redMask), channel(pixel, greenMask), channel(pixel, blueMask)));
        }
    }
    return image;
}
