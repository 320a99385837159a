#pragma once

// The vessel of a project version: its sources and streamers, and the
// default set-up from which the two lists are generated. Offsets are in
// grid units from the vessel reference point, X to starboard, Y forward.

#include <cstdint>
#include <string>
#include <vector>

struct SourceDefinition {
    std::int32_t id = 0;
    double X = 0.0;  // cross-line offset
    double Y = 0.0;  // in-line offset

    SourceDefinition() = default;
    SourceDefinition(std::int32_t idValue, double x, double y) : id(idValue), X(x), Y(y) {}

    // "%d: X=%0.2f, Y=%0.2f"
    std::string text() const;

    bool operator==(const SourceDefinition&) const = default;
};

struct StreamerDefinition {
    std::int32_t id = 0;
    std::int32_t num_rx = 0;  // receiver groups
    double X = 0.0;
    double Y = 0.0;

    StreamerDefinition() = default;
    StreamerDefinition(std::int32_t idValue, std::int32_t numRx, double x, double y)
        : id(idValue), num_rx(numRx), X(x), Y(y)
    {
    }

    // num_rx times the receiver interval.
    double length(double rxInterval) const;
    // "%d: Num rx=%d, X=%0.2f, Y=%0.2f"
    std::string text() const;

    bool operator==(const StreamerDefinition&) const = default;
};

struct VesselParms {
    std::int32_t id = 1;
    std::int32_t dflt_num_sources = 2;
    std::int32_t dflt_source_start_id = 1;
    std::int32_t dflt_source_sep = 50;  // whole grid units
    double dflt_source_Y_offset = 0.0;
    double rx_interval = 12.5;
    double streamer_sep = 100.0;
    std::int32_t dflt_num_streamers = 1;
    std::int32_t dflt_streamer_start_id = 1;
    std::int32_t dflt_num_rx_per_streamer = 0;
    double dflt_streamer_Y_offset = 0.0;
    std::vector<SourceDefinition> sources;
    std::vector<StreamerDefinition> streamers;

    // Two sources 50 apart and one streamer without receivers.
    VesselParms();

    int numSources() const { return static_cast<int>(sources.size()); }
    int numStreamers() const { return static_cast<int>(streamers.size()); }

    // Stores the defaults (the separation truncated toward zero) and
    // rebuilds the sources, spread by the exact separation.
    void setSourceDefaults(std::int32_t count, std::int32_t startId, double separation, double yOffset);
    // Source i of n gets X = (n - 1) * d / 2 - i * d: the first is the one
    // farthest to starboard.
    void spreadSources(double separation);
    void setStreamerDefaults(std::int32_t count, std::int32_t startId, std::int32_t rxPerStreamer,
                             double separation, double yOffset);
    // As spreadSources, with streamer_sep.
    void spreadStreamers();

    double meanSourceY() const;    // 0 without sources
    double meanStreamerY() const;  // 0 without streamers
    // In-line distance between the centres of sources and streamers.
    double layback() const;
    double maxStreamerLength() const;  // 0 without streamers
    std::int32_t totalReceivers() const;

    // The eleven defaults and both lists, all exactly.
    bool operator==(const VesselParms&) const = default;
};
