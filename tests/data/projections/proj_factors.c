/* Reference values from PROJ for the projection tests.
 * Usage: proj_factors '<PROJ definition>' < points
 * Input lines: latitude longitude (degrees). Output lines: latitude,
 * longitude, easting, northing, convergence (degrees, grid bearing of true
 * north: PROJ's meridian convergence with the sign reversed) and point scale
 * factor.
 * Build: cc -O2 -o proj_factors proj_factors.c -lproj */
#include <proj.h>
#include <stdio.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s '<PROJ definition>'\n", argv[0]);
        return 2;
    }
    PJ* p = proj_create(PJ_DEFAULT_CTX, argv[1]);
    if (!p) {
        fprintf(stderr, "bad definition\n");
        return 1;
    }
    double lat, lon;
    while (scanf("%lf %lf", &lat, &lon) == 2) {
        PJ_COORD c = proj_coord(proj_torad(lon), proj_torad(lat), 0, 0);
        PJ_COORD xy = proj_trans(p, PJ_FWD, c);
        PJ_FACTORS f = proj_factors(p, c);
        printf("%.15g %.15g %.6f %.6f %.10f %.10f\n", lat, lon, xy.xy.x, xy.xy.y,
               -proj_todeg(f.meridian_convergence), f.parallel_scale);
    }
    proj_destroy(p);
    return 0;
}
