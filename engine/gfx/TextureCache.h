#pragma once

// TextureCache: every texture loaded from an asset file, keyed by its relative asset path.
// Implements: load-once lookup through FileUtils, removal, and re-upload of all textures after
// the GL context was re-created.
// Does not implement: asynchronous loading, memory budgets or eviction.
// Depends on: FileUtils (asset paths), Texture2D.

#include <map>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/ReportOnce.h"

namespace eng {

class Texture2D;

class TextureCache {
public:
    static TextureCache& shared();

    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The cached texture of `relativePath`, loaded on first use. A missing, refused or
    // undecodable file logs one stderr line naming the path (once per run) and returns null; a
    // later call tries again. The cache holds the texture's reference; callers retain it if they outlive removeAll.
    Texture2D* addImage(const std::string& relativePath);
    // Null when not loaded.
    Texture2D* textureForKey(const std::string& relativePath) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& relativePath);
    void removeAll();

    // After a new GL context: every cached texture uploads its file again, under a new GL name.
    void reloadAllTextures();
    // The full paths of the files the cached textures were read from: what a reload reads
    // (a browser decodes them again first, as it keeps no decoded copy).
    std::vector<std::string> files() const;
    // The textures made from the file at fullPath upload it again in the same context (a picture
    // the browser finished decoding after the texture was made at its size); how many did.
    int reloadFile(const std::string& fullPath);

    std::size_t size() const { return mTextures.size(); }

private:
    TextureCache() = default;
    ~TextureCache();

    std::map<std::string, RefPtr<Texture2D>> mTextures;
    ReportOnce mReportedFailures;
};

} // namespace eng
