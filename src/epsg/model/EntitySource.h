#pragma once

// A reference to an existing entity by code and database, with a label
// naming its role in the messages of the CRS manager.

#include <string>
#include <utility>

namespace Domain::EPSG {

class EPSG_DB;

class EntitySource {
public:
    int code = 0;           // 0: none given
    EPSG_DB* db = nullptr;  // the database holding the entity; not owned

    explicit EntitySource(std::string label = {}) : label_(std::move(label)) {}
    // A source made from a code and a database has no label.
    EntitySource(int entityCode, EPSG_DB* database) : code(entityCode), db(database) {}

    // Copying copies the label too.
    const std::string& label() const { return label_; }

private:
    std::string label_;
};

}  // namespace Domain::EPSG
