#pragma once

// A scope of the current EPSG data model (epsg_scope): the text saying what
// an object is used for. The text serves as the entity's name.

#include <string>
#include <vector>

#include "epsg/model/Entity.h"

namespace Domain::EPSG {

class Scope : public Entity {
public:
    Scope();

    int getCode() const override { return code; }
    void setCode(int value) override { code = value; }
    std::string getName() const override { return scope; }
    void setName(const std::string& value) override { scope = value; }
    void describe(std::vector<std::string>& lines, int depth) const override;
    void copyFrom(const Entity& other) override;

    int code = 0;
    std::string scope;
};

}  // namespace Domain::EPSG
