#include "engine/gfx/JpegHeader.h"

namespace eng {
namespace {

unsigned bigEndian16(const std::uint8_t* bytes)
{
    return (static_cast<unsigned>(bytes[0]) << 8) | bytes[1];
}

// SOF0 to SOF15 but DHT (C4), JPG (C8) and DAC (CC), which share the range.
bool isStartOfFrame(std::uint8_t marker)
{
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// Markers that stand alone, without a length.
bool isStandalone(std::uint8_t marker)
{
    return marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8);
}

} // namespace

bool JpegHeader::isJpeg(const std::uint8_t* data, std::size_t size)
{
    return size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff;
}

bool JpegHeader::readSize(const std::uint8_t* data, std::size_t size, int& width, int& height, std::string& error)
{
    std::size_t i = 2; // past the start-of-image marker
    while (true) {
        while (i < size && data[i] != 0xff)
            ++i; // bytes between segments are not allowed, but decoders skip them
        while (i < size && data[i] == 0xff)
            ++i; // fill bytes
        if (i >= size)
            break;
        const std::uint8_t marker = data[i++];
        if (isStandalone(marker))
            continue;
        if (marker == 0xd9 || marker == 0xda) {
            error = "damaged JPEG (the picture data starts before its frame header)";
            return false;
        }
        if (size - i < 2)
            break;
        const unsigned length = bigEndian16(data + i);
        if (length < 2 || length > size - i)
            break;
        if (isStartOfFrame(marker)) {
            if (length < 7)
                break;
            height = static_cast<int>(bigEndian16(data + i + 3));
            width = static_cast<int>(bigEndian16(data + i + 5));
            if (width == 0 || height == 0) {
                error = "the JPEG frame header gives no size";
                return false;
            }
            return true;
        }
        i += length;
    }
    error = "damaged JPEG (the file ends before its frame header)";
    return false;
}

bool JpegHeader::isComplete(const std::uint8_t* data, std::size_t size)
{
    // The segments up to the first start of scan, by their lengths (a thumbnail inside one has
    // markers of its own).
    std::size_t i = 2;
    while (true) {
        while (i < size && data[i] == 0xff)
            ++i;
        if (i >= size)
            return false;
        const std::uint8_t marker = data[i++];
        if (isStandalone(marker))
            continue;
        if (marker == 0xd9 || size - i < 2)
            return false;
        const unsigned length = bigEndian16(data + i);
        if (length < 2 || length > size - i)
            return false;
        i += length;
        if (marker == 0xda)
            break;
    }
    // In the picture data a 0xff byte is followed by 0x00 or a restart marker, so the first
    // FF D9 from here on is the end-of-image marker.
    for (; i + 1 < size; ++i)
        if (data[i] == 0xff && data[i + 1] == 0xd9)
            return true;
    return false;
}

} // namespace eng
