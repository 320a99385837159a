#pragma once

// Computations on the ellipsoid: geographic <-> geocentric conversion and the
// direct and inverse geodesic problems.
//
// Units: latitudes, longitudes and azimuths in radians (azimuths clockwise
// from north), lengths, heights and geocentric coordinates in metres.
//
// Geocentric conversion: Bowring's closed form, one step. For heights between
// -10 km and +10 km a round trip reproduces the latitude to better than
// 1e-12 rad and the height to better than 1e-5 m. A point on the polar axis
// gets latitude +-90 degrees (the sign of Z; +90 at the centre).
//
// Geodesics: Vincenty's formulae, iterated to 5e-13 rad (relative to the
// longitude difference where that is under 1 rad, so that short lines keep
// their azimuths). On WGS 84 they agree with GeographicLib to 0.1 mm in
// distance and position, and to 1e-8 degrees in azimuth from lines of about
// 10 m up (shorter ones within a nanometre of sideways offset at the far
// end), except where the azimuth is ill-conditioned (beside a pole, nearly
// antipodal points: up to 5e-7 degrees there, less than 0.1 mm of sideways
// offset). The direct problem beyond 19,000 km, where Vincenty's series
// drifts past 0.1 mm, and the inverse where its iteration does not settle
// (nearly antipodal points) are answered by GeographicLib's geodesic, so the
// outputs are always set and never NaN. Coincident points give distance 0.
//
// Every function returns true when its outputs have been computed. All are
// reentrant; the entity forms of the geodesics may make the ellipsoid
// compute its constants (a write the first time).

namespace Domain::EPSG {

class Datum;
class Ellipsoid;

// The ellipsoid values the computations read, in metres.
struct EllipsoidConstants {
    double a = 0.0;    // semi-major axis
    double b = 0.0;    // semi-minor axis
    double f = 0.0;    // flattening
    double e2 = 0.0;   // first eccentricity squared
    double ep2 = 0.0;  // second eccentricity squared

    // The constants of an ellipsoid given by its semi-major axis and inverse
    // flattening (0 for a sphere).
    static EllipsoidConstants fromInverseFlattening(double a, double inverseFlattening);
    // The derived constants the ellipsoid holds, as they stand.
    static EllipsoidConstants of(const Ellipsoid& ellipsoid);
};

// --- on ellipsoid constants -------------------------------------------------

// pmLongitude is the prime meridian's Greenwich longitude in radians; lon is
// relative to that meridian. Returns false (outputs untouched) only for
// constants that describe no ellipsoid (a <= 0 or not finite).
bool geographicToGeocentric(const EllipsoidConstants& c, double pmLongitude, double lat,
                            double lon, double h, double& x, double& y, double& z);
bool geocentricToGeographic(const EllipsoidConstants& c, double pmLongitude, double x,
                            double y, double z, double& lat, double& lon, double& h);

// From (lat1, lon1) along azimuth azi1 for distance s: the end point and the
// back azimuth azi2 (the direction from the end point back to the start), in
// [0, 2pi]. lon2 is brought into [-pi, pi] for lon1 in [-pi, pi]. Returns
// false for non-finite inputs or constants, outputs then untouched.
bool geodesicDirect(const EllipsoidConstants& c, double lat1, double lon1, double s,
                    double azi1, double& lat2, double& lon2, double& azi2);

// Distance s >= 0, forward azimuth azi1 in [-pi, pi] and back azimuth azi2
// (from point 2 towards point 1) in [0, 2pi]. Outputs are always written;
// for non-finite inputs or constants they are 0 and the result is false.
bool geodesicInverse(const EllipsoidConstants& c, double lat1, double lon1, double lat2,
                     double lon2, double& s, double& azi1, double& azi2);

// --- on entities ------------------------------------------------------------

// On the datum's ellipsoid and prime meridian; lon is relative to the prime
// meridian. False, outputs untouched, when the datum is null or lacks its
// ellipsoid, its prime meridian or the prime meridian's unit. The
// ellipsoid's constants are used as they stand (its users have them
// computed beforehand).
bool geographicToGeocentric(const Datum* datum, double lat, double lon, double h, double& x,
                            double& y, double& z);
bool geocentricToGeographic(const Datum* datum, double x, double y, double z, double& lat,
                            double& lon, double& h);

// Have the ellipsoid compute its constants, then solve on them. False for a
// null ellipsoid or one whose constants cannot be computed (the inverse then
// writes 0 to its outputs).
bool geodesicDirect(Ellipsoid* ellipsoid, double lat1, double lon1, double s, double azi1,
                    double& lat2, double& lon2, double& azi2);
bool geodesicInverse(Ellipsoid* ellipsoid, double lat1, double lon1, double lat2, double lon2,
                     double& s, double& azi1, double& azi2);

}  // namespace Domain::EPSG
