#pragma once

// What the P1/11 and P6/11 preplot writers share: the header under
// construction with its builder and exporter, the CRS reference numbers of
// the project CRS, its base geographic CRS and WGS 84, and the value forms
// of the records (floating-point Variants, degrees rounded to 8 decimals,
// a geographic extent rounded outward).
//
// A file whose project CRS the header cannot describe is not written: the
// writer reports "<description> not written: the project CRS cannot be
// described in its header." and creates no file. Nor is a file whose base
// geographic CRS is not WGS 84 and has no transformation to it that the
// header can describe: the file must define WGS 84 and relate its
// positions to it, and a reader refuses it without that transformation.
// The writer warns, naming the file, the datum and the transformation it
// could not describe, and creates none.

#include "output/PreplotFileWriter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Domain {

class Px11Export;
class Px11FileBuilder;
class Px11Header;

namespace Px11 {
class Variant;
}

class PreplotPx11FileWriter : public PreplotFileWriter {
public:
    PreplotPx11FileWriter(PreplotOutputSnapshot::Ref model, Logger* logger);
    ~PreplotPx11FileWriter();

    // Radians in degrees.
    static double degrees(double radians);
    // Radians in degrees, rounded half up to 8 decimals.
    static double roundedDegrees(double radians);
    // A Floating Point Number Variant: with decimals >= 0 exactly that many,
    // otherwise 1 to 6.
    static Px11::Variant floatVariant(double value, std::int32_t decimals = -1);
    // Degrees of latitude (axis 1) or longitude (axis 2), 8 decimals.
    static Px11::Variant angleVariant(double degrees, std::int32_t axis);
    // The numbers of an M1 or M6 position record: version 0, group 1, the
    // segment method 1 except on the closing record.
    template <class Position>
    static void numberPerimeterPosition(Position& p, std::int32_t perimeter, std::int32_t point, bool closing)
    {
        p.recordVersion = 0;
        p.perimeterNumber = perimeter;
        p.pointGroupNumber = 1;
        p.pointNumber = point;
        if (!closing)
            p.segmentComputationMethodToNextPoint = 1;
    }

    // Perimeter positions written as they are made, a slice of records at a
    // time, so that a perimeter of millions of vertices is never held as
    // records or text: add each record, then finish; false once a write has
    // failed (later records are dropped).
    template <class Position>
    class PositionSlices {
    public:
        using Write = std::function<bool(const std::vector<Position>&)>;
        explicit PositionSlices(Write write) : write_(std::move(write)) { slice_.reserve(SLICE); }
        void add(Position&& p)
        {
            slice_.push_back(std::move(p));
            if (slice_.size() == SLICE)
                flush();
        }
        bool finish()
        {
            flush();
            return ok_;
        }

    private:
        static constexpr std::size_t SLICE = 1024;
        void flush()
        {
            if (ok_ && !slice_.empty())
                ok_ = write_(slice_);
            slice_.clear();
        }
        Write write_;
        std::vector<Position> slice_;
        bool ok_ = true;
    };

    // A new empty header with its builder for the revision, and the exporter
    // of the current file; the builder takes the reference database's
    // dataset version when the run has one. The header is built from the
    // CRS and operation objects: from here until the file's records that
    // need none of them (endHeader, at the latest writeFile's end), the
    // writer holds the snapshot's geodesy.
    void startHeader(std::int32_t revision);
    void endHeader() { geodesy_.reset(); }
    Px11Header& header() { return *header_; }
    Px11FileBuilder& builder() { return *builder_; }
    std::int32_t revision() const { return revision_; }

    // What keeps a file from being written, once its header is built.
    enum class Refusal { None, UndescribedCRS, NoWGS84Transformation, UndescribedWGS84Transformation };

    // The project CRS, its base geographic CRS and WGS 84 as CRS records;
    // false when the project CRS cannot be described (no role 0 number).
    bool addProjectCRS();
    // The records of the transformation from the base geographic CRS to
    // WGS 84, the project's own (EPSG_ModuleData::wgs84Operation); when the
    // base CRS is not WGS 84 and none was added, whether there was none or
    // one the header cannot describe.
    Refusal addWGS84Transformation();
    std::int32_t crsA() const { return crsA_; }
    std::int32_t crsB() const { return crsB_; }
    std::int32_t wgs84CRS() const { return wgs84CRS_; }

    // HC,0,3,0 of the survey extents, in degrees to 2 decimals rounded
    // outward, so the box holds every position of the file.
    void addGeographicExtent(double west, double east, double south, double north);

    // The Px Header values, named as that tab of the project setup names
    // them, that fill mandatory fields of this file's header and are
    // blank: a reader of the file reports their records. A bin grid file
    // carries only the project identifier, the date and the client.
    std::vector<std::string> blankPxHeaderFields(bool binGridFile) const;

protected:
    // Warns of blankPxHeaderFields, naming them and the Px Header tab.
    void warnOfBlankPxHeaderFields(bool binGridFile);
    // Opens the current file, lets write fill it and finishes it: a write
    // or close failure gives "Cannot write file: " and removes the file.
    void writeFile(const std::function<bool(App::TextStreamWriter&)>& write);
    // Reports the refusal of the file (none for Refusal::None); true when
    // there was one.
    bool refused(Refusal refusal, const std::string& description);
    const Px11Export& exporter() const { return *exporter_; }
    // The project CRS's first axis is its northing: a grid position's
    // coordinates 1 and 2, which come in the order of the CRS's axes, are
    // its northing and easting.
    bool gridNorthingFirst() const { return northingFirst_; }
    // The run's EPSG context while the header is built (null without one).
    EPSG::EPSG_ModuleData* epsg() const { return geodesy_ ? geodesy_->context() : nullptr; }
    const PreplotOutputSnapshot::Geodesy& geodesy() const { return *geodesy_; }

private:
    std::optional<PreplotOutputSnapshot::Geodesy> geodesy_;
    bool northingFirst_ = false;
    std::int32_t revision_ = 1;
    std::unique_ptr<Px11Header> header_;
    std::unique_ptr<Px11FileBuilder> builder_;
    std::unique_ptr<Px11Export> exporter_;
    std::int32_t crsA_ = 0;
    std::int32_t crsB_ = 0;
    std::int32_t wgs84CRS_ = 0;
};

}  // namespace Domain
