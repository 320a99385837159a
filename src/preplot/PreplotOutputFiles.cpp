#include "preplot/PreplotOutputFiles.h"

#include "foundation/PathUtils.h"
#include "project/MarvolenProject.h"

#include <mutex>

namespace Domain {

namespace {

std::mutex factoryMutex;

PreplotOutputFiles::Factory& installedFactory()
{
    static PreplotOutputFiles::Factory factory;
    return factory;
}

}  // namespace

std::string outputFolderRefusal(const MarvolenProject& project)
{
    const bool ownFolder = !project.output.output_folder.empty();
    const std::string base = ownFolder ? project.output.output_folder : project.folder();
    std::string link;
    std::string target;
    if (!Utils::findLinkOutOf(base, Utils::directoryName(project.outputPathPattern()), link, target))
        return {};
    return "Output files not written: the folder " + link + " is a link to " + target + ", outside the " +
           (ownFolder ? "output folder " : "project folder ") + base + ".";
}

void PreplotOutputFiles::setFactory(Factory factory)
{
    std::lock_guard<std::mutex> lock(factoryMutex);
    installedFactory() = std::move(factory);
}

std::unique_ptr<PreplotOutputFiles> PreplotOutputFiles::create(PreplotData& data, Logger* logger)
{
    Factory factory;
    {
        std::lock_guard<std::mutex> lock(factoryMutex);
        factory = installedFactory();
    }
    return factory ? factory(data, logger) : nullptr;
}

}  // namespace Domain
