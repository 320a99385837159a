#pragma once

// The link from an ensemble datum to one of its member datums
// (epsg_datumensemblemember). A member is identified by its datum code.

#include <string>
#include <vector>

#include "epsg/model/Entity.h"

namespace Domain::EPSG {

class DatumEnsembleMember : public Entity {
public:
    DatumEnsembleMember();

    // The code of a member is its member datum's code.
    int getCode() const override { return datumCode; }
    void setCode(int value) override { datumCode = value; }
    // A member has no name.
    std::string getName() const override { return std::string(); }
    void setName(const std::string& /*value*/) override {}
    void describe(std::vector<std::string>& lines, int depth) const override;
    void copyFrom(const Entity& other) override;

    int ensembleCode = 0;
    int datumCode = 0;
    int sequence = 0;
};

}  // namespace Domain::EPSG
