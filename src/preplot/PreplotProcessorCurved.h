#pragma once

// Line processor of spiral, circle and coil surveys: one sail line of
// straight chords, each subtending one SP interval of arc at the current
// radius, so that the chord ends are the shot points.
//
// A circle (and each coil turn) has the radius adjusted to a whole number m
// of intervals and m shot points, the first not repeated; a coil's centre
// moves by the coil spacing per turn from its start centre towards its end
// centre; a spiral shrinks by the spiral spacing per turn from the maximum
// radius until it falls below max(minimum radius, spacing). Worker thread;
// abort is polled once per turn.

#include "preplot/PreplotProcessor.h"

#include <cstddef>

struct MarvolenProject;

namespace Domain {

class PreplotProcessorCurved : public PreplotProcessor {
public:
    // False for a coil without a positive spacing or with equal centres, a
    // spiral without a positive spacing and a non-positive SP interval; the
    // last three with an error. True otherwise, also when aborted.
    bool compute() override;
    // The refusals of compute that carry an error.
    bool checkValues() override;

    // Makes 2 pi R a whole number of SP intervals (the nearest, a tie going
    // up), stores the new radius in the snapshot's project and logs it.
    void adjustRadius(double& R);

private:
    struct Curve;
    struct ChordWalk;

    // The steps of compute: the curve of the project and its check, the
    // number of chords to reserve, then one turn of chords after another.
    static Curve curveOf(const MarvolenProject& project, const RunLengths& lengths);
    bool checkCurve(const Curve& c);
    std::size_t chordCapacity(const Curve& c) const;
    // Starts a chord at (E, N) with first SP fsp (one SP interval long).
    void openChord(PreplotLineSegment& chord, double E, double N, double fsp) const;
    // Ends the chords of the turn the walk is on; false when the walk ends
    // (the line is full, a spiral's turn too small, or the last turn done).
    bool chordTurn(const Curve& c, ChordWalk& w, PreplotLine& line) const;
};

}  // namespace Domain
