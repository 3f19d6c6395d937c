#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

class Image;
struct Rgba;

// File writers. Each creates missing parent folders, writes no time stamps (the same input gives
// the same bytes) and on failure prints one line naming the path and returns false.
bool writePng(const std::string& path, const Image& image);
bool writeJpeg(const std::string& path, const Image& image, const Rgba& backdrop, int quality);
// 16-bit PCM; samples are interleaved by channel, -1..1 (clipped).
bool writeWav(const std::string& path, const std::vector<float>& samples, int channels, int rate);
bool writeMp3(const std::string& path, const std::vector<float>& samples, int channels, int rate, int kbps);
bool writeText(const std::string& path, const std::string& text);

bool makeParentDirs(const std::string& path);

} // namespace assetgen
