#include "graphics/KMLWriter.h"

#include "foundation/NumberFormat.h"
#include "foundation/PathUtils.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace App {

namespace {

constexpr int PLACEMARK_INDENT = 4;
constexpr int ELEMENT_INDENT = 6;
constexpr int COORDINATES_INDENT = 8;

}  // namespace

namespace {

// Characters appendXmlEscaped replaces or drops.
constexpr bool needsEscape(unsigned char c)
{
    return c == '&' || c == '<' || c == '>' || c == '"' || c == '\'' || (c < 0x20 && c != '\t' && c != '\n' && c != '\r');
}

constexpr std::array<bool, 256> ESCAPED = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[static_cast<std::size_t>(c)] = needsEscape(static_cast<unsigned char>(c));
    return table;
}();

// Writes q's last n digits before p, two at a time; the new start.
char* putDigits(char* p, std::uint64_t& q, int n)
{
    for (; n >= 2; n -= 2) {
        p -= 2;
        Utils::putTwoDigits(p, static_cast<unsigned>(q % 100));
        q /= 100;
    }
    if (n == 1) {
        *--p = static_cast<char>('0' + q % 10);
        q /= 10;
    }
    return p;
}

}  // namespace

void appendXmlEscaped(std::string& out, std::string_view text)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!ESCAPED[c])
            continue;
        out.append(text.data() + start, i - start);
        start = i + 1;
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: break;  // a control character XML forbids
        }
    }
    out.append(text.data() + start, text.size() - start);
}

namespace {

__extension__ typedef unsigned __int128 Wide;

// The common case of appendFixed: |value| below 1e9 and at most 9
// decimals. The value is m * 2^-s exactly (m the 53-bit significand), so
// value * 10^decimals is m * 10^decimals / 2^s, which 128 bits hold; the
// quotient is rounded half to even on the exact remainder, as printf
// rounds the exact binary value. The text goes before end; its start, or
// null when the value is not of the common case.
char* putFixedSmall(char* end, double value, int decimals)
{
    static constexpr std::uint64_t POW10[] = {1,         10,         100,        1000,      10000,
                                              100000,    1000000,    10000000,   100000000, 1000000000};
    const double magnitude = std::fabs(value);
    if (!(magnitude < 1e9) || decimals < 0 || decimals > 9)
        return nullptr;
    // The significand and exponent from the bits (what frexp and ldexp
    // give, without their calls); a subnormal is far below any decimal
    // shown and takes the biased exponent 1.
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>(bits >> 52);
    const std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t significand = biased == 0 ? mantissa : mantissa | (std::uint64_t{1} << 52);
    const int shift = 1075 - (biased == 0 ? 1 : biased);  // at least 23, as magnitude < 2^30
    const Wide scaled = static_cast<Wide>(significand) * POW10[decimals];
    std::uint64_t q = 0;
    if (shift < 120) {  // else scaled / 2^shift < 2^-37: 0
        q = static_cast<std::uint64_t>(scaled >> shift);
        const Wide remainder = scaled & ((static_cast<Wide>(1) << shift) - 1);
        const Wide half = static_cast<Wide>(1) << (shift - 1);
        if (remainder > half || (remainder == half && (q & 1) != 0))
            ++q;
    }
    char* p = putDigits(end, q, decimals);
    if (decimals > 0)
        *--p = '.';
    do {
        *--p = static_cast<char>('0' + q % 10);
        q /= 10;
    } while (q != 0);
    if (std::signbit(value))
        *--p = '-';
    return p;
}

bool appendFixedSmall(std::string& out, double value, int decimals)
{
    char buffer[32];
    char* const end = buffer + sizeof buffer;
    char* p = putFixedSmall(end, value, decimals);
    if (!p)
        return false;
    out.append(p, end);
    return true;
}

// As "%0.*f" writes it (both round the exact binary value), without printf.
void appendFixed(std::string& out, double value, int decimals)
{
    if (appendFixedSmall(out, value, decimals))
        return;
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec == std::errc()) {
        out.append(buffer, result.ptr);
    } else {
        const int n = std::snprintf(buffer, sizeof buffer, "%0.*f", decimals, value);
        out.append(buffer, static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(sizeof buffer) - 1)));
    }
}

}  // namespace

void appendKmlCoordinate(std::string& out, const KMLPoint& point)
{
    // The common case in one piece, written backwards.
    char buffer[96];
    char* const end = buffer + sizeof buffer;
    char* p = putFixedSmall(end, point.height, 1);
    if (p) {
        *--p = ',';
        p = putFixedSmall(p, point.latitude, 8);
    }
    if (p) {
        *--p = ',';
        p = putFixedSmall(p, point.longitude, 8);
    }
    if (p) {
        out.append(p, end);
        return;
    }
    appendFixed(out, point.longitude, 8);
    out += ',';
    appendFixed(out, point.latitude, 8);
    out += ',';
    appendFixed(out, point.height, 1);
}

KMLWriter::KMLWriter(bool altitudeAbsolute) : altitudeAbsolute(altitudeAbsolute) {}

KMLWriter::~KMLWriter()
{
    // Without close the document stays without its closing lines.
    flushPending();
    releaseStream();
}

void KMLWriter::discard()
{
    pending_.clear();
    if (stream)
        stream->discard();
    releaseStream();
}

void KMLWriter::releaseStream()
{
    stream.reset();
}

namespace {

constexpr std::size_t BLOCK_BYTES = 1 << 18;

}  // namespace

void KMLWriter::addLine(int indent, std::string_view text)
{
    pending_.append(static_cast<std::size_t>(indent > 0 ? indent : 0), ' ');
    pending_ += text;
    pending_ += lineEnd_;
}

void KMLWriter::flushPending()
{
    if (pending_.empty() || !stream) {
        return;
    }
    // The stream adds the last line end itself.
    pending_.resize(pending_.size() - lineEnd_.size());
    stream->writeLine(pending_);
    pending_.clear();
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
    lineEnd_ = zip ? "\n" : "\r\n";
    texts_ = std::make_unique<KMLPlacemarkTexts>(lineEnd_, altitudeAbsolute);
    pending_.clear();
    pending_.reserve(BLOCK_BYTES + (1 << 16));
    addLine(0, R"(<?xml version="1.0" encoding="UTF-8"?>)");
    addLine(0, R"(<kml xmlns="http://www.opengis.net/kml/2.2">)");
    addLine(2, "<Document>");
    return true;
}

// The fixed texts of a placemark around its name, description and
// coordinates, made once per document for its line end and altitude mode.
KMLPlacemarkTexts::KMLPlacemarkTexts(std::string_view lineEnd, bool altitudeAbsolute)
{
    const auto line = [lineEnd](std::string& out, int indent, std::string_view text) {
        out.append(static_cast<std::size_t>(indent), ' ');
        out += text;
        out += lineEnd;
    };
    const auto compose = [&](Geometry& texts, std::string_view geometry) {
        texts.afterDescription = "</description>";
        texts.afterDescription += lineEnd;
        line(texts.afterDescription, ELEMENT_INDENT, "<" + std::string(geometry) + ">");
        if (altitudeAbsolute)
            line(texts.afterDescription, ELEMENT_INDENT, "<altitudeMode>absolute</altitudeMode>");
        texts.afterDescription.append(COORDINATES_INDENT, ' ');
        texts.afterDescription += "<coordinates>";
        texts.end = "</coordinates>";
        texts.end += lineEnd;
        line(texts.end, ELEMENT_INDENT, "</" + std::string(geometry) + ">");
        line(texts.end, PLACEMARK_INDENT, "</Placemark>");
    };
    line(beforeName_, PLACEMARK_INDENT, "<Placemark>");
    beforeName_.append(ELEMENT_INDENT, ' ');
    beforeName_ += "<name>";
    betweenNameAndDescription_ = "</name>";
    betweenNameAndDescription_ += lineEnd;
    betweenNameAndDescription_.append(ELEMENT_INDENT, ' ');
    betweenNameAndDescription_ += "<description>";
    compose(point_, "Point");
    compose(lineString_, "LineString");
}

void KMLPlacemarkTexts::begin(std::string& out, std::string_view name, std::string_view description,
                              const Geometry& geometry) const
{
    out += beforeName_;
    appendXmlEscaped(out, name);
    out += betweenNameAndDescription_;
    appendXmlEscaped(out, description);
    out += geometry.afterDescription;
}

void KMLPlacemarkTexts::appendPoint(std::string& out, std::string_view name, std::string_view description,
                                    const KMLPoint& point) const
{
    begin(out, name, description, point_);
    appendKmlCoordinate(out, point);
    out += point_.end;
}

void KMLPlacemarkTexts::appendLineString(std::string& out, std::string_view name, std::string_view description,
                                         std::span<const KMLPoint> points) const
{
    begin(out, name, description, lineString_);
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0)
            out += ' ';
        appendKmlCoordinate(out, points[i]);
    }
    out += lineString_.end;
}

void KMLWriter::flushWhenFull()
{
    if (pending_.size() >= BLOCK_BYTES)
        flushPending();
}

void KMLWriter::writePointPlacemark(const std::string& name, const std::string& description, double latitude,
                                    double longitude, double height)
{
    writePointPlacemark(name, description, KMLPoint(latitude, longitude, height));
}

void KMLWriter::writePointPlacemark(const std::string& name, const std::string& description, const KMLPoint& point)
{
    if (!stream)
        return;
    texts_->appendPoint(pending_, name, description, point);
    flushWhenFull();
}

void KMLWriter::writeLineStringPlacemark(const std::string& name, const std::string& description,
                                         const std::vector<KMLPoint>& points)
{
    if (!stream)
        return;
    texts_->appendLineString(pending_, name, description, points);
    flushWhenFull();
}

void KMLWriter::writePlacemarks(std::string text)
{
    if (!stream || text.empty())
        return;
    if (pending_.size() + text.size() < BLOCK_BYTES || !text.ends_with(lineEnd_)) {
        pending_ += text;
        flushWhenFull();
        return;
    }
    // A large block goes to the stream as it is, after what is pending.
    flushPending();
    text.resize(text.size() - lineEnd_.size());
    stream->writeLine(text);
}

bool KMLWriter::close()
{
    if (!stream) {
        return true;
    }
    addLine(2, "</Document>");
    addLine(0, "</kml>");
    flushPending();
    const bool ok = stream->close() && !stream->hasErrors();
    if (!ok) {
        errors_ = stream->errors();
    }
    releaseStream();
    return ok;
}

}  // namespace App
