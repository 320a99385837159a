#include "graphics/ShapeFileReader.h"

#include "graphics/EsriProjectionFile.h"

#include <shapefil.h>

#include <type_traits>

namespace App::Shapefiles {

namespace {

template <typename Record>
Record shapeRecord(const SHPObject* shape)
{
    Record record;
    if constexpr (!std::is_same_v<Record, shMultipoint_struct>) {
        record.partStarts.assign(shape->panPartStart, shape->panPartStart + shape->nParts);
    }
    record.points.reserve(static_cast<std::size_t>(shape->nVertices));
    for (int v = 0; v < shape->nVertices; ++v) {
        record.points.push_back(ShapeLibWrapper::getVertex(shape, v));
    }
    return record;
}

bool outside(const SHPObject* shape, const MapExtent& extent)
{
    return shape->dfXMax < extent.Emin || shape->dfXMin > extent.Emax || shape->dfYMax < extent.Nmin
        || shape->dfYMin > extent.Nmax;
}

}  // namespace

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
    std::vector<std::string> warnings;
    readEsriPrj(path_, summary, angularUnitFactor, warnings);
    appendWarnings(std::move(warnings));
}

bool ShapeFileReader::readAll()
{
    if (!wrapper->openShapefile()) {
        return false;
    }
    const int n = wrapper->getEntityCount();
    const int kind = wrapper->getGeometryKind();
    const auto size = static_cast<std::size_t>(n < 0 ? 0 : n);
    if (kind == ShapeLibWrapper::Arc) polylines.resize(size);
    if (kind == ShapeLibWrapper::Multipoint) multipoints.resize(size);
    for (int i = 0; i < n; ++i) {
        SHPObject* shape = wrapper->readShape(i);
        if (shape == nullptr) {
            continue;  // unreadable record: its entry stays empty
        }
        if (shape->nSHPType != SHPT_NULL) {
            const auto index = static_cast<std::size_t>(i);
            switch (kind) {
            case ShapeLibWrapper::Point:
                for (int v = 0; v < shape->nVertices; ++v) {
                    points.push_back(ShapeLibWrapper::getVertex(shape, v));
                    pointRecords.push_back(i);
                }
                break;
            case ShapeLibWrapper::Arc: polylines[index] = shapeRecord<shPolyline_struct>(shape); break;
            case ShapeLibWrapper::Polygon:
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
    return true;
}

bool ShapeFileReader::hasMeasure() const
{
    return wrapper->hasMeasure();
}

bool ShapeFileReader::openAttributeTable()
{
    if (!ensureAttributeTableOpen()) {
        return false;
    }
    closeAttributeTable();
    return true;
}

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
    return wrapper->readDoubleAttribute(record, field, value);
}

}  // namespace App::Shapefiles
