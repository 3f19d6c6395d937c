#include "platform/desktop/LaunchOptions.h"

#include "app/DisplayGlobals.h"
#include "engine/files/FileUtils.h"
#include "engine/files/FilesInUse.h"

namespace desktop {

void LaunchOptions::apply() const
{
    eng::FileUtils& files = eng::FileUtils::shared();
    files.setAssetRoot(assetsDir);
    files.setDataDir(dataDir);
    // On a phone the Java side reports the diagonal; here the command line stands in for it.
    TESSARI_GLOBAL_DISPLAY_DIAGONAL = diagonalInches;
}

GameApp::Settings LaunchOptions::gameSettings() const
{
    GameApp::Settings settings;
    if (hasSeed)
        settings.seed = seed;
    return settings;
}

std::vector<std::string> LaunchOptions::filesInUse() const
{
    std::vector<std::string> used = eng::FilesInUse::ofProgram();
    if (!scriptPath.empty() && scriptPath != "-")
        used.push_back(scriptPath);
    return used;
}

} // namespace desktop
