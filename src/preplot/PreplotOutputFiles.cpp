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

void PreplotOutputFiles::expectStore()
{
    std::lock_guard<std::mutex> lock(storeMutex_);
    expectingStore_ = true;
    storeSettled_ = false;
}

void PreplotOutputFiles::storeSettled(bool stored)
{
    {
        std::lock_guard<std::mutex> lock(storeMutex_);
        storeSettled_ = true;
        stored_ = stored;
    }
    storeEnded_.notify_all();
}

bool PreplotOutputFiles::besideStore() const
{
    std::lock_guard<std::mutex> lock(storeMutex_);
    return expectingStore_;
}

bool PreplotOutputFiles::awaitStore()
{
    std::unique_lock<std::mutex> lock(storeMutex_);
    storeEnded_.wait(lock, [this] { return !expectingStore_ || storeSettled_; });
    return !expectingStore_ || stored_;
}

}  // namespace Domain
