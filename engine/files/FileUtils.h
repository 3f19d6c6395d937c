#pragma once

// FileUtils: where the game's files live.
// Implements: the asset root and full paths of relative asset paths (which never escape the root),
// the per-user data dir (created on first use), and small read helpers.
// Does not implement: archives, search paths, resolution-dependent folders, file watching.
// Depends on: POSIX (stat, mkdir, /proc/self/exe) and the environment.

#include <string>

#include "engine/base/ReportOnce.h"

namespace eng {

class FileUtils {
public:
    static FileUtils& shared();

    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    // Asset root, in this order: setAssetRoot (the --assets flag), $TESSARIX_ASSETS, the assets/
    // folder beside the executable, ../share/tessarix/assets from the executable's folder (where
    // `make install` puts them), the build tree's assets/. An empty dir restores that search.
    void setAssetRoot(const std::string& dir);
    std::string assetRoot() const;

    // The asset root joined with a relative path. A path that is absolute, has a ".."
    // component, or passes a symbolic link that leads out of the root (or nowhere) is refused
    // and "" is returned; the log says so once per path and run, however often it is asked for.
    // The file itself need not exist.
    std::string fullPathForFilename(const std::string& relativePath) const;

    // Data dir, in this order: setDataDir (the --data flag), $XDG_DATA_HOME/tessarix,
    // ~/.local/share/tessarix. Every call tries to create it (with its parents) when it is missing;
    // whether that worked is told by createDirectories, the path is returned either way.
    // An empty dir restores the search.
    void setDataDir(const std::string& dir);
    std::string dataDir() const;

    // mkdir -p. False (and *error set to the reason) when the dir does not exist afterwards.
    static bool createDirectories(const std::string& dir, std::string* error = nullptr);

    static bool fileExists(const std::string& fullPath);
    static bool isDirectory(const std::string& fullPath);

    // Whole file as bytes. The bool form tells a missing or unreadable file from an empty one;
    // the string form returns "" for both. Neither logs: the caller knows what the file was for.
    static bool readFile(const std::string& fullPath, std::string& contents);
    static std::string readFile(const std::string& fullPath);

    // Text assets (fonts, maps, settings) are small; a larger file is a wrong or damaged one.
    static constexpr long long kMaxTextAssetBytes = 16LL * 1024 * 1024;
    // A text asset whole. False with `error` set when the file is missing, unreadable or larger
    // than kMaxTextAssetBytes (then none of it is read). Does not log.
    static bool readTextAsset(const std::string& fullPath, std::string& contents, std::string& error);

    // What a file of this kind (stat's st_mode) is, for a message that refuses it because it is
    // not a regular file: "it is a directory", "it is a named pipe, not a file", ...
    static std::string describeKind(unsigned int mode);
    // "" when `fullPath` is a regular file of at most `maxBytes` (asked before anything is read,
    // and without opening it, so a named pipe cannot block), else why not: "no such file", its
    // kind, or "the file is N bytes, more than the M MB `what` may have".
    static std::string checkFileToRead(const std::string& fullPath, long long maxBytes, const char* what);

    // True for a relative path that stays inside the dir it is joined to.
    static bool isSafeRelativePath(const std::string& relativePath);

private:
    FileUtils() = default;

    // True when root/relativePath, with every symbolic link on it resolved, is still under root.
    static bool staysInside(const std::string& root, const std::string& relativePath);
    // realpath(3); "" when the path does not resolve.
    static std::string canonicalPath(const std::string& path);

    std::string mAssetRoot;
    std::string mDataDir;
    mutable ReportOnce mReportedRefusals;
};

} // namespace eng
