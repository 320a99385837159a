/*
 * Loads the shapes of one shapefile into lists by geometry kind and gives access to the values of
 * its attribute table. Construction reads the projection; readAll() then opens the shapes, checks
 * the index and the table against them, copies the geometry record by record and closes the shapes
 * again. What stops the read, and records that cannot be read, become errors; doubts whether the
 * parts belong together become warnings. The attribute methods keep their own state, tableOpen and
 * the two counts, and do not need readAll() to have run.
 */
#include "graphics/ShapeFileReader.h"

#include "foundation/PathUtils.h"
#include "foundation/NumberFormat.h"
#include "foundation/StringUtils.h"
#include "graphics/EsriProjectionFile.h"

#include <shapefil.h>

#include <cmath>
#include <filesystem>
#include <system_error>
#include <type_traits>

namespace fs = std::filesystem;

namespace App::Shapefiles {

namespace {

// Copies one shapelib shape into a record that owns its data, so the caller can destroy the shape
// straight afterwards.
template <typename Record>
Record shapeRecord(const SHPObject* shape)
{
    Record record;
    // Decided at compile time: for multipoints the assignment is dropped, so their struct needs no
    // partStarts. For lines and polygons the entries are the vertex indices where parts begin: {0,
    // 5} with 8 vertices means vertices 0 to 4 and 5 to 7.
    if constexpr (!std::is_same_v<Record, shMultipoint_struct>) {
        record.partStarts.assign(shape->panPartStart, shape->panPartStart + shape->nParts);
    }
    record.points.reserve(static_cast<std::size_t>(shape->nVertices));
    for (int v = 0; v < shape->nVertices; ++v) {
        record.points.push_back(ShapeLibWrapper::getVertex(shape, v));
    }
    return record;
}

// What is wrong with a record shapelib reads as it stands: a shape of
// another type than the file's, or an empty (null) record where the index
// gives it content. "" for a sound record.
std::string damagedRecord(const ShapeLibWrapper& file, int index, const SHPObject* shape)
{
    // A null record holds its type alone, 4 bytes.
    constexpr std::uint64_t NULL_RECORD = 4;
    // Null comes before the type test below, because a file of any type may hold null records. An
    // indexed size of 4 passes as a true null record; 48 means the index expected a shape here.
    if (shape->nSHPType == SHPT_NULL) {
        const std::uint64_t indexed = file.indexedSize(index);
        return indexed > NULL_RECORD ? "it is empty where the index (.shx) gives it " + std::to_string(indexed) + " bytes"
                                     : std::string();
    }
    if (shape->nSHPType != file.getShapeType())
        return "it holds a shape of type " + std::to_string(shape->nSHPType) + " in a file of type " +
            std::to_string(file.getShapeType());
    return {};
}

// Compares bounding boxes, not outlines: a polygon whose box overlaps the extent is kept even if
// its outline misses it. The tests are strict, so a box that just touches counts as inside: with
// Emax 500, a shape starting at dfXMin 500 is kept.
bool outside(const SHPObject* shape, const MapExtent& extent)
{
    return shape->dfXMax < extent.Emin || shape->dfXMin > extent.Emax || shape->dfYMax < extent.Nmin
        || shape->dfYMin > extent.Nmax;
}

}  // namespace

// The shapes are not opened here; that waits for readAll(). The projection is read at once, so
// summary and angularUnitFactor can be used before any shape is loaded.
ShapeFileReader::ShapeFileReader(const std::string& path, const MapExtent& clip)
    : path_(path), wrapper(std::make_unique<ShapeLibWrapper>(path)), clipExtent(clip)
{
    readPrj();
}

ShapeFileReader::~ShapeFileReader()
{
    if (tableOpen) {
        closeAttributeTable();
    }
}

void ShapeFileReader::readPrj()
{
    // Collected in a local list first, then handed to the base class, so that projection problems
    // end up among the reader's other warnings.
    std::vector<std::string> warnings;
    readEsriPrj(path_, summary, angularUnitFactor, warnings);
    appendWarnings(std::move(warnings));
}

bool ShapeFileReader::readAll()
{
    if (!wrapper->openShapefile()) {
        // The error_code overloads keep the file tests below from throwing; a path that cannot be
        // examined simply counts as not being a regular file.
        std::error_code ec;
        std::string why;
        if (!fs::is_regular_file(path_, ec)) {
            why = "the file does not exist";
        } else if (!fs::is_regular_file(Utils::changeExtension(path_, "shx"), ec)
                   && !fs::is_regular_file(Utils::changeExtension(path_, "SHX"), ec)) {
            why = "its index file (.shx) is missing";
        } else {
            why = "it is not a shapefile or its index (.shx) is damaged";
            // shapelib's own words, without the stale system error it may
            // append ("... in .shx file: No such file or directory.").
            std::string said = wrapper->lastError();
            // Cuts after the word "file", which is 5 characters past the match: "in .shx file: No
            // such file" becomes "in .shx file". The loop below then strips closing dots and line
            // ends, so the text fits inside the brackets.
            const std::size_t file = said.find(" file: ");
            if (file != std::string::npos)
                said.erase(file + 5);
            while (!said.empty() && (said.back() == '.' || said.back() == '\n'))
                said.pop_back();
            if (!said.empty())
                why += " (" + said + ")";
        }
        addError(path_ + ": the shapefile cannot be read: " + why + ".");
        return false;
    }
    // A file of type null also has no geometry kind, but it is let through: its sound records are
    // all null, and the read ends with empty lists instead of an error.
    const int kind = wrapper->getGeometryKind();
    if (kind == ShapeLibWrapper::None && wrapper->getShapeType() != SHPT_NULL) {
        const int type = wrapper->getShapeType();
        addError(path_ + ": the shapefile cannot be read: its shapes are " +
                 (type == SHPT_MULTIPATCH ? std::string("MultiPatch surfaces (type 31)")
                                          : "of type " + std::to_string(type)) +
                 "; points, lines, polygons and multipoints are read.");
        wrapper->closeShapefile();
        return false;
    }
    std::error_code tableError;
    // A set replaced part by part and stopped between the parts holds an
    // index or a table of another set than its shapes.
    if (const std::uint64_t indexed = wrapper->indexedEnd(), length = wrapper->shapesFileLength();
        indexed != length) {
        addWarning(path_ + ": the index (.shx) says the shapes end at byte " + std::to_string(indexed) +
                   ", the .shp says it holds " + std::to_string(length) +
                   " bytes: the parts may not be of one set (a set not written whole).");
    }
    // Counted through a second wrapper, so the table state of the reader's own wrapper is left
    // alone. The count has to be taken before closeDBF(). A table that is absent or does not open
    // gives no warning here.
    if (const std::string table = Utils::changeExtension(path_, "dbf"); fs::is_regular_file(table, tableError)) {
        ShapeLibWrapper tableOnly(path_);
        if (tableOnly.openDBF()) {
            const int records = tableOnly.getRecordCount();
            tableOnly.closeDBF();
            if (records != wrapper->getEntityCount())
                addWarning(path_ + ": the table (.dbf) holds " + Utils::countText(records, "record") + " for " +
                           Utils::countText(wrapper->getEntityCount(), "shape") +
                           ": the parts may not be of one set (a set not written whole).");
        }
    }
    int unreadable = 0;
    int firstUnreadable = -1;
    std::string firstReason;
    const int n = wrapper->getEntityCount();
    // A negative count would turn into a huge size when cast, so it is taken as 0; the loop below
    // then does not run either.
    const auto size = static_cast<std::size_t>(n < 0 ? 0 : n);
    // Sized in advance because these two kinds are stored by record index. Points and polygons are
    // appended instead and need their record lists to find the way back.
    if (kind == ShapeLibWrapper::Arc) polylines.resize(size);
    if (kind == ShapeLibWrapper::Multipoint) multipoints.resize(size);
    // An unreadable record's entry stays empty; the read is reported below.
    const auto unread = [&](int i, const std::string& reason) {
        // The post-increment makes this true for the first bad record alone; later ones are just
        // counted, so a badly damaged file yields one error and not thousands.
        if (unreadable++ == 0) {
            firstUnreadable = i;
            firstReason = reason;
        }
    };
    for (int i = 0; i < n; ++i) {
        SHPObject* shape = wrapper->readShape(i);
        if (shape == nullptr) {
            unread(i, wrapper->lastError());
            continue;
        }
        if (const std::string damage = damagedRecord(*wrapper, i, shape); !damage.empty()) {
            // The loop owns the shape, so every way out of an iteration has to destroy it. The
            // damage text is a string of its own and outlives the shape.
            ShapeLibWrapper::destroyShape(shape);
            unread(i, damage);
            continue;
        }
        // A sound null record adds nothing to points or polygons, and its line or multipoint entry
        // stays empty.
        if (shape->nSHPType != SHPT_NULL) {
            const auto index = static_cast<std::size_t>(i);
            switch (kind) {
            case ShapeLibWrapper::Point:
                // The record number is pushed once per vertex, which keeps pointRecords the same
                // length as points.
                for (int v = 0; v < shape->nVertices; ++v) {
                    points.push_back(ShapeLibWrapper::getVertex(shape, v));
                    pointRecords.push_back(i);
                }
                break;
            case ShapeLibWrapper::Arc: polylines[index] = shapeRecord<shPolyline_struct>(shape); break;
            case ShapeLibWrapper::Polygon:
                // Clipping applies to polygons alone. The two lists grow together: if record 1 of
                // 0, 1 and 2 lies outside, polygonRecords becomes {0, 2}.
                if (!clipExtent.isValid() || !outside(shape, clipExtent)) {
                    polygons.push_back(shapeRecord<shPolygon_struct>(shape));
                    polygonRecords.push_back(i);
                }
                break;
            case ShapeLibWrapper::Multipoint: multipoints[index] = shapeRecord<shMultipoint_struct>(shape); break;
            default: break;
            }
        }
        ShapeLibWrapper::destroyShape(shape);
    }
    wrapper->closeShapefile();
    // With indices 4 and 7 bad out of 10, the text says "shape record 5 of 10" and gives 2 records
    // in all.
    if (unreadable > 0) {
        // Records are numbered from 1 in the file.
        std::string text = path_ + ": shape record " + std::to_string(firstUnreadable + 1) + " of "
            + std::to_string(n) + " cannot be read";
        if (unreadable > 1) {
            text += " (" + Utils::countText(unreadable, "record") + " in all)";
        }
        text += ": the index (.shx) points past the end of the .shp, or the .shp is cut short or damaged";
        if (!firstReason.empty()) {
            text += " (" + firstReason + ")";
        }
        addError(text + ".");
    }
    // True even if the error above was added, so a caller that needs a complete read has to look
    // at the errors as well.
    return true;
}

bool ShapeFileReader::hasMeasure() const
{
    return wrapper->hasMeasure();
}

// A quick look at the table: both counts stay available after it is closed again.
bool ShapeFileReader::openAttributeTable()
{
    if (!ensureAttributeTableOpen()) {
        return false;
    }
    closeAttributeTable();
    return true;
}

// Opens the table without looking at tableOpen; the read methods test that flag first. On failure
// the flag and the counts keep their former values.
bool ShapeFileReader::ensureAttributeTableOpen()
{
    if (!wrapper->openDBF()) {
        return false;
    }
    recordCount = wrapper->getRecordCount();
    fieldCount = wrapper->getFieldCount();
    tableOpen = true;
    return true;
}

void ShapeFileReader::closeAttributeTable()
{
    wrapper->closeDBF();
    tableOpen = false;
}

void ShapeFileReader::getFieldNames(std::vector<std::string>& names)
{
    if (!tableOpen) ensureAttributeTableOpen();
    wrapper->getFieldNames(names);
}

bool ShapeFileReader::readStringAttribute(int record, int field, std::string& value)
{
    if (!tableOpen) ensureAttributeTableOpen();
    return wrapper->readStringAttribute(record, field, value);
}

bool ShapeFileReader::readDoubleAttribute(int record, int field, double& value)
{
    if (!tableOpen) ensureAttributeTableOpen();
    // The table's own text: shapelib reads a blank as 0 and the digits in
    // front of a word ("2041abc") as the number.
    std::string text;
    if (!wrapper->readStringAttribute(record, field, text))
        return false;
    // NaN serves as the mark for "no number", since no ordinary value can be mistaken for it, as 0
    // could be.
    const double read = Utils::strToFloatDef(text, std::nan(""));
    if (std::isnan(read)) {
        std::vector<std::string> names;
        wrapper->getFieldNames(names);
        // A field index past the end of the name list is shown by its number counted from 1, so
        // index 3 appears as "4".
        const std::string name =
            field < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(field)] : std::to_string(field + 1);
        addError(path_ + ": record " + std::to_string(record + 1) + " of the table (.dbf), field \"" + name + "\": \"" +
                 Utils::trim(text) + "\" is not a number.");
        return false;
    }
    // The caller's variable is assigned at this point and nowhere earlier, so a default put there
    // survives a failed read.
    value = read;
    return true;
}

}  // namespace App::Shapefiles
