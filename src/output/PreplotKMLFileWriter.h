#pragma once

// The sail lines of a preplot run as a KML 2.2 document (or a KMZ archive
// holding it): one point placemark per output shot point, then one line
// placemark per sail line, in WGS 84 degrees.
//
// Positions: the shot points' base geographic latitudes and longitudes,
// through the survey's operation to WGS 84 when the base is not WGS 84
// (its accuracy is the operation's), written with eight decimals
// (about 1 mm).
//
// Failures: a run without geodetic context, projection or WGS 84 operation
// writes nothing and is not logged; a file or archive that cannot be
// created or completely written is reported and removed.
//
// One writer per file, on the preplot worker thread; it only reads the
// model. The placemark texts are made in blocks on helper threads, the
// positions converted on the writer's own thread; the document's bytes are
// the same on any number of threads.

#include "output/PreplotFileWriter.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace App {
class KMLWriter;
struct KMLPoint;
}  // namespace App

namespace Domain {

namespace EPSG {
class CustomConcatenatedOperation;
class Projection;
}  // namespace EPSG

class PreplotKMLFileWriter : public PreplotFileWriter {
public:
    PreplotKMLFileWriter(PreplotOutputSnapshot::Ref model, Logger* logger);
    ~PreplotKMLFileWriter();

    // root.kml, or root.kmz when "kml_zip" is on.
    void write(const std::string& root);
    // The most blocks of placemarks made at once; 1 makes them on the
    // writer's thread, 0 (the default) one block per core the process may
    // run on.
    void setThreads(unsigned threads) { threads_ = threads; }

    static std::string fileNameOf(const std::string& root, bool zip) { return root + (zip ? ".kmz" : ".kml"); }
    // Up to 15 significant digits without trailing zeros: 1001, 1001.5.
    static std::string numberText(double value);

private:
    bool prepareWGS84Conversion();
    void writePointPlacemarks();
    void writeLinePlacemarks();
    // Every output shot point of the line that no OBN exclusion rejects,
    // with the label of its segment, kept in labels for as long as they
    // live.
    void walkLine(const PreplotShotWalk& walk, std::size_t index, std::deque<std::string>& labels,
                  const std::function<void(const std::string& label, const WalkedShot& shot)>& visit);
    unsigned blocksAtOnce() const;
    App::KMLPoint toKMLCoordinate(const WalkedShot& shot);

    const EPSG::Projection* projection = nullptr;
    std::unique_ptr<EPSG::CustomConcatenatedOperation> toWGS84;
    std::unique_ptr<App::KMLWriter> kml;
    unsigned threads_ = 0;
};

}  // namespace Domain
