#include "engine/files/FilesInUse.h"

#include "engine/files/DataFolderLock.h"
#include "engine/files/FileUtils.h"
#include "engine/store/KeyValueStore.h"

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>

namespace eng {
namespace {

// The path with every link on the way to it resolved; a missing file keeps its own name.
std::string resolved(const std::string& path)
{
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        std::string result(real);
        std::free(real);
        return result;
    }
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    char* real = ::realpath(folder.c_str(), nullptr);
    if (!real)
        return path;
    std::string result(real);
    std::free(real);
    return (result == "/" ? result : result + "/") + name;
}

// True when a file under `folder` is the file `info` describes (another name of it, a hard link).
bool folderHoldsFile(const std::string& folder, const struct stat& info)
{
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        struct stat entry;
        if (::lstat(it->path().c_str(), &entry) == 0 && entry.st_dev == info.st_dev && entry.st_ino == info.st_ino)
            return true;
    }
    return false;
}

// True when `target` is `used`, or lies under it when `used` is a folder.
bool isInUse(const std::string& target, const std::string& used)
{
    struct stat targetInfo, usedInfo;
    const bool targetExists = ::stat(target.c_str(), &targetInfo) == 0;
    const bool usedExists = ::stat(used.c_str(), &usedInfo) == 0;
    // Another name of the same file (a hard link) is the same file.
    if (targetExists && usedExists && targetInfo.st_dev == usedInfo.st_dev && targetInfo.st_ino == usedInfo.st_ino)
        return true;
    const std::string resolvedTarget = resolved(target);
    const std::string resolvedUsed = resolved(used);
    if (resolvedTarget == resolvedUsed)
        return true;
    if (!usedExists || !S_ISDIR(usedInfo.st_mode))
        return false;
    if (resolvedTarget.compare(0, resolvedUsed.size() + 1, resolvedUsed + "/") == 0)
        return true;
    // A file with other names may have one in the folder; only then is the folder walked.
    return targetExists && S_ISREG(targetInfo.st_mode) && targetInfo.st_nlink > 1 && folderHoldsFile(used, targetInfo);
}

} // namespace

std::vector<std::string> FilesInUse::ofProgram()
{
    const FileUtils& files = FileUtils::shared();
    const std::string store = files.dataDir() + "/" + KeyValueStore::fileName();
    return {store,
            store + "-journal",
            store + "-wal",
            store + "-shm",
            files.dataDir() + "/" + DataFolderLock::fileName(),
            "/proc/self/exe",
            files.assetRoot()};
}

std::string FilesInUse::check(const std::string& target, const std::vector<std::string>& filesInUse)
{
    for (const std::string& used : filesInUse) {
        if (!used.empty() && isInUse(target, used))
            return "the game itself reads or writes it (" + used + "); write into a file of its own";
    }
    return {};
}

} // namespace eng
