#pragma once

// The P6 importer as the P6 import dialog sees it: it reads a P6/98 or
// P6/11 file and answers for its bin grid, node extent and perimeters. The
// data-import layer installs the factory that makes the real importer; until
// one is installed no importer can be made.

#include "project/DomainValueTypes.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Domain {

class P6ImporterInterface {
public:
    virtual ~P6ImporterInterface() = default;

    // Reads the file; false when it is neither P6/98 nor P6/11 or cannot be
    // read.
    virtual bool importFile() = 0;
    virtual bool hasBinGrid() const = 0;
    virtual bool hasNodeExtent() const = 0;
    // EPSG method of the bin grid operation; 9666 when the file names none.
    virtual int binGridMethodCode() const = 0;
    virtual BinGridDefinition getBinGridDefinition() const = 0;
    // Minimum and maximum of the first node coordinate, then of the second.
    virtual std::array<double, 4> getNodeExtent() const = 0;
    virtual std::vector<SurveyPerimeter> getPerimeters() const = 0;
    // Why importFile failed, when the importer can say more than that the
    // file is not P6/98 or P6/11 ("" otherwise).
    virtual std::string errorText() const { return {}; }
};

using P6ImporterFactory = std::function<std::unique_ptr<P6ImporterInterface>(const std::string& path)>;

// Installs the factory (an empty one removes it) and returns the one
// installed before.
P6ImporterFactory setP6ImporterFactory(P6ImporterFactory factory);
// A new importer for the file; null when no factory is installed.
std::unique_ptr<P6ImporterInterface> createP6Importer(const std::string& path);

}  // namespace Domain
