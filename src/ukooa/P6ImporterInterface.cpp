#include "ukooa/P6ImporterInterface.h"

namespace Domain {

namespace {

P6ImporterFactory& installedFactory()
{
    static P6ImporterFactory factory;
    return factory;
}

}  // namespace

P6ImporterFactory setP6ImporterFactory(P6ImporterFactory factory)
{
    P6ImporterFactory previous = std::move(installedFactory());
    installedFactory() = std::move(factory);
    return previous;
}

std::unique_ptr<P6ImporterInterface> createP6Importer(const std::string& path)
{
    const P6ImporterFactory& factory = installedFactory();
    return factory ? factory(path) : nullptr;
}

}  // namespace Domain
