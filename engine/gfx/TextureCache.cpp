/*
 * Keeps one loaded texture per relative asset path and hands out plain pointers to it. addImage is
 * what fills the map, and it stores only textures that loaded, so the other methods use entries
 * without a null check. The reload methods work in place on the same Texture2D objects, so
 * pointers handed out earlier still refer to the cached texture afterwards.
 */
#include "engine/gfx/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/gfx/Texture2D.h"

namespace eng {

TextureCache& TextureCache::shared()
{
    static TextureCache cache;
    return cache;
}

TextureCache::~TextureCache()
{
    // Lives until the process ends; the GL context is gone by then, so only the memory is freed.
    removeAll();
}

Texture2D* TextureCache::addImage(const std::string& relativePath)
{
    const auto found = mTextures.find(relativePath);
    if (found != mTextures.end())
        return found->second.get();

    const std::string fullPath = FileUtils::shared().fullPathForFilename(relativePath);
    if (fullPath.empty())
        return nullptr; // FileUtils has said why, naming the path
    auto texture = RefPtr<Texture2D>::adopt(new Texture2D());
    std::string error;
    if (!texture->init(fullPath, error)) {
        // A failure leaves no entry in the map, so each later request tries the file again; only
        // the log line is held back, keyed by the full path.
        if (mReportedFailures.first(fullPath))
            logError("cannot load the picture %s: %s", fullPath.c_str(), error.c_str());
        return nullptr;
    }
    return mTextures.emplace(relativePath, std::move(texture)).first->second.get();
}

Texture2D* TextureCache::textureForKey(const std::string& relativePath) const
{
    const auto found = mTextures.find(relativePath);
    return found == mTextures.end() ? nullptr : found->second.get();
}

void TextureCache::removeTexture(Texture2D* texture)
{
    for (auto it = mTextures.begin(); it != mTextures.end(); ++it) {
        if (it->second.get() == texture) {
            // Erasing invalidates the iterator, so the loop must end here. A null or unknown
            // pointer matches no entry and changes nothing.
            mTextures.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& relativePath)
{
    const auto found = mTextures.find(relativePath);
    if (found == mTextures.end())
        return;
    mTextures.erase(found);
}

void TextureCache::removeAll()
{
    mTextures.clear();
}

int TextureCache::reloadFile(const std::string& fullPath)
{
    int reloaded = 0;
    for (auto& entry : mTextures) {
        // The loop does not stop at the first match: two relative paths that resolve to one file
        // hold separate textures, and both need the new pixels.
        if (entry.second->filePath() == fullPath && entry.second->init(fullPath))
            ++reloaded;
    }
    return reloaded;
}

void TextureCache::reloadAllTextures()
{
    int failed = 0;
    for (auto& entry : mTextures) {
        if (!entry.second->reload())
            ++failed;
    }
    if (failed)
        logWarning("%d of %zu textures could not be reloaded and draw empty", failed, mTextures.size());
}

std::vector<std::string> TextureCache::files() const
{
    std::vector<std::string> paths;
    for (const auto& entry : mTextures)
        if (!entry.second->filePath().empty())
            paths.push_back(entry.second->filePath());
    return paths;
}

} // namespace eng
