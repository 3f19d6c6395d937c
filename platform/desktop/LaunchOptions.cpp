#include "platform/desktop/LaunchOptions.h"

#include "app/DisplayGlobals.h"
#include "engine/files/FileUtils.h"
#include "engine/store/KeyValueStore.h"
#include "levels/RandomSource.h"

namespace desktop {

void LaunchOptions::apply() const
{
    eng::FileUtils& files = eng::FileUtils::shared();
    files.setAssetRoot(assetsDir);
    files.setDataDir(dataDir);
    // On a phone the Java side reports the diagonal; here the command line stands in for it.
    TESSARI_GLOBAL_DISPLAY_DIAGONAL = diagonalInches;
    if (hasSeed)
        RandomSource::fixSeed(seed);
    else
        RandomSource::releaseSeed();
}

std::vector<std::string> LaunchOptions::filesInUse() const
{
    const eng::FileUtils& files = eng::FileUtils::shared();
    const std::string store = files.dataDir() + "/" + eng::KeyValueStore::fileName();
    std::vector<std::string> used = {store,          store + "-journal", store + "-wal",
                                     store + "-shm", "/proc/self/exe",   files.assetRoot()};
    if (!scriptPath.empty() && scriptPath != "-")
        used.push_back(scriptPath);
    return used;
}

} // namespace desktop
