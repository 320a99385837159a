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

namespace Domain {

class PreplotProcessorCurved : public PreplotProcessor {
public:
    // False for a coil without a positive spacing or with equal centres, a
    // spiral without a positive spacing and a non-positive SP interval; the
    // last three with an error. True otherwise, also when aborted.
    bool compute() override;

    // Makes 2 pi R a whole number of SP intervals (the nearest, a tie going
    // up), stores the new radius in the snapshot's project and logs it.
    void adjustRadius(double& R);
};

}  // namespace Domain
