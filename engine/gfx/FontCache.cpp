/*
 * Keeps parsed fonts by path and fills the table on demand. fontForFile() tries the loaded fonts,
 * then the refused paths, and only then reads and parses the file, storing the outcome of that in
 * one of the two.
 */
#include "engine/gfx/FontCache.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/gfx/BMFont.h"

namespace eng {

FontCache& FontCache::shared()
{
    static FontCache cache;
    return cache;
}

std::shared_ptr<const BMFont> FontCache::fontForFile(const std::string& relativePath)
{
    const auto found = mFonts.find(relativePath);
    if (found != mFonts.end())
        return found->second;
    // Every label asks for its font: a refused file is read and reported once, not per label.
    if (mRefused.count(relativePath))
        return nullptr;

    const std::string fullPath = FileUtils::shared().fullPathForFilename(relativePath);
    if (fullPath.empty())
        return nullptr; // FileUtils has said why, naming the path
    std::string text;
    std::string error;
    auto font = std::make_shared<BMFont>();
    // parse() runs only on text that was read, and a font enters mFonts only after both steps
    // succeed.
    if (!FileUtils::readTextAsset(fullPath, text, error) || !font->parse(text, error)) {
        mRefused.insert(relativePath);
        logError("cannot load the bitmap font %s: %s", fullPath.c_str(), error.c_str());
        return nullptr;
    }
    if (!font->warning().empty())
        logWarning("the bitmap font %s: %s", fullPath.c_str(), font->warning().c_str());
    mFonts.emplace(relativePath, font);
    return font;
}

std::string FontCache::pagePath(const std::string& fontPath, const std::string& pageFile)
{
    // The slash stays with the folder: fonts/a.fnt and a.png give fonts/a.png.
    const std::size_t slash = fontPath.rfind('/');
    return slash == std::string::npos ? pageFile : fontPath.substr(0, slash + 1) + pageFile;
}

} // namespace eng
