#pragma once

// The reading's tuned code takes SSE2 where the compiler offers it. A build
// configured with MARVOLEN_PX_PORTABLE=ON takes the portable halves instead
// (the same results from plain 64-bit words), so that every half is
// compiled and tested: .ci/run runs the reader's, records' and values'
// tests in such a build.
//
// What each SSE2 half buys, in instructions a line read by
// marvolen_px11check (callgrind, 30,000 body lines, 31 December 2026;
// SSE2 against portable):
// - the block cut of a line (Px11FieldSplit.cpp, LineBlocks): 32 bytes a
//   round instead of 8; 758 against 2,040 on N1,1 lines of 3.6 points and
//   205 characters, 472 against 1,034 on P2/11 events;
// - packing a line into the line store (Px11LineStore.cpp, add): 16
//   characters told and paired a step; 429 against 1,788 on the N1,1 lines;
// - unpacking it and cutting it again at the header's end
//   (Px11LineStore.cpp, cutFields): 736 against 1,661;
// - the usual date and time text (Variant.cpp, readUsualDateTime): its
//   digits checked sixteen at a time; 481 against 560 a P2/11 event line;
// - a printable text of 16 bytes or more (PxRecordField.cpp,
//   readPrintable): 16 bytes a step; 111 against 169 a comment of 22
//   characters (31 December 2026);
// - whether a line holding blanks has a field to trim (Px11FieldSplit.cpp,
//   blankAtAnEdge): 16 pairs of bytes a step; 49 against the trim pass's
//   80 a comment line of 31 characters.
// The whole reading: 8,759 against 12,366 a line on the N1,1 file, 6,060
// against 7,678 on every preplot kind mixed, 4,025 against 4,669 on the
// P2/11 events.

#if defined(__SSE2__) && !defined(MARVOLEN_PX_PORTABLE)
#define MARVOLEN_PX_SSE2 1
#include <emmintrin.h>
#else
#define MARVOLEN_PX_SSE2 0
#endif
