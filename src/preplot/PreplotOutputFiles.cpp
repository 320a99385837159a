/*
 * Decides whether a run's output folder may be used and makes the driver that writes the files.
 * Both refusals measure against the same base, the chosen output folder or else the project
 * folder, one before the folder is opened and one after. The driver comes from a factory installed
 * at run time and guarded by a mutex.
 */
#include "preplot/PreplotOutputFiles.h"

#include "foundation/PathUtils.h"
#include "project/MarvolenProject.h"

#include <mutex>

namespace Domain {

namespace {

std::mutex factoryMutex;

PreplotOutputFiles::Factory& installedFactory()
{
    // Made on first use, so installing a factory does not depend on the order in which static
    // objects are set up. Callers hold factoryMutex.
    static PreplotOutputFiles::Factory factory;
    return factory;
}

}  // namespace

namespace {

bool hasOwnOutputFolder(const MarvolenProject& project)
{
    return !project.output.output_folder.empty();
}

std::string outputBase(const MarvolenProject& project)
{
    return hasOwnOutputFolder(project) ? project.output.output_folder : project.folder();
}

std::string linkRefusal(const MarvolenProject& project, const std::string& link, const std::string& target)
{
    return "Output files not written: the folder " + link + " is a link to " + target + ", outside the " +
           (hasOwnOutputFolder(project) ? "output folder " : "project folder ") + outputBase(project) + ".";
}

}  // namespace

std::string outputFolderRefusal(const MarvolenProject& project)
{
    const std::string base = outputBase(project);
    std::string link;
    std::string target;
    if (!Utils::findLinkOutOf(base, Utils::directoryName(project.outputPathPattern()), link, target))
        return {};
    return linkRefusal(project, link, target);
}

std::string anchoredFolderRefusal(const MarvolenProject& project, const std::string& openedPath)
{
    const std::string folder = Utils::directoryName(project.outputPathPattern());
    if (!Utils::resolvedOutOf(outputBase(project), folder, openedPath))
        return {};
    return linkRefusal(project, folder, openedPath);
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
        // Copied under the lock and called outside it, so a slow factory, or one that calls
        // setFactory, does not block on the mutex.
        factory = installedFactory();
    }
    return factory ? factory(data, logger) : nullptr;
}

}  // namespace Domain
