// FileUtils on POSIX: see the header for what it implements and what not.

#include "engine/files/FileUtils.h"

#include "engine/base/Log.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace eng {
namespace {

// An empty dir leaves the name as it is, hence relative to the working directory; a dir that ends
// in a slash gets no second one, so "/" and "a" give "/a".
std::string joinPath(const std::string& dir, const std::string& name)
{
    if (dir.empty())
        return name;
    if (dir.back() == '/')
        return dir + name;
    return dir + "/" + name;
}

std::string environment(const char* name)
{
    // getenv gives null for an unset name, which std::string must not be built from; unset and
    // empty look the same to the callers.
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string executableDir()
{
    char buffer[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return {};
    std::string path(buffer, static_cast<size_t>(length));
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string homeDir()
{
    // HOME wins over the user database, which is asked only when HOME is unset or empty; "" means
    // neither gave a folder.
    std::string home = environment("HOME");
    if (!home.empty())
        return home;
    if (const passwd* entry = getpwuid(getuid()))
        if (entry->pw_dir)
            return entry->pw_dir;
    return {};
}

} // namespace

FileUtils& FileUtils::shared()
{
    static FileUtils instance;
    return instance;
}

void FileUtils::setAssetRoot(const std::string& dir)
{
    mAssetRoot = dir;
}

// Worked out afresh on each call, so a later setAssetRoot takes effect at once. The set dir and
// the environment's are returned without looking at the disk; the two places found from the
// executable count only when they exist.
std::string FileUtils::assetRoot() const
{
    if (!mAssetRoot.empty())
        return mAssetRoot;
    std::string fromEnvironment = environment("TESSARIX_ASSETS");
    if (!fromEnvironment.empty())
        return fromEnvironment;
    std::string exeDir = executableDir();
    if (!exeDir.empty()) {
        std::string beside = joinPath(exeDir, "assets");
        if (isDirectory(beside))
            return beside;
        std::string installed = joinPath(exeDir, "../share/tessarix/assets");
        if (isDirectory(installed))
            return installed;
    }
    return TESSARIX_BUILD_ASSETS_DIR;
}

// A test on the text alone; links on disk are left to staysInside. Only a component that is
// exactly ".." counts as climbing: "a/../b" is refused while "a..b/c" passes.
bool FileUtils::isSafeRelativePath(const std::string& relativePath)
{
    if (relativePath.empty() || relativePath.front() == '/')
        return false;
    size_t start = 0;
    while (start <= relativePath.size()) {
        size_t end = relativePath.find('/', start);
        if (end == std::string::npos)
            end = relativePath.size();
        if (relativePath.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

std::string FileUtils::fullPathForFilename(const std::string& relativePath) const
{
    if (!isSafeRelativePath(relativePath)) {
        if (mReportedRefusals.first(relativePath))
            logError("refusing asset path \"%s\": asset paths must be relative to the asset root "
                     "and must not contain \"..\"",
                     relativePath.c_str());
        return {};
    }
    const std::string root = assetRoot();
    const std::string fullPath = joinPath(root, relativePath);
    if (!staysInside(root, relativePath)) {
        if (mReportedRefusals.first(fullPath))
            logError("refusing asset path \"%s\": a symbolic link on the way leads out of the asset "
                     "root %s or to nothing",
                     relativePath.c_str(), root.c_str());
        return {};
    }
    return fullPath;
}

// Walks down from the root one component at a time to the deepest entry that exists, then compares
// its resolved path with the resolved root. For "fonts/big/a.fnt" with only fonts present, fonts
// alone is resolved and tested.
bool FileUtils::staysInside(const std::string& root, const std::string& relativePath)
{
    std::string realRoot = canonicalPath(root);
    if (realRoot.empty())
        return true; // no root on disk, so no link under it either
    // The deepest part of the path that exists decides: the parts below it do not exist yet and,
    // having no "..", cannot climb out.
    std::string deepest;
    std::string current = root;
    size_t start = 0;
    while (start < relativePath.size()) {
        size_t end = relativePath.find('/', start);
        if (end == std::string::npos)
            end = relativePath.size();
        if (end > start) {
            current = joinPath(current, relativePath.substr(start, end - start));
            struct stat info;
            // lstat, as stat would fail on a dangling link and make it pass for a part not yet
            // created.
            if (lstat(current.c_str(), &info) != 0)
                break;
            deepest = current;
        }
        start = end + 1;
    }
    if (deepest.empty())
        return true;
    // A dangling link resolves to nothing: it could be made to point anywhere later.
    std::string realDeepest = canonicalPath(deepest);
    if (realDeepest.empty())
        return false;
    // The prefix test below looks for a slash after the root, which "/" already ends in.
    if (realRoot == "/")
        return true;
    // The slash after the prefix matters: with the root /data/assets, /data/assets-old/x shares
    // the prefix but lies outside.
    return realDeepest == realRoot ||
           (realDeepest.compare(0, realRoot.size(), realRoot) == 0 && realDeepest[realRoot.size()] == '/');
}

std::string FileUtils::canonicalPath(const std::string& path)
{
    // Given null, realpath allocates the result, which has to be released with free.
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved)
        return {};
    std::string result(resolved);
    std::free(resolved);
    return result;
}

void FileUtils::setDataDir(const std::string& dir)
{
    mDataDir = dir;
}

// A dir set by setDataDir is used as it stands, without a tessarix folder added. With no home
// folder known, the default becomes .local/share/tessarix under the working directory.
std::string FileUtils::dataDir() const
{
    std::string dir = mDataDir;
    if (dir.empty()) {
        // The XDG rules ignore a relative XDG_DATA_HOME.
        std::string xdg = environment("XDG_DATA_HOME");
        if (!xdg.empty() && xdg.front() == '/')
            dir = joinPath(xdg, "tessarix");
        else
            dir = joinPath(joinPath(homeDir(), ".local/share"), "tessarix");
    }
    createDirectories(dir);
    return dir;
}

bool FileUtils::createDirectories(const std::string& dir, std::string* error)
{
    if (dir.empty()) {
        if (error)
            *error = "no directory given";
        return false;
    }
    // Create each missing prefix in turn; an existing one is fine whoever made it.
    size_t position = 0;
    while (position != std::string::npos) {
        // The search starts one past the last slash, so a leading slash makes no prefix of its
        // own: "/a/b" gives "/a", then "/a/b" once find returns npos, which also ends the loop.
        position = dir.find('/', position + 1);
        std::string prefix = dir.substr(0, position);
        if (prefix.empty() || isDirectory(prefix))
            continue;
        // EEXIST is let through because someone else may have made the directory since the check;
        // if a plain file has the name, the next mkdir or the check after the loop catches it.
        if (mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) {
            if (error)
                *error = "cannot create " + prefix + ": " + std::strerror(errno);
            return false;
        }
    }
    if (!isDirectory(dir)) {
        if (error)
            *error = dir + " exists and is not a directory";
        return false;
    }
    return true;
}

bool FileUtils::fileExists(const std::string& fullPath)
{
    struct stat info;
    // stat follows links, so a link to a regular file counts as one, and a dangling link does not.
    return !fullPath.empty() && stat(fullPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool FileUtils::isDirectory(const std::string& fullPath)
{
    struct stat info;
    return !fullPath.empty() && stat(fullPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool FileUtils::readFile(const std::string& fullPath, std::string& contents)
{
    // Refuses directories and named pipes before the open, which could wait for ever on a pipe.
    if (!fileExists(fullPath))
        return false;
    std::ifstream in(fullPath, std::ios::binary);
    if (!in)
        return false;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return false;
    contents = std::move(bytes);
    return true;
}

std::string FileUtils::readFile(const std::string& fullPath)
{
    std::string contents;
    // The result can be ignored, as a failed read leaves contents untouched and so empty.
    readFile(fullPath, contents);
    return contents;
}

} // namespace eng

namespace eng {

std::string FileUtils::describeKind(unsigned int mode)
{
    // Matches only for a mode from lstat; stat reports the link's target instead.
    if (S_ISLNK(mode))
        return "it is a symbolic link; name the file it points to";
    if (S_ISDIR(mode))
        return "it is a directory";
    if (S_ISFIFO(mode))
        return "it is a named pipe, not a file";
    if (S_ISSOCK(mode))
        return "it is a socket, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "it is a device, not a file";
    return "it is not a regular file";
}

std::string FileUtils::checkFileToRead(const std::string& fullPath, long long maxBytes, const char* what)
{
    struct stat info;
    if (fullPath.empty() || ::stat(fullPath.c_str(), &info) != 0)
        return fullPath.empty() || errno == ENOENT || errno == ENOTDIR ? std::string("no such file")
                                                                       : std::strerror(errno);
    if (!S_ISREG(info.st_mode))
        return describeKind(info.st_mode);
    if (info.st_size > maxBytes)
        return "the file is " + std::to_string(static_cast<long long>(info.st_size)) + " bytes, more than the " +
               std::to_string(maxBytes / (1024 * 1024)) + " MB " + what + " may have";
    return {};
}

// Opens, measures and reads through one descriptor, and fills contents only when the whole text
// arrived; after a failure contents keeps its old value.
bool FileUtils::readTextAsset(const std::string& fullPath, std::string& contents, std::string& error)
{
    // The size is asked of the file opened, so what is read is what was measured.
    const int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error =
            errno == ENOENT ? "the file is missing" : std::string("the file cannot be read: ") + std::strerror(errno);
        return false;
    }
    // The non-blocking open does not wait on a named pipe; the kind check below then refuses it.
    struct stat info;
    bool ok = ::fstat(fd, &info) == 0;
    if (!ok)
        error = std::string("the file cannot be read: ") + std::strerror(errno);
    else if (!S_ISREG(info.st_mode))
        error = describeKind(info.st_mode);
    else if (info.st_size > kMaxTextAssetBytes)
        error = "the file is " + std::to_string(static_cast<long long>(info.st_size)) + " bytes, more than the " +
                std::to_string(kMaxTextAssetBytes / (1024 * 1024)) + " MB a text asset may have";
    ok = error.empty();
    std::string bytes;
    if (ok)
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    // Up to the end, or past the limit when the file grew since it was measured.
    char chunk[65536];
    while (ok) {
        const ssize_t count = ::read(fd, chunk, sizeof chunk);
        if (count == 0)
            break;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            error = std::string("the file cannot be read: ") + std::strerror(errno);
            ok = false;
        } else if (bytes.size() + static_cast<std::size_t>(count) > static_cast<std::size_t>(kMaxTextAssetBytes)) {
            // Tested before appending, so bytes never exceeds the limit of 16,777,216: with
            // 16,777,000 held, a chunk of 216 fits and one of 217 is refused.
            error = "the file grew past the " + std::to_string(kMaxTextAssetBytes / (1024 * 1024)) +
                    " MB a text asset may have";
            ok = false;
        } else {
            bytes.append(chunk, static_cast<std::size_t>(count));
        }
    }
    ::close(fd);
    if (ok)
        contents = std::move(bytes);
    return ok;
}

} // namespace eng
