// Shifting points through an open NTv2 grid file: the sub-file that serves a
// point, bilinear interpolation of its shifts, the forward shift and its
// inverse by fixed-point iteration.

#include <algorithm>
#include <cmath>

#include "geodesy/gridshift/NTv2GridFile.h"

namespace Domain::EPSG {

namespace {

// 2^-50 degree on each coordinate ends the inverse iteration.
constexpr double kInverseTolerance = 8.881784197001252e-16;
constexpr int kMaxInverseSteps = 50;

bool below(double a, double b) { return a < b && !NTv2GridFile::nearlyEqual(a, b); }
bool above(double a, double b) { return a > b && !NTv2GridFile::nearlyEqual(a, b); }
bool atLeast(double a, double b) { return a > b || NTv2GridFile::nearlyEqual(a, b); }
bool atMost(double a, double b) { return a < b || NTv2GridFile::nearlyEqual(a, b); }

// Interior, an edge kind or the north-west corner when the point lies in the
// sub-file's closed extent; None otherwise.
NTv2CellKind extentKind(const NTv2SubFile& s, double lon, double lat)
{
    const bool lonInside = above(lon, s.lonMin) && atMost(lon, s.lonMax);
    const bool lonWest = NTv2GridFile::nearlyEqual(lon, s.lonMin);
    const bool latInside = atLeast(lat, s.latMin) && below(lat, s.latMax);
    const bool latNorth = NTv2GridFile::nearlyEqual(lat, s.latMax);
    if (lonInside && latInside)
        return NTv2CellKind::Interior;
    if (lonInside && latNorth)
        return NTv2CellKind::NorthEdge;
    if (lonWest && latInside)
        return NTv2CellKind::WestEdge;
    if (lonWest && latNorth)
        return NTv2CellKind::NorthWestCorner;
    return NTv2CellKind::None;
}

bool inMargin(const NTv2SubFile& s, double lon, double lat)
{
    return above(lon, s.lonMin - s.lonInc) && below(lon, s.lonMax + s.lonInc)
        && above(lat, s.latMin - s.latInc) && below(lat, s.latMax + s.latInc);
}

bool withinTolerance(double e)
{
    return e == 0.0 || std::fabs(e) <= kInverseTolerance;
}

}  // namespace

const NTv2SubFile* NTv2GridFile::findSubFile(const NTv2GridFile* handle, double lon, double lat,
                                             NTv2CellKind& kind)
{
    kind = NTv2CellKind::None;
    if (handle == nullptr)
        return nullptr;

    NTv2CellKind bestKind = NTv2CellKind::Unset;
    const NTv2SubFile* best = nullptr;
    int bestScore = 0;
    for (const NTv2SubFile* s = handle->firstTopLevel; s != nullptr; s = s->nextSibling) {
        const NTv2CellKind k = extentKind(*s, lon, lat);
        if (k == NTv2CellKind::Interior) {
            best = s;
            bestKind = k;
            break;
        }
        if (k != NTv2CellKind::None) {
            // Among sub-files of the same edge kind the first one stays.
            if (k < bestKind) {
                best = s;
                bestKind = k;
            }
            continue;
        }
        if ((bestKind == NTv2CellKind::Margin || bestKind == NTv2CellKind::Unset)
            && inMargin(*s, lon, lat)) {
            // Beside an edge beats diagonally off a corner; ties go to the later one.
            const int score = 1 + ((atLeast(lon, s->lonMin) && atMost(lon, s->lonMax)) ? 1 : 0)
                + ((atLeast(lat, s->latMin) && atMost(lat, s->latMax)) ? 1 : 0);
            if (score >= bestScore) {
                best = s;
                bestKind = NTv2CellKind::Margin;
                bestScore = score;
            }
        }
    }
    if (best == nullptr)
        return nullptr;
    if (best->firstChild == nullptr || bestKind == NTv2CellKind::Margin) {
        kind = bestKind;
        return best;
    }

    // Down to the deepest sub-file that holds the point.
    const NTv2SubFile* current = best;
    NTv2CellKind currentKind = bestKind;
    for (;;) {
        NTv2CellKind bound = NTv2CellKind::Unset;
        const NTv2SubFile* taken = nullptr;
        for (const NTv2SubFile* c = current->firstChild; c != nullptr; c = c->nextSibling) {
            const NTv2CellKind k = extentKind(*c, lon, lat);
            if (k == NTv2CellKind::Interior) {
                taken = c;
                bound = k;
                break;
            }
            if (k != NTv2CellKind::None && k <= bound) {
                taken = c;
                bound = k;
            }
        }
        if (taken == nullptr)
            break;
        current = taken;
        currentKind = bound;
        if (taken->firstChild == nullptr)
            break;
    }
    kind = currentKind;
    return current;
}

bool NTv2GridFile::computeShift(const NTv2GridFile* handle, const NTv2SubFile& sub, double lon,
                                double lat, NTv2CellKind kind, double& dLon, double& dLat)
{
    const double h = (sub.lonMax - lon) / sub.lonInc;  // columns westwards from the east edge
    const double m = (lat - sub.latMin) / sub.latInc;  // rows northwards from the south edge
    if (!std::isfinite(h) || !std::isfinite(m) || std::fabs(h) > 1e9 || std::fabs(m) > 1e9)
        return false;
    int column = static_cast<int>(h);
    int row = static_cast<int>(m);
    int columnFlag = 0;
    int rowFlag = 0;
    double columnFraction = 0.0;
    double rowFraction = 0.0;
    const int lastCellColumn = sub.columns - 2;
    const int lastCellRow = sub.rows - 2;
    if (kind == NTv2CellKind::Margin) {
        if (h < 0.0)
            column = -1;
        if (m < 0.0)
            row = -1;
        columnFraction = h - column;
        rowFraction = m - row;
        columnFlag = column < 0 ? 1 : (column > lastCellColumn ? -1 : 0);
        rowFlag = row < 0 ? -1 : (row > lastCellRow ? 1 : 0);
        column = std::clamp(column, 0, lastCellColumn);
        row = std::clamp(row, 0, lastCellRow);
    } else {
        // Edge kinds sit on the last row or column; otherwise the cell is
        // kept inside the grid whatever rounding did at its edges.
        if (kind == NTv2CellKind::NorthEdge || kind == NTv2CellKind::NorthWestCorner)
            row = sub.rows - 1;
        else
            row = std::clamp(row, 0, lastCellRow);
        if (kind == NTv2CellKind::WestEdge || kind == NTv2CellKind::NorthWestCorner)
            column = sub.columns - 1;
        else
            column = std::clamp(column, 0, lastCellColumn);
        columnFraction = h - column;
        rowFraction = m - row;
    }
    const double lonShift = interpolate(handle, sub, kind, column, row, columnFlag, rowFlag,
                                        columnFraction, rowFraction, 0);
    const double latShift = interpolate(handle, sub, kind, column, row, columnFlag, rowFlag,
                                        columnFraction, rowFraction, 1);
    if (!std::isfinite(lonShift) || !std::isfinite(latShift))
        return false;
    dLon = -lonShift;  // the file's longitudes are positive west
    dLat = latShift;
    return true;
}

double NTv2GridFile::interpolate(const NTv2GridFile* handle, const NTv2SubFile& sub,
                                 NTv2CellKind kind, int column, int row, int columnFlag,
                                 int rowFlag, double columnFraction, double rowFraction,
                                 int component)
{
    if (handle == nullptr)
        return 0.0;
    const auto v = [&](int r, int c) { return cellValue(handle, sub, r, c, component); };
    double se = 0.0, sw = 0.0, ne = 0.0, nw = 0.0;
    switch (kind) {
    case NTv2CellKind::Interior:
        se = v(row, column);
        sw = v(row, column + 1);
        ne = v(row + 1, column);
        nw = v(row + 1, column + 1);
        break;
    case NTv2CellKind::NorthEdge:
        se = v(row, column);
        sw = v(row, column + 1);
        ne = se;
        nw = sw;
        break;
    case NTv2CellKind::WestEdge:
        se = v(row, column);
        ne = v(row + 1, column);
        sw = se;
        nw = ne;
        break;
    case NTv2CellKind::NorthWestCorner:
        se = sw = ne = nw = v(row, column);
        break;
    case NTv2CellKind::Margin:
        // Virtual nodes of value zero one cell outside the sub-file.
        se = v(row, column);
        sw = v(row, column + 1);
        ne = v(row + 1, column);
        nw = v(row + 1, column + 1);
        if (columnFlag == -1) {
            se = sw;
            ne = nw;
            sw = nw = 0.0;
        }
        if (columnFlag == 1) {
            sw = se;
            nw = ne;
            se = ne = 0.0;
        }
        if (rowFlag == -1) {
            nw = sw;
            ne = se;
            se = sw = 0.0;
        }
        if (rowFlag == 1) {
            se = ne;
            sw = nw;
            ne = nw = 0.0;
        }
        break;
    default:
        return 0.0;
    }
    const double x = columnFraction;
    const double y = rowFraction;
    const double r = se + (sw - se) * x + (ne - se) * y + ((nw - sw) - (ne - se)) * x * y;
    return r * handle->toSeconds / 3600.0;
}

int NTv2GridFile::transform(const NTv2GridFile* handle, double scale, int count,
                            NTv2Point* points, int forwardFlag)
{
    return forwardFlag != 0 ? forward(handle, scale, count, points)
                            : inverse(handle, scale, count, points);
}

int NTv2GridFile::forward(const NTv2GridFile* handle, double scale, int count, NTv2Point* points)
{
    if (handle == nullptr || points == nullptr || count < 1)
        return 0;
    if (!(scale > 0.0))
        scale = 1.0;
    int shifted = 0;
    for (int i = 0; i < count; ++i) {
        NTv2Point& p = points[i];
        const double lon = p.x * scale;
        const double lat = p.y * scale;
        NTv2CellKind kind = NTv2CellKind::None;
        const NTv2SubFile* sub = findSubFile(handle, lon, lat, kind);
        double dLon = 0.0, dLat = 0.0;
        if (sub == nullptr || !computeShift(handle, *sub, lon, lat, kind, dLon, dLat))
            continue;
        const double x = (lon + dLon) / scale;
        const double y = (lat + dLat) / scale;
        if (!std::isfinite(x) || !std::isfinite(y))
            continue;
        p.x = x;
        p.y = y;
        ++shifted;
    }
    return shifted;
}

int NTv2GridFile::inverse(const NTv2GridFile* handle, double scale, int count, NTv2Point* points)
{
    if (handle == nullptr || points == nullptr || count < 1)
        return 0;
    if (!(scale > 0.0))
        scale = 1.0;
    int shifted = 0;
    for (int i = 0; i < count; ++i) {
        NTv2Point& p = points[i];
        const double targetLon = p.x * scale;
        const double targetLat = p.y * scale;
        double lon = targetLon;
        double lat = targetLat;
        bool found = false;
        bool failed = false;
        for (int step = 0; step < kMaxInverseSteps; ++step) {
            NTv2CellKind kind = NTv2CellKind::None;
            const NTv2SubFile* sub = findSubFile(handle, lon, lat, kind);
            if (sub == nullptr)
                break;  // the last estimate stands when an earlier lookup found one
            double dLon = 0.0, dLat = 0.0;
            if (!computeShift(handle, *sub, lon, lat, kind, dLon, dLat)) {
                failed = true;
                break;
            }
            if (step == 0)
                found = true;
            const double ex = lon + dLon - targetLon;
            const double ey = lat + dLat - targetLat;
            if (withinTolerance(ex) && withinTolerance(ey))
                break;
            lon -= ex;
            lat -= ey;
        }
        if (!found || failed)
            continue;
        const double x = lon / scale;
        const double y = lat / scale;
        if (!std::isfinite(x) || !std::isfinite(y))
            continue;
        p.x = x;
        p.y = y;
        ++shifted;
    }
    return shifted;
}

}  // namespace Domain::EPSG
