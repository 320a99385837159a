#include "graphics/KMLWriter.h"

#include "foundation/PathUtils.h"

#include <cstdio>

namespace App {

namespace {

constexpr int PLACEMARK_INDENT = 4;
constexpr int ELEMENT_INDENT = 6;
constexpr int COORDINATES_INDENT = 8;

}  // namespace

std::string xmlEscaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default:
            if (u < 0x20 && c != '\t' && c != '\n' && c != '\r') {
                break;
            }
            out += c;
        }
    }
    return out;
}

void appendKmlCoordinate(std::string& out, const KMLPoint& point)
{
    char buffer[96];
    const int n = std::snprintf(buffer, sizeof buffer, "%0.8f,%0.8f,%0.1f", point.longitude, point.latitude,
                                point.height);
    if (n > 0) {
        out.append(buffer, static_cast<std::size_t>(n) < sizeof buffer ? static_cast<std::size_t>(n)
                                                                        : sizeof buffer - 1);
    }
}

KMLWriter::KMLWriter(bool altitudeAbsolute) : altitudeAbsolute(altitudeAbsolute) {}

KMLWriter::~KMLWriter()
{
    releaseStream();
}

void KMLWriter::releaseStream()
{
    stream.reset();
}

bool KMLWriter::open(const std::string& fileName, bool zip)
{
    releaseStream();
    errors_.clear();
    if (zip) {
        stream = newZipStreamWriter(Utils::changeExtension(fileName, "kmz"), Utils::fileName(fileName),
                                    OutputEncoding::Utf8);
    } else {
        stream = newTextStreamWriter(fileName, OutputEncoding::Utf8);
    }
    if (!stream || stream->hasErrors()) {
        if (stream) {
            errors_ = stream->errors();
        }
        releaseStream();
        return false;
    }
    stream->writeIndented(R"(<?xml version="1.0" encoding="UTF-8"?>)", 0);
    stream->writeIndented(R"(<kml xmlns="http://www.opengis.net/kml/2.2">)", 0);
    stream->writeIndented("<Document>", 2);
    return true;
}

void KMLWriter::beginPlacemark(const std::string& name, const std::string& description, const char* geometry)
{
    stream->writeIndented("<Placemark>", PLACEMARK_INDENT);
    stream->writeIndented("<name>" + xmlEscaped(name) + "</name>", ELEMENT_INDENT);
    stream->writeIndented("<description>" + xmlEscaped(description) + "</description>", ELEMENT_INDENT);
    stream->writeIndented(std::string("<") + geometry + ">", ELEMENT_INDENT);
    if (altitudeAbsolute) {
        stream->writeIndented("<altitudeMode>absolute</altitudeMode>", ELEMENT_INDENT);
    }
}

void KMLWriter::endPlacemark(const char* geometry)
{
    stream->writeIndented(std::string("</") + geometry + ">", ELEMENT_INDENT);
    stream->writeIndented("</Placemark>", PLACEMARK_INDENT);
}

void KMLWriter::writePointPlacemark(const std::string& name, const std::string& description, double latitude,
                                    double longitude, double height)
{
    writePointPlacemark(name, description, KMLPoint(latitude, longitude, height));
}

void KMLWriter::writePointPlacemark(const std::string& name, const std::string& description, const KMLPoint& point)
{
    if (!stream) {
        return;
    }
    beginPlacemark(name, description, "Point");
    line_.assign(COORDINATES_INDENT, ' ');
    line_ += "<coordinates>";
    appendKmlCoordinate(line_, point);
    line_ += "</coordinates>";
    stream->writeLine(line_);
    endPlacemark("Point");
}

void KMLWriter::writeLineStringPlacemark(const std::string& name, const std::string& description,
                                         const std::vector<KMLPoint>& points)
{
    if (!stream) {
        return;
    }
    beginPlacemark(name, description, "LineString");
    line_.assign(COORDINATES_INDENT, ' ');
    line_ += "<coordinates>";
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) {
            line_ += ' ';
        }
        appendKmlCoordinate(line_, points[i]);
    }
    line_ += "</coordinates>";
    stream->writeLine(line_);
    endPlacemark("LineString");
}

bool KMLWriter::close()
{
    if (!stream) {
        return true;
    }
    stream->writeIndented("</Document>", 2);
    stream->writeIndented("</kml>", 0);
    const bool ok = stream->close() && !stream->hasErrors();
    if (!ok) {
        errors_ = stream->errors();
    }
    releaseStream();
    return ok;
}

}  // namespace App
