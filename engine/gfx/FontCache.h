#pragma once

// FontCache: every bitmap font parsed so far, keyed by the relative asset path of its .fnt file.
// Implements: load-once lookup through FileUtils (a refused file too), page paths relative to the
// font, removal.
// Does not implement: the page pictures (the TextureCache holds those), eviction.
// Depends on: FileUtils, BMFont.

#include <map>
#include <memory>
#include <set>
#include <string>

namespace eng {

class BMFont;

class FontCache {
public:
    static FontCache& shared();

    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The parsed font, loaded on first use. A missing, oversized or malformed file logs one
    // stderr line naming the path and the fault and returns null; it is read once, and later
    // calls return null at once until removeAll(). Labels share the font, so removing it from the
    // cache never pulls it from under one.
    std::shared_ptr<const BMFont> fontForFile(const std::string& relativePath);

    // The asset path of a page picture: page files are relative to the font's own folder.
    static std::string pagePath(const std::string& fontPath, const std::string& pageFile);

    void removeAll()
    {
        mFonts.clear();
        mRefused.clear();
    }

private:
    FontCache() = default;

    std::map<std::string, std::shared_ptr<const BMFont>> mFonts;
    std::set<std::string> mRefused;
};

} // namespace eng
