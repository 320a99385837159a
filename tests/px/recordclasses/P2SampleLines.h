/*
 * Builds a fixed table of record lines on the first call and hands out the same read-only list
 * from then on. A line's place in the table stands for its kind, so a test can walk the kinds and
 * the lines side by side without parsing anything. Adding, removing or moving an entry therefore
 * changes which kind the later entries stand for.
 */
#pragma once

// One complete line of every P2/11 record kind (87 to 154), in kind order,
// for the tests that walk all of them.

#include <string>
#include <vector>

namespace PxGeneratedTest {

// Entry i is the line of kind 87 + i: index 0 is the C2 comment line for kind 87, index 53 is
// "E2,1,0,0" for kind 140, and index 67 is the closing "T2,6,6,2" for kind 154. The 68 entries
// match the 68 kinds from 87 to 154, so a caller can work out the kind from the index alone.
inline const std::vector<std::string>& p2SampleLines()
{
    // The entries for "H2,0,2,3", "H2,0,2,4" and "H2,0,4,0" are each written as two string
    // literals with no comma between them, which the language joins into one line. A comma lost at
    // the end of any other entry would join two records in the same way and shift all the kinds
    // after it by one.
    static const std::vector<std::string> lines = {
        "C2,1,0,0,Acquired by vessel A, line 1",
        "H2,0,0,0,Line Prefix,NS24-",
        "H2,0,0,1,Acquisition Line Details,1,L1001,1,First pass,1",
        "H2,0,1,0,Preplot Record Type Definition,1,1,2,2,3D,1,2,1,1,1,3,1,1;;Depth;1",
        "H2,0,1,1,Line spacing,1,1,25.0,1,metre",
        "H2,0,1,2,Preplot Record Extension Field Definition,1,2,1,1;;Depth;1",
        "H2,0,2,0,Preplot Line Details,1,1001,L1001,1001,1240,",
        "H2,0,2,1,1,1,1001,500000.0,6000000.0,,54.1,3.0,,",
        "H2,0,2,2,1,1,1,25.0,1,1001,500000.0,6000000.0,,54.1,3.0,,1240,506000.0,6000000.0,,54.2,3.0,,",
        "H2,0,2,3,1,1,1,25.0,1,1001,500000.0,6000000.0,,54.1,3.0,,1240,506000.0,6000000.0,,54.2,3.0,,503000.0,"
        "5990000.0,,0.6,",
        "H2,0,2,4,1,1,1,25.0,1,1001,500000.0,6000000.0,,54.1,3.0,,1240,506000.0,6000000.0,,54.2,3.0,,503000.0,"
        "5990000.0,,0.6,0.1,",
        "H2,0,2,6,1,1,1001,1,1,500000.0,6000000.0,,54.1,3.0,,,2,2,500012.5,6000000.0,,",
        "H2,0,3,0,Magnetic Variation Strategy,Applied to all headings",
        "H2,0,3,1,Magnetic Variation Definition,2024:05:17,4,1,IGRF-13,2",
        "H2,0,3,2,Magnetic Variation Data,1,500000.0,6000000.0,,-2.5,0.1,2,500010.0,6000000.0,,-2.6,0.1",
        "H2,0,4,0,Observed Speed of Sound Definition,1,1,12:00:00,1,500000.0,6000000.0,,1,2,3,,,CTD probe,"
        "Chen-Millero,1,1;;Pressure;1",
        "H2,0,4,1,Observed Speed of Sound,1,10.0,1500.1,12.5,35.0,,,20.0,1499.8,12.1,35.0,,",
        "H2,0,5,0,Tidal Correction Definition,1,Aberdeen,GB,5,4326,57.14,-2.08,,1,1,1,1,,,0",
        "H2,0,5,1,Tidal Correction Harmonic Data,1,M2,120.5,1.2,28.984,,",
        "H2,0,5,2,Tidal Correction Data,1,0.0,0.35,,01:00:00,0.42,,02:00:00,0.51,",
        "H2,1,0,0,1,Centre of mass,1,Sea level,,,",
        "H2,1,1,0,1,Centre of streamer spread",
        "H2,1,1,1,1,0.0,-50.0,0.0,Pivot",
        "H2,1,1,2,1,1&2&5,Shot reference",
        "H2,1,1,3,1,1&2,,Steering by offset",
        "H2,1,1,4,1,1&2,1,Source steering",
        "H2,1,1,5,1,USBL A,1,1,1,1,0,0,0,1,None",
        "H2,1,2,0,1,3",
        "H2,1,3,0,1,1,1;;Heading;1",
        "H2,2,0,0,1,Active section,96,6.25,1,1,1.0,2000.0,100.0,2000.0,100.5,2100.0",
        "H2,2,0,1,Hydrophone groups,1",
        "H2,2,1,0,1,100.0,1&2&2&3",
        "H2,2,2,0,1,1,0.0,-100.0,-10.0,240,0.0,-6075.0,-10.0,240,25.0&12.5,1",
        "H2,3,0,0,1,1,1,1;;Pressure;1",
        "H2,3,1,0,1,1,SN-1,-5.0,10.0,-6.0,150,2,,5.0,10.0,-6.0,150",
        "H2,5,0,0,1,Range,Acoustic range",
        "H2,5,1,0,1,Acoustic network",
        "H2,5,2,0,1,Node A,NA,1,500000.0,6000000.0,-50.0,2020.5",
        "H2,5,3,0,1,Node B,NB,,1,0.0,-50.0,-5.0,2,1&2,7",
        "H2,5,4,0,1,,1,101,Range A-B,1,,,,,,1,1,1,,,1.0,0.0,0.0,0.5,1&2&3,1,1;;Quality;1",
        "H2,5,4,1,101,1.5,1,1",
        "H2,5,4,2,201,101,102,Difference",
        "H2,5,4,3,301,5,1",
        "H2,5,4,4,5,1,0.25,SN 1234",
        "H2,5,5,0,1,401,GNSS position,1,1,,1,1,1,95.0,,1,1,0",
        "H2,6,0,0,1,1&2,1,Starfix,,,NavSoft,3.2,",
        "H2,6,1,0,1,5,REF STN A,4326,57.1,2.3,45.0,2020.5,Station A",
        "H2,6,2,0,1,5,1,Rx A,Dual frequency,",
        "H2,6,5,0,1,1,1,1,RTCM,3.2,Observations,1",
        "H2,6,5,1,1,1,1,12:00:00,a:b;c&d",
        "H2,6,6,0,1,Source A,4326,1,57.1,2.3,45.0,2020.5,Operator,Component,Description",
        "H2,6,6,1,1,1,RTCM,3.2,Corrections,1",
        "H2,6,6,2,1,1,12:00:00,header bytes",
        "E2,1,0,0,1,1,1001,1001,12:00:00.5,",
        "E2,1,0,1,1,1,1001,1001,1,12:00:00,1,2,",
        "T2,0,5,2,1,12:00:00,0.35,,12:10:00,0.36,",
        "T2,1,1,0,1,,7,12:00:00,10.0,0.0,11.0,0.5,12.0",
        "T2,1,1,2,1&2,12:00:00,1.5,Offset update",
        "T2,1,1,3,1&2,12:00:00,1.5,Offset update",
        "T2,1,1,4,1,12:00:00,-2.0,Source offset update",
        "T2,3,3,0,1,REC-1,1,1,1001,1001,1,12:00:00,0.0,-150.0,-6.0",
        "T2,3,3,1,1,7,7,1001,1001,1,1234.5,1,A,N,Y,0.0,1.5,10.2,0.1,,2,A,N,Y,0.0,1.5,10.3,0.2,",
        "T2,5,4,0,101,1523.4,12:00:00.5,,102,1530.1,,",
        "T2,5,4,1,101,0.1,1.0,1500.0,12:00:00,102,,,,12:00:01",
        "T2,5,4,2,1,1,1,101,Range A-B,1,,,,,,1,1,1,,,1.0,0.0,0.0,0.5,1&2&3,12:00:00,1,1;;Quality;1",
        "T2,5,5,0,401,500000.0,6000000.0,,0.5,0.3,45.0,1&2,,1,12:00:00,",
        "T2,6,5,1,1,1,1,12:00:00,raw bytes",
        "T2,6,6,2,1,1,12:00:00,raw bytes",
    };
    // The list is a function static, so the reference stays valid after the call and nothing is
    // copied.
    return lines;
}

}  // namespace PxGeneratedTest
