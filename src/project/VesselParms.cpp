/*
 * Generates a vessel's source and streamer lists from a count, a first id, a separation and a
 * common in-line offset, and derives figures such as the layback from them. Each default setter
 * stores its arguments, rebuilds its list with X at zero and then calls the matching spread
 * method, so positions edited by hand are lost. The derived figures are worked out from the lists
 * at the time of the call.
 */
#include "project/VesselParms.h"

#include "foundation/SeriesStats.h"
#include "project/ParmDescriptor.h"

#include <cmath>
#include <cstdio>

std::string SourceDefinition::text() const
{
    // snprintf cuts the text at the end of the buffer and still terminates it, so an extreme
    // coordinate shortens the label.
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%d: X=%0.2f, Y=%0.2f", id, X, Y);
    return buffer;
}

double StreamerDefinition::length(double rxInterval) const
{
    return num_rx * rxInterval;
}

std::string StreamerDefinition::text() const
{
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "%d: Num rx=%d, X=%0.2f, Y=%0.2f", id, num_rx, X, Y);
    return buffer;
}

VesselParms::VesselParms()
{
    setSourceDefaults(2, 1, 50.0, 0.0);
    setStreamerDefaults(1, 1, 0, 100.0, 0.0);
}

void VesselParms::setSourceDefaults(std::int32_t count, std::int32_t startId, double separation, double yOffset)
{
    dflt_num_sources = count;
    dflt_source_start_id = startId;
    // The stored default loses its fraction, the positions do not: a separation of 37.5 is kept as
    // 37, while two sources go to 18.75 and -18.75.
    dflt_source_sep = App::truncateToInt32(separation);
    dflt_source_Y_offset = yOffset;
    sources.clear();
    for (std::int32_t i = 0; i < count; ++i)
        sources.emplace_back(startId + i, 0.0, yOffset);
    spreadSources(separation);
}

void VesselParms::spreadSources(double separation)
{
    // Four sources 50 apart get 75, 25, -25 and -75; a single one gets 0.
    const double n = static_cast<double>(sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i)
        sources[i].X = (n - 1.0) * separation / 2.0 - static_cast<double>(i) * separation;
}

void VesselParms::setStreamerDefaults(std::int32_t count, std::int32_t startId, std::int32_t rxPerStreamer,
                                      double separation, double yOffset)
{
    // Has to be stored before spreadStreamers runs, which reads the member and takes no argument.
    streamer_sep = separation;
    dflt_num_streamers = count;
    dflt_streamer_start_id = startId;
    dflt_num_rx_per_streamer = rxPerStreamer;
    dflt_streamer_Y_offset = yOffset;
    streamers.clear();
    for (std::int32_t i = 0; i < count; ++i)
        streamers.emplace_back(startId + i, rxPerStreamer, 0.0, yOffset);
    spreadStreamers();
}

void VesselParms::spreadStreamers()
{
    const double n = static_cast<double>(streamers.size());
    for (std::size_t i = 0; i < streamers.size(); ++i)
        streamers[i].X = (n - 1.0) * streamer_sep / 2.0 - static_cast<double>(i) * streamer_sep;
}

double VesselParms::meanSourceY() const
{
    Utils::SeriesStats stats;
    for (const SourceDefinition& source : sources)
        stats.add(source.Y);
    return stats.mean();
}

double VesselParms::meanStreamerY() const
{
    Utils::SeriesStats stats;
    for (const StreamerDefinition& streamer : streamers)
        stats.add(streamer.Y);
    return stats.mean();
}

double VesselParms::layback() const
{
    // The sign is dropped, so streamers ahead of the sources give the same value as streamers
    // behind them. An empty list counts with a mean of 0.
    return std::fabs(meanSourceY() - meanStreamerY());
}

double VesselParms::maxStreamerLength() const
{
    Utils::SeriesStats stats;
    for (const StreamerDefinition& streamer : streamers)
        stats.add(streamer.length(rx_interval));
    return stats.maximum();
}

std::int32_t VesselParms::totalReceivers() const
{
    std::int32_t total = 0;
    for (const StreamerDefinition& streamer : streamers)
        total += streamer.num_rx;
    return total;
}
