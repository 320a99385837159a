#pragma once

// A KML 2.2 document of point and line-string placemarks in WGS 84 degrees,
// written as UTF-8 to a ".kml" file (CR LF line ends) or to the one deflated
// entry of a new ".kmz" archive (LF line ends).
//
// Names and descriptions are the caller's finished texts (UTF-8); they are
// escaped for XML here and characters XML forbids are dropped.

#include "foundation/StreamWriter.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace App {

struct KMLPoint {
    KMLPoint() = default;
    KMLPoint(double lat, double lon, double h) : latitude(lat), longitude(lon), height(h) {}
    double latitude = 0.0;   // degrees
    double longitude = 0.0;  // degrees
    double height = 0.0;     // metres
};

// The texts of placemarks for one line end and altitude mode, made on any
// thread; what KMLWriter's own placemark calls write.
class KMLPlacemarkTexts {
public:
    KMLPlacemarkTexts(std::string_view lineEnd, bool altitudeAbsolute);

    void appendPoint(std::string& out, std::string_view name, std::string_view description,
                     const KMLPoint& point) const;
    // The coordinates joined by one blank.
    void appendLineString(std::string& out, std::string_view name, std::string_view description,
                          std::span<const KMLPoint> points) const;

private:
    // The fixed texts of a placemark of one geometry after its
    // description and after its coordinates.
    struct Geometry {
        std::string afterDescription;
        std::string end;
    };
    void begin(std::string& out, std::string_view name, std::string_view description, const Geometry& geometry) const;

    std::string beforeName_;
    std::string betweenNameAndDescription_;
    Geometry point_;
    Geometry lineString_;
};

class KMLWriter {
public:
    explicit KMLWriter(bool altitudeAbsolute);
    ~KMLWriter();
    KMLWriter(const KMLWriter&) = delete;
    KMLWriter& operator=(const KMLWriter&) = delete;

    // Creates the output and writes the opening lines. With zip set the
    // archive is the file name with the extension "kmz", its entry the file
    // name without folder. False, with nothing open, when the output cannot
    // be created.
    bool open(const std::string& fileName, bool zip);

    void writePointPlacemark(const std::string& name, const std::string& description, double latitude,
                             double longitude, double height);
    void writePointPlacemark(const std::string& name, const std::string& description, const KMLPoint& point);
    void writeLineStringPlacemark(const std::string& name, const std::string& description,
                                  const std::vector<KMLPoint>& points);

    // The texts of this document's placemarks, for placemarks made apart
    // (on other threads) and written with writePlacemarks; only while open.
    const KMLPlacemarkTexts& placemarkTexts() const { return *texts_; }
    // Placemarks made by placemarkTexts(), written as they are after those
    // before them; nothing when not open.
    void writePlacemarks(std::string text);

    // Writes the closing lines and completes the file. False when anything
    // could not be written (the output's errors are kept, see errors()); true
    // and nothing done when not open.
    bool close();
    // Drops the document: the old file stays and nothing is put in place.
    void discard();

    // The errors of the last failed open or close.
    const std::vector<std::string>& errors() const { return errors_; }

private:
    // Lines gather in pending and go to the stream in large blocks, joined
    // by the stream's own line end.
    void addLine(int indent, std::string_view text);
    void flushWhenFull();
    void flushPending();
    void releaseStream();

    bool altitudeAbsolute;
    std::unique_ptr<StreamWriter> stream;
    std::vector<std::string> errors_;
    std::string pending_;
    std::string_view lineEnd_ = "\r\n";
    std::unique_ptr<KMLPlacemarkTexts> texts_;
};

// The text with & < > " ' as XML entities and the characters XML 1.0 does
// not allow (controls other than tab, line feed and carriage return)
// removed, appended to out.
void appendXmlEscaped(std::string& out, std::string_view text);

// "%0.8f,%0.8f,%0.1f" of longitude, latitude and height appended to out.
void appendKmlCoordinate(std::string& out, const KMLPoint& point);

}  // namespace App
