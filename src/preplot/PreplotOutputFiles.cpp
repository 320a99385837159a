#include "preplot/PreplotOutputFiles.h"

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
