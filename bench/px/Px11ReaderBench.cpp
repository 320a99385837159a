// Reading whole files with the Px11 reader, default switches, one core,
// each file beside the baseline of a minimal splitter that reads the same
// file in blocks and cuts every line at its commas (BM_Split...):
//  - a P2/11 file of MARVOLEN_PX11_BENCH_BYTES bytes (default 2 GiB):
//    header, then E2,1,0,0, T2,3,3,1 with two guns, T2,5,4,0 with four
//    observations and T2,5,5,0 lines. Goal: 2,000,000 lines per second,
//    peak resident memory under 200 MB and within 20 MB of a 200 MB file's.
//    Its header defines nothing, so each record carries several messages;
//  - the same events, of 200 MB, after a header that defines all they
//    refer to (BM_ReadP2Defined): no record has a message, as in a sound
//    file. Goal: 2,000,000 lines per second;
//  - a P1/11 file of 1,000,000 P1 records with position checks (when the
//    set-up's reference EPSG database is there) after a header that defines
//    none of what they refer to (BM_ReadP1PositionsChecked: six messages a
//    record), and the same positions with their time and error ellipse
//    after a header that defines all they refer to (the vessel, time
//    reference, record type, its quality and units: no message, no finding,
//    as in a sound file, BM_ReadP1PositionsDefined). Goal, for the sound
//    file: 1,000,000 lines per second;
//  - a P1/11 file of 1,000,000 N1,1 lines and no data record, so that
//    every N1 record waits for the end of the file: 2,000,000 lines per
//    second, at most 150 bytes held per waiting record beyond the entity
//    the header receives, and a peak that grows with the header only.
//  - P1/11 files of 900,000 one-point N1,1 records of 30 and of 3,000
//    preplot lines taking turns, ordered by point (BM_ReadP1PreplotTurns).
// Counters: lines per second, the records with messages, the peak
// resident memory of the reading in MB; for the preplot file the heap the
// reading holds per line just before the header is completed (waiting
// records and their entities) and after (the header), and the difference:
// the bytes held per waiting record.
//
// Release, one core pinned, load about 50 on 8 cores, CPU time, each
// beside its splitter in the same run: P2/11 0.22-0.27 M lines/s (splitter
// 3.4 M), peak 10 MB for 200 and 400 MB files; P1 positions checked
// 0.11-0.12 M (splitter 2.0 M); P1 preplot 0.20-0.22 M (splitter 5.6-8.2
// M), 34 bytes per waiting record, but 1.1 kB per N1 entity in the header
// and a peak of 730 MB. The goals are not met: the time is spread over
// splitting, per-field reads into variants and strings, reference
// look-ups in maps and about 16 allocations a line, which only the
// layout-driven, in-place reading removes.
//
// Later, load 12 to 16, same pairs: P2/11 0.23-0.25 M lines/s (splitter
// 3.2-3.7 M), P1 positions checked 0.16-0.18 M (2.4-2.6 M), P1 preplot
// 0.24-0.31 M (5.6-9.0 M), peak 730 MB: about 730 resident bytes per N1
// entity (its 592-byte entity with seven variants and its line text); the
// heap counter shows 1.1 kB as it also counts the untouched room of the lists
// sized by the rest of the file. Instructions per line (callgrind,
// marvolen_px11check with its report): P2/11 about 32,000, checked P1 34,000,
// preplot 10,700. Where the preplot reading goes: record creation 53% (field
// reads into variants 34%, splitting 9%), number conversions 6%, the deferred
// N1 checks at the header's end 19%, parking 10%, registration 6%. Reusing
// the room of message texts and of the line, reading short decimals without
// from_chars, working out each CRS's axis order once and a report without
// copies took 4 to 17% of the instructions off; the goals need the rest of
// the target shape.
//
// Record creation (PxRecordFactory::createRecord: recognition, split, field
// reads by the layout) in instructions per line, callgrind, 30,000-line
// files, before and after its own changes and the smaller variants and
// entities of the same days: P2/11 8,500 to 5,800, checked P1 11,700 to
// 7,000, preplot 5,700 to 3,400; marvolen_px11check as a whole 30,900 to
// 27,900, 32,600 to 26,600 and 10,800 to 7,100. A plain line (ASCII, no
// blank) is split in one pass into room made once, a field text is its
// span from a start noted once, reserved characters are looked for only in
// lines that hold them, the reader's records write down only the reads with
// a fault, a note or a blank mandatory text, and a run of lines of one
// identifier is recognised once. Same pairs, one core pinned, load 5 to 8
// on 8 cores: P2/11 0.40-0.53 M lines/s (splitter 2.8-2.9 M), defined
// P2/11 0.37 M (2.3-2.4 M), P1 positions checked 0.25-0.27 M (2.1-2.5 M),
// P1 preplot 0.35-0.44 M (4.4-8.7 M); before, at load 2: 0.28 M (3.6 M),
// 0.19 M (2.4 M) and 0.25 M (5.1 M). A field read still costs about 70
// instructions beside its value's conversion (its step, the variant or
// string member, the read's judgement); what is left per line is spread
// over those reads, variant typing and registration, message texts and
// entity copies.
//
// Registration and checks, load 8 on 8 cores, the same build with and
// without them in turns, each reading beside its splitter (1.4-2.9 M
// lines/s in these runs): the registries' numbers and keys in flat tables
// instead of maps, no message text made for a reading nobody listens to
// (the records still count their messages), a CRS's axes looked up once
// while the registry stays, and no list made per checked position. P2/11
// with findings 0.26-0.28 -> 0.38-0.39 M lines/s; P2/11 defined 0.30-0.35
// -> 0.28-0.35 M (its records have nothing to report: their time now goes
// to the typed values, date-times most); P1 positions checked 0.20-0.21 ->
// 0.23-0.25 M; P1 preplot 0.29-0.30 -> 0.32-0.34 M. What is left of this
// side per line: the typing of the variants a record's registration does
// (number and time texts read), the position checks' transformations
// (about 10% of the checked P1 reading) and, for the preplot file, the
// pages the parked entities touch (about 11%).
//
// Smaller entities: a Variant of 64 bytes became 32 (its text a 16-byte
// short text, 15 characters in place; data type, axis and decimals single
// bytes), the entity base of 104 bytes 48 (the line text, CRS name and EPSG
// version each one pointer to a shared block of count and characters), the
// N1,1 entity 592 bytes 312, and a line one allocation instead of two. P1
// preplot, one core pinned, load 3 to 8: heap per line in the header 1,140
// -> 860 (variants) -> 684 bytes (entity base), peak 730 -> 516 -> 417 MB;
// each change against the commit before it, in turns, three runs: variants
// 0.29-0.40 -> 0.36-0.45 M lines/s, entity base 0.38-0.46 -> 0.50-0.60 M
// (splitter 4.3-8.6 M). The 34 bytes per waiting record are unchanged.
// What is left per N1 entity: its seven variants (224 bytes, text and
// number side by side), the extension-field list (32) and its line (a
// 64-byte heap block here); the list of entities doubles, so its last
// growth holds the old and the new list at once.
//
// Waiting records as runs: the peak of the P1 preplot reading is what the
// waiting records hold just before the header's end (the parked list is one
// chunk, sized by the rest of the file, and moves into the header without a
// copy): 312 MB of entities, 64 MB of lines and 34 bytes a record for the
// kept-record list. Plain records of one kind on consecutive lines, their
// entities one behind the other, are now kept as one run. One core pinned,
// load 6 on 8 cores, in turns, three runs: peak 417.6 -> 385.9 MB, bytes per
// waiting record 34 -> 0, 0.36-0.42 -> 0.39-0.45 M lines/s (splitter
// 4.4-5.7 M); marvolen_px11check on the same file, maximum resident 425 ->
// 393 MB.
//
// Typed values: time and angle texts read their digits by hand in one
// pass (whole numbers, two-digit items without a loop, seconds of up to
// 15 digits as one exact division, the rounding to millionths in place)
// instead of from_chars, strToFloatDef and roundTo; the values are the
// same bit for bit. Defined P2/11, one core pinned, load 6 on 8 cores, the
// same build before and after in turns, three runs: the time-text reading
// 18% -> 11% of the profile (from_chars and roundTo gone); 0.31-0.33 ->
// 0.34-0.36 M lines/s (splitter 2.5-2.9 M); P1 positions checked, which
// types no time, 0.25-0.26 M both (1.8-2.4 M). What is left of typing is
// the seconds' float rounding and the date encoding, spread thin; the
// field reads (readField 12%) and number texts (strToFloatDef 5%) lead.
//
// Registration and checks of positions, events and observations: each CRS's
// shape for the position checks worked out once per record type, numbers
// of the dense table and object names answered inline, a fired event's
// guns given the line's time typed once, a whole point number text read as
// one, an observation record's skip marks made only when one is skipped,
// and a position record type's data types, CRS axes and quality units
// found once while the registry knows them. callgrind, marvolen_px11check,
// 20,000-line files, instructions per line, these changes alone: P1
// positions after a defining header -589, after a header that defines
// nothing -223 (there every lookup is still made: +71 of it for the
// record type's facts), defined P2/11 -411. With the other changes of the
// same days: 13,856 -> 11,598, 23,980 -> 22,466 and 9,005 -> 6,796. Same
// pairs, one core pinned, load 6 to 8 on 8 cores, the build before them all
// and after in turns, three runs: P1 positions defined 0.22-0.26 ->
// 0.34-0.37 M lines/s (splitter 1.6-2.4 M), checked 0.25-0.32 -> 0.36-0.38
// M (1.9-3.0 M), defined P2/11 0.45-0.53 -> 0.60-0.71 M (2.4-3.2 M). Of the
// defined P1 reading what is left on this side is the typing of its
// thirteen values (about 2,000 instructions a record), the position check's
// inverse projection (840), and about 900 of reference checks and lookups
// and 750 of the check's steps around the projection, spread thin.
//
// The waiting N1 records: the lines of kept records cut one behind the
// other from 64 KiB slabs instead of a heap block each; a record that
// parked reads its next lines' entities straight into the parked list, so
// that parking only notes their place; a plain kept record goes back to
// the factory with its room; a preplot line's type and CRS axes found
// once while the registry knows them; and a kind's first chunk sized by
// the rest of the file only once a run of the kind fills a small start (a
// lone N1,0 line reserved room for a million entities before). callgrind,
// marvolen_px11check on 20,000 N1,1 lines, instructions per line, these
// changes alone: reading -384 (keeping a record 740 -> 320), the check at
// the header's end -101, the header's destruction 330 -> 150; with the
// other changes of the same days the whole program 6,690 -> 5,120 a line. Heap per line waiting and in the header 684 -> 387
// bytes, peak 384.5 -> 373 MB. Same pairs, one core pinned: at the start,
// load 5 to 7, 0.38-0.60 M lines/s (splitter 4.9-6.8 M); after, load 5,
// 0.70-0.98 M (7.0-7.7 M), and at load 9, 0.36-0.43 M (3.8-4.8 M). What
// is left per N1 line: the record's creation (2,770: field reads and
// splitting), the six coordinates typed at the header's end (700), the
// registration (440), and the kernel clearing the 373 MB of new pages
// (about a fifth of the time): 312 bytes of entity and 60 of line a record.
//
// What each line costs outside its values: the steps a line of each kind's
// shape reads listed once per kind and revision (no field number tested per
// line), the kinds of 32 line heads kept (events take turns), a plain line
// split in one pass that also finds what makes a line not plain, UTF-8
// checked sixteen bytes at a time, the field reads of a pass in one loop
// (no call per field), a reused record's entities made new in place (the
// room of their texts kept, no copy made and dropped per entry) and lines
// handed from the stream's window as views. callgrind, marvolen_px11check,
// instructions per line (20,000 and 40,000-line files, the difference),
// each change against the tree just before it, defined P2/11 / checked P1
// positions / N1 preplot: steps and heads -509 / -285 / -383, the split
// -208 / -302 / -201, one loop -293 / -572 / -203, entities in place -226 /
// -201 / -21, whole-number entry counts and no calls for no messages -58 /
// -4 / -63, line views -110 / -107 / -97, a further slot's blank flag in
// its step (no flag for the whole pass) -80 / -142 / -53; with the other
// changes of the same days 9,015 -> 6,080, 24,018 -> 20,803 (with its
// report) and 6,689 -> 4,762. Same pairs, one core pinned, load 7 to 8 on 8 cores, the build of
// the start and of the end in turns, two runs: defined P2/11 0.36-0.38 ->
// 0.51-0.65 M lines/s (splitter 2.3-2.6 M), P1 positions checked 0.25-0.26
// -> 0.31-0.38 M (2.1-2.7 M), P1 preplot 0.36-0.38 -> 0.47-0.50 M (4.5-6.3
// M). What is left of this side per defined P2/11 line: the field reads'
// own work (about 80 instructions a field beside its value), the split
// (540: 13 a comma, 17 every eight bytes) and the reserved characters'
// search (150).
//
// Again the split, the field reads, the typing and the registration: a
// line's commas, reserved characters and plainness found in one pass,
// sixteen bytes at a time; an ASCII line handed from the stream's window
// without a second look; list fields read into their member and a read
// written down only when it is kept; the split fields taken once per pass;
// short texts checked and copied as words; the usual decimal and date-time
// texts read inline (the same doubles bit for bit); and the kinds and name
// lists found to belong remembered. callgrind, marvolen_px11check,
// instructions per line (20,000 and 40,000-line files, the difference):
// defined P2/11 6,087 -> 5,093, P1 positions defined 10,759 -> 8,459,
// checked 20,804 -> 18,850, N1 preplot 4,751 -> 3,814. Release, one core
// pinned, load 4 on 8 cores of another machine (its splitter two to three
// times as fast as the figures above), the build before and after in
// turns, two runs: defined P2/11 2.25-2.37 -> 2.94-2.96 M lines/s
// (splitter 8.5-8.9 M), P2/11 with findings 2.27 -> 2.99 M (11.4-11.8 M),
// P1 positions defined 1.00-1.09 -> 1.38-1.45 M (5.5-5.9 M), checked 1.23
// -> 1.56 M (7.7-8.0 M), P1 preplot 1.08-1.60 -> 1.73-1.88 M (17.3-18.2 M);
// idle, the preplot file read alone, the base 1.12-1.85 M in three runs
// and after 1.65-2.27 M in seven (and 1.2 M when read after the other
// files in one run). On that machine the P2/11 and position goals hold;
// the preplot file's not reliably, nor its bytes per record: 386 bytes of
// heap a line, the 312-byte entity and its line.
//
// The N1,1 records held compact (Px11CompactList.h): a 48-byte slot of
// line, numbers, field places and a shared form instead of the entity,
// the values typed again from the line when taken out. Heap per line 386.7
// -> 111.6 bytes, peak 373 -> 121 MB; callgrind, marvolen_px11check on
// N1,1 lines, 3,805 -> 5,622 instructions a line (storing and taking out
// the slots at the parking and at the header's end), P1 positions checked
// 18,850 -> 18,876. Release, one core pinned, load 2 to 6 on 8 cores, the
// builds in turns: the preplot file read alone 1.21-2.25 M lines/s before
// (the fresh pages of its entities) and 1.40-1.57 M after from run to run;
// read after the other files in one run 1.10-1.84 M before and 1.47-1.62 M
// after; P2/11 and P1 positions unchanged within the noise. The 2 M goal
// of the preplot file is not met: what it needs is a reading that writes
// a compact kind's slot from the line's fields without the entity.
//
// Checks run ahead and lines like the last one parked from their bytes: a
// waiting N1,1 record's check runs as it is parked, against the axes the
// registry already knows, and at the header's end its slot takes what the
// check gave it (a run of them at once) while those axes still hold; a line
// whose fields but the point number and coordinates are the last parked
// line's, byte for byte, with numbers that type alike, is parked as a copy
// of its slot with its own places, without a record (PxParkedList of a
// compact kind, parkLike). callgrind, marvolen_px11check on N1,1 lines,
// instructions a line: 5,737 -> 4,986 (checks ahead) -> 1,936 (lines like
// the last) -> 1,754 (runs at once, the slots on large pages); page faults
// for a million lines 29,205 -> 17,919; heap per line 111.6 bytes, peak
// 122 MB. Release, one core pinned, on a machine whose mawk cuts the same
// files at 2.2 M lines/s (preplot), 1.3 M (defined P2/11) and 1.0 M (P1
// positions), the builds before and after in turns, five runs: P1 preplot
// 0.73-0.83 -> 1.87-2.94 M lines/s (splitter 6.2-12.4 M); defined P2/11
// 0.82-1.48 -> 0.87-1.61 M, P2/11 with findings 0.85-1.34 -> 0.77-1.08 M,
// P1 positions defined 0.41-0.74 -> 0.42-0.71 M and checked 0.42-0.68 ->
// 0.40-0.62 M, unchanged within the noise. marvolen_px11check on the
// program's own sail line P1/11 file of every shot (27,577 lines): 169 ->
// 67 million instructions, the same report.
//
// Preplot files whose N1 lines are not alike (BM_ReadP1PreplotShaped, a
// million lines each, each beside its splitter in the same run). A slot of
// the compact N1,1 list names its entry of the line's repeating group, so
// the further points of a record are held in slots rather than as whole
// entities; and the compact list keeps its last four patterns of lines
// like one parked, so that two preplot lines taking turns each find
// theirs. Release with debug information, one core pinned, load 20 to 25
// on 15 cores, the build before and after in one run: 1 to 3 points a
// record 0.16 -> 0.35 M lines/s (splitter 3.7 M), heap per line in the
// header 948 -> 294 bytes, peak 869 -> 334 MB; two preplot lines in turns
// 0.51 -> 1.63 M (6.1-6.8 M), 112 bytes; both with 1 to 3 decimals 0.17 ->
// 0.40 M (3.0-3.1 M), 859 -> 205 bytes, peak 873 -> 249 MB; lines alike
// 1.76 -> 1.80 M (6.3-6.4 M); P2/11 and P1 positions unchanged within the
// noise. callgrind, marvolen_px11check, 50,000 lines: alike 96.1 -> 97.7
// million instructions, not alike 704 -> 503. Not met: the records of
// several points read at a tenth of the splitter's rate (each is read
// whole, with its registration and check; a pattern is of one point) and
// a further point holds 48 bytes, not 40.
//
// Where a P2/11 or P1 position line's time goes (perf and callgrind,
// marvolen_px11check and this reading, instructions per line): defined P1
// positions 9,086 = record creation 4,110 (the layout's field reads 2,870,
// of them 1,670 the engine's own loop over 17 variant, three whole-number,
// two text and two list fields; the split 640), registration 2,825 (the
// typing of 13 variants 2,150), the position check 1,550 (the inverse
// projection 840), the rest 1,600 spread over line reading, preparation and
// dispatch; P2/11 with findings, read as here without a listener, 5,784 =
// creation 3,120 (field reads 1,760), registration 2,160 (reference checks
// of an empty header and their counted messages), the blank point numbers
// made zero 480. No step is a tenth of the line: the time is the fields'
// reads and typing, each 60 to 150 instructions. A number typed without
// the general reading (readNumber), the zero that replaces a blank event
// point number made once, and a read beyond the line told by the count of
// the texts taken once: defined P1 positions 9,086 -> 8,729, checked P1
// (with the report) 19,261 -> 19,013, defined P2/11 5,440 -> 5,332, P2/11
// with findings here 5,784 -> 5,514; the program's own sail line and CMP
// files and the N1 preplot files a few instructions fewer. Decimal digits
// read eight at a time (words, the point taken out) cost more than the loop
// for these short texts and were left. Release, one core pinned, load 10 to
// 14 on 15 cores, main and this build in turns, three runs each, reader
// over splitter of the same run: P2/11 with findings 0.17-0.24 -> 0.16-0.21
// (splitter 4.1-5.9 M lines/s), defined P2/11 0.22-0.37 -> 0.26-0.35, P1
// positions checked 0.11-0.15 -> 0.13-0.19 (2.8-3.9 M), defined 0.15-0.23 ->
// 0.18-0.26, N1 preplot 0.20-0.27 -> 0.18-0.45: the same within the noise of
// the shared machine. Not met: a quarter of the splitter's rate for P2/11
// with findings and for P1 positions, which needs the reads themselves
// cheaper (the kept fields in one block by the schema, no per-field step)
// and, for checked positions, the inverse projection.
//
// The field reads of every kind, a step each: the float and integer reads
// inline (a short plain decimal costs no call), the text and list fields
// read over the line's texts taken once, as the numbers and variants were
// (one call, the field class's read, instead of three), the '&' parts cut
// by a byte loop and a text list written over the texts it holds.
// callgrind, instructions per line: P2/11 with findings as read here 5,514
// -> 5,288 (the record 3,066 -> 2,840); P1 positions with checks, through
// marvolen_px11check, the record 4,004 -> 3,766; the N1 preplot files
// alike and not alike the same (180.5 and 313.9 million a 100,000 lines,
// before and after). Release, one core pinned, load 14 to 16 on 15 cores,
// main and this build in turns, three runs each twice, reader over
// splitter of the same run: P2/11 with findings 0.17-0.23 -> 0.15-0.23
// (splitter 4.1-7.7 M lines/s), P1 positions checked 0.11-0.24 -> 0.14-0.20
// (3.1-5.9 M): within the noise of the machine. Still not met: a quarter of
// the splitter's rate. What is left of the record, per P1 position line:
// the engine's loop over 26 steps, about 1,500 instructions (a variant
// field's read is some 40: its text copied into the variant, its members
// set, its read judged), the split 615, the record's reuse 500 (the
// messages of the line before given back 308); the rest is registration
// (the typing of the variants) and the position check. A cheaper read
// needs the fields not read one by one at all: the line's spans kept in
// the entity's block and each typed on its first use.
//
// The registration of P1 and S1 positions: a position record type's facts
// kept with the messages their lookups added (their texts, or their count
// when nobody receives them) while the registry stays as it is, and the
// checks of a record's object numbers, names and record type kept the same
// way while what they read stays as it is. callgrind, this reading,
// instructions per line, main and this build: P1 positions checked 7,956 ->
// 7,379 (registration 2,274 -> 1,699, of it the variants' typing 1,188 in
// both), defined 8,528 -> 8,437; the position check 1,547 -> 1,545. The
// check's inverse projection (843: two sine-cosine pairs, two arctangents
// and an exponential, its series summed by Clenshaw's recurrence with
// constants made once per CRS) is left as it is: another sum of the same
// series gives other last bits, which could move a finding across its
// tolerance or change a digit it prints; the rest of the check, about 700,
// is the steps of six calls around it. Release, one core pinned, load 6 to
// 15 on 15 cores, main and this build in turns, five rounds of five
// repetitions, medians, reader over splitter of the same run: main
// 0.14-0.16, this build 0.11-0.18 (splitter 3.3-4.8 M lines/s): within the
// noise of the machine. marvolen_px11check gives the same bytes as before
// on every fixture, the bench files, the example's outputs and 40,000
// positions in five CRSs (UTM south, Lambert-93, oblique Mercator, Gauss-
// Kruger northing first, ED50 with WGS 84 through the header's
// transformation, findings and passes), with and without databases. Not
// met: a quarter of the splitter's rate.
//
// Lines like the last, not alike: a line compared with the kept patterns is
// cut once after a pattern's prefix (number texts sixteen bytes at a time)
// and its field count picks the pattern; a text equal to the pattern's is
// not typed again; the compact list's slots lie in 10 MiB chunks that never
// move (no copy of the list as it grows, no room reserved by an estimate),
// and a run of kept records holds members of different point counts (a
// byte each, not a 32-byte kept entry a line). Release, one core pinned,
// load 6 to 10 on 15 cores shared with three other builds, this build and
// main's in turns, three runs each: not alike 0.82-1.03 -> 1.12-1.40 M
// lines/s, 1 to 3 points a record 0.80-1.04 -> 1.38-1.62 M, two preplot
// lines in turns 1.75-2.06 -> 2.14-2.57 M, lines alike 1.99-2.34 -> 2.39-3.13
// M. The splitters of the two builds differ (the same code, placed
// otherwise): main's 3.7-4.0 M (not alike), 3.9-4.7 M (points), 7.5-9.7 M
// (in turns), 7.0-7.6 M (alike); this build's 2.5-2.8, 2.7-3.9, 5.5-7.6 and
// 5.2-10.7 M. Beside main's splitter the shaped files read at 0.28-0.42 of
// its rate, beside this build's at 0.41-0.55. Heap held per line while the
// records wait: not alike 223 -> 208 bytes, 1 to 3 points 296 -> 199, peak
// 306 -> 221-231 MB (the 40-byte slot of each point and the line's own
// bytes); alike 103 -> 112 counted (the chunks' alignment: the peak, 115
// MB, is the same). P2/11 and P1 positions unchanged within the noise.
//
// What is left of a checked P1 position line around its fields (callgrind,
// marvolen_px11check with the reference database, 20,000 and 40,000-line
// files, the difference): 18,702 instructions a line, of them the record's
// creation 3,733: the engine's loop 2,264 (1,693 its own for 26 steps, the
// rest the text and list reads), the record's reuse 1,141 (the split 615,
// the six messages of the line before given back 308, the line, the
// entities' lines and the scratch lists 220); the registration takes the
// room of those messages back for 324. perf on this reading: the loop 12%
// of the samples, a seventh of them at the jump of its switch. Tried and
// left: the steps of one operation in a row read in a loop of their own (a
// P1 line's 26 steps are 11 runs), 1,693 -> 1,726 instructions, callgrind's
// indirect branch misses the same (one a run either way) and the wall time
// within the noise; a message list given back whole as the room while the
// room is empty (no move per text) -7 a line, the lists kept whole and taken
// from their ends +178 (P2/11 with findings +1,500: texts of other
// capacities taken, more of them grown), no room at all +786. Main, one
// core pinned, load 6 to 20 on 15 cores, three runs: P2/11 with findings
// 0.20-0.21 of its splitter's rate (3.96-4.07 M lines/s), P1 positions
// checked 0.14-0.18 (2.87-3.56 M). The quarter needs fewer instructions per
// field than a step's read makes (about 40 a variant: its text copied, its
// members set, its read judged), not a cheaper dispatch.
//
// Lines like the last, many preplot lines taking turns: the compact list
// kept its last eight patterns and tried each, so that past eight lines in
// turns no line found its own and every line was read whole and noted a
// new pattern. Now up to 4,096 are kept in a table by key (the bytes up to
// the point number: preplot line and segment), eight of a key; a line is
// tried against the pattern the last line was like and the one the line
// after that was like the last time (lines in a steady order need no
// look-up; while lines take turns, the latter first), then those of its
// key. A full set takes the room of one a clock finds unused, and while
// few lines are like its patterns only every eighth line like none becomes
// one, so that lines taking turns beyond the bound still mostly find
// theirs (5,098 lines in turns: 78%). RelWithDebInfo (-O2), one core
// pinned, load 10 to 15 on 15 cores, main and this build in turns, three
// runs each: 30 lines in turns 2.35-2.84 -> 0.31-0.39 s (0.32-0.38 ->
// 2.34-2.96 M lines/s; splitter 5.5-11.3 M), 3,000 lines 6.01-6.48 ->
// 0.405-0.411 s (0.14-0.15 -> 2.20-2.23 M; 5.0-13.3 M); the other preplot
// files the same within the noise: lines alike 0.42-0.49 -> 0.36-0.52 s,
// two lines in turns 0.28-0.41 -> 0.39-0.44 s, 1 to 3 points 0.67-0.74 ->
// 0.57-0.79 s, not alike 0.72-0.82 -> 0.73-0.95 s; P2/11 and P1 positions,
// which take no pattern, the same in the runs of the first version.
// callgrind, marvolen_px11check, 60,000 lines, instructions: lines alike
// 118.7 -> 120.6 million, two lines in turns 119.6 -> 120.7, 1 to 3 points
// 195.6 -> 195.1, not alike 202.5 -> 198.3, 30 lines in turns 751 -> 133,
// 3,000 lines 1,720 -> 218.
//
// Typing and field texts, P1 positions with every check: a data type that
// reads no text (none, Text, the codes no type has: here the time and the
// third coordinates of the header's two-dimensional CRSs, which the
// undefined references leave at 0) leaves its variant as it is without
// trying the readings; a blank number text takes its type's default without
// the general reading's call; setDataType is inline; and a text field of up
// to 16 characters no longer than the text its member holds from the line
// before is moved in words, without the string's replace and a memcpy.
// callgrind, this reading, instructions per line, main and this build:
// 7,379 -> 7,113 (registration 1,699 -> 1,533, of it the reading of the
// variants' texts 1,044 -> 932; the engine's steps with their text and
// list reads 2,267 -> 2,167); marvolen_px11check with the reference
// database (20,000 and 40,000-line files, the difference): checked P1
// positions 17,866 -> 17,603, defined 8,316 -> 8,080, P2/11 with findings
// 24,402 -> 24,197, N1 lines alike 1,893 -> 1,898. RelWithDebInfo (-O2),
// one core pinned, load 3 to 10 on 15 cores shared with two other builds,
// main and this branch in turns, fourteen rounds, reader over splitter of
// the same run: checked P1 positions main 0.17-0.36, this branch 0.15-0.37
// (splitter 2.4-4.8 M lines/s; one binary's reading took 0.9 to 2.3 s
// from run to run); the other files' ratios moved either way by up to a
// third from one series to the next: within the noise of the machine.
// Not met: a quarter of the splitter's rate needs 10 to 15% of a line's
// instructions to go, and these changes take 3.6%. What is left of the
// typing is the reading of the four coordinate texts that the check then
// converts (about 150 instructions each, most of it the digit loop; digits
// read two at a time, by bytes or by a 16-bit word, cost 11 and 31% more
// for these texts) and the engine's steps (about 55 a variant field, of it
// some 20 its text copied and its members set): typing each field only on
// its first use would save only the fields nobody asks for, not these.
//
// The position check's layers and the number texts' digit loops, P1
// positions: a conversion of one projection and nothing else (no bin grid,
// no datum step) runs that projection's inverse or forward straight from
// convertPoint, the full conversion taken only on a failure (which then
// fails the same way); the CRS a record type's points are converted from,
// the last record type's details and each target axis's unit are found once
// per record type; and a variant's integer and short decimal texts, always
// followed by a NUL, are read by loops that stop at the first character that
// is no digit (64-bit digits, no end test and no widening per digit: 7
// instructions a digit instead of 9 to 10). callgrind, this reading,
// instructions per line, main and this build: checked 7,122 -> 6,842 (the
// position check 1,545 -> 1,358, 1,432 with the units' own fromBase again:
// 6,916 a line; the layers around the projection 702 -> 515, the inverse
// itself 843 in both; registration 1,542 -> 1,458, the variants' typing 932
// -> 857), defined 8,198 -> 7,933 (8,007 with fromBase); marvolen_px11check
// with the reference database (20,000 and 40,000-line files, the
// difference): checked 17,612 -> 17,338, defined 8,071 -> 7,812, P2/11 with
// findings 24,197 -> 24,195, defined P2/11 5,076 -> 5,058, N1 lines alike
// 1,901 -> 1,889, not alike 3,195 -> 3,171 (the bounded decimal reading's
// digits 64-bit as well). RelWithDebInfo (-O2), one core pinned, load 3 to 6
// on 15 cores shared with other builds, main and this build in turns, three
// runs each, reader over splitter of the same run: checked main 0.18-0.30,
// this build 0.21-0.32; defined 0.18-0.27 both (splitter 2.3-5.2 M lines/s);
// the other files, same pairs, which this leaves as they were but for the
// bounded decimal loop: P2/11 with findings 0.22-0.31 and 0.21-0.27, defined
// P2/11 0.21-0.36 and 0.20-0.26, N1 lines alike 0.29-0.35 and 0.16-0.30,
// within the noise (their instructions the same or fewer, above).
// marvolen_px11check gives the same bytes with and without databases on
// every px fixture, the bench files, the example's P1/11 and P6/11 outputs
// and 3,000-position files (each with its defined-header twin) in UTM 23S,
// Lambert-93, RSO Borneo (oblique Mercator), Gauss-Kruger zone 4 (northing
// first), ED50 / UTM 31N with WGS 84 through the header's transformation,
// UTM 33N from 78 to 84 degrees north and 23S from 80 to 84.5 south far from
// their central meridians, and the ED50 file with its latitudes and
// longitudes as degree-minute-second texts and as DDD.MMSSsss. Not met: a
// quarter of the splitter's rate on every run; the cut is 4% of the checked
// reading and 3% of the defined one, where the goal needs about a fifth.
// Left: the engine's steps (2,167: about 70 instructions a variant field, of
// them some 20 the dispatch, 20 finding its text, 10 the copy and 12 setting
// the members), the split (589, at 12 instructions a comma), the inverse
// projection (843), and registration beside the typing (600, spread thin
// over the record's reference checks); these need the fields kept as the
// line's spans and typed once by the check, not cheaper steps.
//
// Runs of variant fields, P1 positions: a record that keeps only the reads
// judging it needs (the reader's) reads consecutive variant fields whose
// members follow one another in one call (a kind's steps note their runs
// once per revision, a step still 32 bytes): no dispatch, bound check or
// read judgement per field; a field beyond the line, with a reserved
// character its type forbids, or blank where it may not be ends the run
// and is read alone. A variant's four flags are one byte, not bit-fields
// written one by one. callgrind, this reading, instructions per line, main
// and this build: checked 6,916 -> 6,507 (the engine's steps with their
// reads 2,169 -> 1,760), defined 8,007 -> 7,604 (2,385 -> 1,982); the
// rest as it was (registration 1,460, the position check 1,427, the split
// 589). marvolen_px11check with the reference database (20,000 and
// 40,000-line files, the difference): checked 17,420 -> 16,972, defined
// 7,894 -> 7,454; over 60,000 lines, million instructions: P2/11 with
// findings 1,511.1 -> 1,506.6, defined P2/11 388.3 -> 385.9, N1 lines not
// alike 275.5 -> 275.4, segments 686.5 -> 645.4, M1 of 1 to 3 points
// 1,726.3 -> 1,702.1, N1 lines alike 198.55 -> 198.63 (here, 1,896.1 ->
// 1,896.3 a line: glibc's memcmp of the lines like the last, whose count
// follows the addresses of what it compares; no function of the reading
// differs). Tried and left: the split appending its spans instead of one
// resize (+405 a line), the typing of texts that are no numbers out of line
// (+34), a blank REF field emptied in place (-5), the runs' blank flags in
// 32 bits, a step of 40 bytes (-25 on checked lines, the preplot reading's
// memcmp +0.9 a line). RelWithDebInfo
// (-O2), one core pinned, load 10 to 15 on 15 cores, main and this build
// in turns, three runs each: the reading itself checked 0.66-0.70 ->
// 0.73-0.85 M lines/s, defined 0.43-0.50 -> 0.51-0.62 M; beside the
// splitter of the same run checked 0.16-0.29 -> 0.22-0.23, defined
// 0.21-0.25 -> 0.18-0.22, as this build's splitter (the same code, placed
// otherwise) ran at 2.7-3.7 M lines/s where main's ran at 1.8-4.5 M. Not
// met: a quarter of the splitter's rate on every run, which needs about a
// tenth of the instructions more to go. What is left is spread thin: the
// typing of the coordinate texts (858, most of it their digit loops), the
// position check's conversion (1,427, the inverse projection 843 of it),
// the split (589) and the line's reuse around it (240), registration beside
// the typing (about 600), the steps of the fields outside the runs (the
// line names, lists and REFs, about 550) and the runs' own 25 or so a field.
//
// Kept records of other kinds (BM_ReadKept, 500,000 records a file, two
// lines or perimeters taking turns, 1 to 3 decimals): the P2/11 header's
// preplot single positions (H2,0,2,1) and the P1/11 survey perimeter
// positions (M1) of one and of 1 to 3 points a record, and N1,2 to N1,4
// segments in turns. They were held as whole entities; now the schema's
// layout holds any kind of integers, variants (in the repeating group or
// not, with or without a group) and a last extension ref, and these kinds
// are compact: a slot of the line's places (40 bytes for a single or a
// perimeter position, 56 to 72 for a segment), the integers' values where
// they fit 40 bytes, else their places too. H2,0,2,1 lines take the lines
// like the last, checked at the header's end. Heap held per record once
// the header holds them, main -> this build: H2,0,2,1 one point 409 ->
// 111 bytes, 1 to 3 points 735 -> 195 a record (97 an entity: a further
// point adds its 40-byte slot and its own bytes of the line), M1 one point
// 369 -> 109, 1 to 3 points 715 -> 195, segments 2,595 -> 267; peak 279-306
// -> 127-163 MB, 717-744 -> 140-165, 275-302 -> 141-165, 430-446 ->
// 163-182, 486-501 -> 175-189 MB. RelWithDebInfo (-O2), one core pinned,
// load 3 to 7 on 15 cores, main and this build in turns, three runs each,
// reader over the splitter of the same run: H2,0,2,1 one point 0.14-0.15
// -> 0.18-0.30 (0.36-0.48 -> 0.18-0.33 s), 1 to 3 points 0.08-0.12 ->
// 0.15-0.26 (0.98-1.35 -> 0.33-0.51 s), M1 one point 0.05-0.07 -> 0.10-0.16,
// 1 to 3 points 0.07-0.10 -> 0.08-0.09 (1.12-1.29 -> 0.90-1.05 s), segments
// 0.15-0.23 -> 0.07-0.19 (0.61-0.72 -> 0.78-1.48 s). callgrind,
// marvolen_px11check, 30,000 lines: H2,0,2,1 1 to 3 points 213 -> 221
// million instructions, M1 230 -> 458, segments 231 -> 408: an entity taken
// out of a compact list is typed again from its line, and the integrity
// checks take every M1 and segment entity out (twice for M1) and the
// segments' record check takes and stores each; the N1,1 files the same
// (alike 120.6 -> 121.1, not alike 198.5 -> 198.5, 30 lines in turns 133.1
// -> 132.7). Not met: a quarter of the splitter's rate for M1 positions
// and segments (no lines like the last: M1 lines carry integers inside the
// group, a segment's key holds its segment number) nor, on most runs, for
// the P2/11 preplot; 150 bytes a one-point record are met, 40 a further
// point for the slot alone.
//
// Kept records of other kinds, stored and checked with less (callgrind,
// --toggle-collect='*readFile*', BM_ReadKept over its 500,000 lines,
// instructions a line, before -> after, both on the tree before main's one
// decimal reading): H2,0,2,1 one point 3,858 ->
// 3,860, 1 to 3 points 6,740 -> 6,746, M1 one point 6,607 -> 5,240, 1 to 3
// points 11,462 -> 8,983, segments 11,438 -> 10,211. What went: M1's
// perimeter checks taking each position out (an integer member or a
// coordinate's data type and value mark is now asked of the slot, the
// mark noted in the form of an entity handed over with its fields) and
// the coordinate check's take of its perimeter number; the four passes of
// storing an entity with its fields given (one now); the check ahead's
// marks (one word a variant) and, at the header's end, each record's
// asking whether its tag's facts hold (once a tag now, while the registry
// stays as it is; the last two lines' axes are kept). marvolen_px11check,
// 30,000 lines, on main's one decimal reading: M1 one point 202.7 -> 161.9
// million, 1 to 3 points 345.5 -> 272.5, segments 340.4 -> 303.8,
// H2,0,2,1 121.5 -> 121.6 and 207.1 -> 207.3; N1,1 not alike 102.2 and two
// lines interleaved 63.5 unchanged (within 0.06%), 30 lines in turns 70.1
// -> 64.6; P1 positions 487.4 unchanged (P2/11 events, 60,000 lines,
// 1,470.5 before and after, before that reading). Heap held a record the same. Wall, one pinned
// core on a loaded machine, main and this build in turns, six runs each,
// reader over the splitter of the same run: H2,0,2,1 one point 0.16-0.35 ->
// 0.12-0.25 (0.27-0.48 -> 0.37-0.45 s), 1 to 3 points 0.16-0.22 ->
// 0.18-0.28, M1 one point 0.08-0.15 -> 0.09-0.13 (0.55-0.85 -> 0.42-0.69
// s), 1 to 3 points 0.11-0.16 -> 0.10-0.16 (0.99-1.42 -> 0.81-1.22 s),
// segments 0.10-0.17 -> 0.08-0.15 (1.27-1.77 -> 1.24-1.70 s); the splitter
// itself took 0.05 to 0.16 s over the same files, so that the ratios show
// its spread more than the reader's: instructions are the measure here.
// Still not met: a quarter of the splitter's rate for M1
// and segments. Lines like the last would be what takes them there, and
// neither kind reaches them: M1 records go to the header as they are read
// (they have no record check that keeps them), and a segment's line key
// holds its segment number, which its registration defines (a duplicate is
// reported) at every line.
//
// Segment lines like the last (N1,2 to N1,4). A compact kind may name the
// integers a like line holds of its own (PxLikeLines.h): a segment its
// segment number, which its registration defines (a number that repeats is
// not reported; nothing else reads it). The pattern's run then starts at
// that field and its key, the preplot line, ends before it; a like line's
// number is read as a plain whole number, stored as its own and defined as
// the registration defines it, and the point computation method inside the
// run repeats the pattern's bytes. The reader keeps the patterns of several
// kinds at once, a line of N1,1 to N1,4 read whole leaving the other kinds'
// (it changes nothing their reading reads), so that the three kinds in
// turns keep theirs; and a reference number below 2^20 is held as a bit
// (a new segment number went into a std::set at every line, in either
// reading). callgrind, --toggle-collect='*readFile*', instructions a line,
// main -> this build: segments 10,147 -> 4,358; H2,0,2,1 one point 3,839 ->
// 3,828, 1 to 3 points 6,695 -> 6,662; M1 5,207 -> 5,208 and 8,900 ->
// 8,901; N1 lines alike (BM_ReadP1PreplotOnly) 1,896 -> 1,886 (69 more
// before the like lines' typing was made in one body and their registry
// given with the pattern); the shaped and turning N1 files, millions in
// all, not alike 3,197 -> 3,187, two lines in turns 1,888 -> 1,895, 1 to 3
// points 3,175 -> 3,165, 30 lines in turns 1,706 -> 1,713, 3,000 lines
// 1,813 -> 1,826. marvolen_px11check, 30,000 segment lines: 304.3
// -> 135.9 million instructions (230 with whole entities); 30,000 arc
// segments of four preplot lines in turns, each numbering its own from 1:
// 309.0 -> 144.0; N1,1 lines alike 64.0 -> 63.7; 60,000 lines of P2/11 and
// P1 positions with --databases the same but 60,000 instructions. Heap
// held a segment record once the header holds them 374 -> 349 bytes, peak
// 140 -> 130 MB (the same run). Wall, one pinned core of a loaded machine,
// reader over the splitter of the same run, main and this build in turns,
// three runs each: segments 0.18-0.21 -> 0.36-0.54; the other kept kinds
// and N1 files within their spread (H2,0,2,1 0.31-0.36 -> 0.25-0.37, N1
// alike 0.34-0.35 -> 0.30), as their instructions say.
// The checker's output is the same on the fixtures, the bench files, the
// example's files and mutated segment files (blank, empty, invalid, long
// and non-ASCII fields, fields missing and extra, one integer changed,
// segment numbers that repeat, go back or take other forms, N1,1 lines of
// two preplot lines among them, lines after a finding).
//
// Perimeter positions (M1) take lines like the last: a plain M1 record
// (no record check) waits in its kind's parked list instead of going to
// the header as it is read, its line a pattern there (a record of the kind
// that is not plain first moves the parked ones into the header), and a
// like line holds its points' numbers of its own (registration reads none;
// the perimeter checks read each from the header at its end). callgrind,
// --toggle-collect='*readFile*', BM_ReadKept over its 500,000 lines,
// instructions a line, main -> this build (both before the segments'
// final tree landed): M1 one point 5,207 -> 2,722,
// 1 to 3 points 8,900 -> 4,467; marvolen_px11check, 30,000 lines: 162.1
// -> 88.3 million and 272.7 -> 140.8 (230 as whole entities). Wall, one
// pinned core, main and this build in turns, three runs each, reader over
// the splitter of the same run: one point 0.17-0.18 -> 0.28-0.34
// (0.58-0.60 -> 0.28-0.29 s), 1 to 3 points 0.17-0.21 -> 0.30-0.35
// (1.01-1.09 -> 0.47-0.48 s). Of a like one-point line's 2,722: the
// pattern's comparison and store 1,881 (the cut of the line's rest 343,
// the typing of the coordinates whose texts differ from the pattern's 278,
// the slot 289), the perimeter checks at the header's end 391 (a position's
// line number, four coordinates' marks and two integers asked of the slot)
// and the coordinate check 93.
//
// Lines like the last are gone (the notes above on them are history):
// every line takes the one path, an M1 record goes to the header as it is
// read. callgrind, --toggle-collect='*readFile*', instructions a line,
// before -> after: BM_ReadKept M1 one point 4,563 -> 6,835, segments
// 8,407 -> 10,611; N1,1 of 63 characters (BM_MawkPreplot/60, 50,000
// lines, '*readBesideMawk*') 4,592 -> 6,373. Wall, BM_ReadKept side by side on two pinned
// cores, two runs: M1 one point 0.36 -> 0.60-0.67 s, segments 0.61-0.68
// -> 0.98-1.02 s, heap and peak the same.

#include "ReaderBenchFiles.h"
#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "epsgdb/EPSGDataPaths.h"
#include "foundation/AppDefinitions.h"
#include "px/reader/Px11Reader.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Px11ReaderBench {

// The peak resident memory since the last resetPeak, in MB.
double peakResidentMB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Sets the peak back to the resident memory of now (Linux 4.0 and later;
// elsewhere the peak stays that of the whole process).
void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

std::size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

//
std::int64_t benchBytes()
{
    const char* text = std::getenv("MARVOLEN_PX11_BENCH_BYTES");
    return text ? std::atoll(text) : (std::int64_t{2} << 30);
}

const char* const P2_HEADER =
    "IOGP,IOGP P2,2,2.0,1,2024:05:17,10:20:30,bench.p211,ZELK Limited\n"
    "HC,0,1,0,Project Name,NS-24,bench,2024:05:17,\n"
    "HC,0,4,0,Client,Client Co\n";

// One event of the P2/11 file whose header defines nothing: every record
// has findings.
const char* const P2_EVENT =
    "E2,1,0,0,1,1,%d,%d,12:00:00.5,\n"
    "T2,3,3,1,1,7,7,%d,%d,1,1234.5,1,A,N,Y,0.0,1.5,10.2,0.1,,2,A,N,Y,0.0,1.5,10.3,0.2,\n"
    "T2,5,4,0,101,1523.4,12:00:00.5,,102,1530.1,12:00:00.6,,103,1541.7,12:00:00.7,,104,1552.0,12:00:00.8,\n"
    "T2,5,5,0,401,500000.0,6000000.0,,0.5,0.3,45.0,1&2&5,,1,12:00:00,\n";

// The same event in a file whose header defines all it refers to: the
// source, its vessel, guns, lines, observations and their time and CRS.
const char* const P2_DEFINED_EVENT =
    "E2,1,0,0,1,1,%d,%d,2024:05:17:12:00:00.5,\n"
    "T2,3,3,1,2,1,1,%d,%d,1,2024:05:17:12:00:00.5,1,A,N,Y,0.0,1.5,10.2,0.1,,2,A,N,Y,0.0,1.5,10.3,0.2,\n"
    "T2,5,4,0,101,1523.4,2024:05:17:12:00:00.5,,102,1530.1,2024:05:17:12:00:00.6,,103,1541.7,"
    "2024:05:17:12:00:00.7,,104,1552.0,2024:05:17:12:00:00.8,\n"
    "T2,5,5,0,401,500000.0,6000000.0,,0.5,0.3,45.0,1&2&5,,1,2024:05:17:12:00:00,\n";

std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The common header records of the golden P1/11 file after the first line,
// with the counts of the records added, the time unit and reference, the
// navigation system, the vessel and its source: the common part of a header
// after which the defined files' records have no message and the reading
// no finding.
std::string definedCommonHeader(const std::string& firstLine)
{
    const std::string golden = bytesOf(TestSupport::testDataDir() + "/px/ed50_utm31_rev20.p111");
    std::string text = firstLine + "HC,0,3,0,Geographic Extent,2.0,4.0,53.0,55.0\n";
    for (std::size_t start = 0; start < golden.size();) {
        const std::size_t end = std::min(golden.find("\r\n", start), golden.size());
        std::string line = golden.substr(start, end - start);
        start = end + 2;
        if (line.rfind("HC,", 0) != 0)
            continue;
        if (line.rfind("HC,1,0,0,", 0) == 0)
            line.replace(line.rfind(",4,0,3,2"), 8, ",5,1,3,2");
        else if (line.rfind("HC,2,0,0,", 0) == 0)
            line.replace(line.rfind(",0,0,0,1,metre"), 14, ",1,0,2,1,metre");
        text += line + "\n";
    }
    return text + "HC,1,1,0,Unit of Measure,5,second,time,11,,,,,,second,1040,EPSG,10.076,1040\n"
                  "HC,1,2,0,Time Reference System,1,1,0.0,UTC,0,,5\n"
                  "HC,2,1,0,Navigation,1,Navigation system,NavSoft,1.0,2024:01:01\n"
                  "HC,2,3,0,Vessel One,1,V1,1,Vessel,,,,,,,Centre of mass,1,0,0\n"
                  "HC,2,3,0,Source One,2,G1,4,Air Gun Array,,,1,0.0,-150.0,-6.0,Centre of source,0,0,0\n";
}

// The common header, then the P2 header records the defined events refer to.
std::string definedP2Header()
{
    std::string text =
        definedCommonHeader("IOGP,IOGP P2,2,2.0,1,2024:05:17,10:20:30,survey.p211,ZELK Limited\n");
    text += "H2,0,0,1,Acquisition Line Details,1,L1001,1,First pass,1\n"
            "H2,0,1,0,Preplot Record Type Definition,1,,,2,3D,1,2,1,1,1,3,0\n"
            "H2,0,2,0,Preplot Line Details,1,1,L1001,1001,9999999,\n"
            "H2,1,2,0,1,1\n"
            "H2,1,3,0,1,0\n"
            "H2,3,0,0,2,1,0\n"
            "H2,3,1,0,2,1,SN1,-1.0,0.0,0.0,150,2,SN2,1.0,0.0,0.0,150\n"
            "H2,5,1,0,1,Acoustic network\n";
    for (const int observation : {101, 102, 103, 104})
        text += "H2,5,4,0,1,,1," + std::to_string(observation) + ",Range " + std::to_string(observation)
              + ",1,,,,,,1,1,1,,,1.0,0.0,0.0,0.5,,0\n";
    text += "H2,5,5,0,1,401,GNSS position,1,0,,1,2,1,95.0,,1,3,0\n"
            "H2,6,0,0,1,1&2&5,1,Starfix,,,NavSoft,3.2,\n";
    return text;
}

// Writes a P2/11 file of the header and events up to the size; returns the
// number of lines.
std::int64_t writeP2(const std::string& path, std::int64_t bytes, const std::string& header, const char* event)
{
    std::ofstream out(path, std::ios::binary);
    out << header;
    std::int64_t written = 0;
    std::int64_t lines = static_cast<std::int64_t>(std::count(header.begin(), header.end(), '\n'));
    char buffer[1024];
    for (int point = 1001; written < bytes; ++point) {
        const int n = std::snprintf(buffer, sizeof buffer, event, point, point, point, point);
        out.write(buffer, n);
        written += n;
        lines += 4;
    }
    return lines;
}

std::string ed50Header()
{
    std::string text = bytesOf(TestSupport::testDataDir() + "/px/ed50_utm31_rev20.p111");
    text.replace(text.find(",*,*,"), 5, ",2024:05:17,10:20:30,");
    return text + "H1,1,0,0,Position Record Type Definition,1,2,1,,1,1,0\r\n";
}

constexpr std::int64_t P1_POSITIONS = 1000000;
constexpr std::int64_t N1_POINTS = 1000000;

// The P1 records of the file whose header defines none of what they refer
// to: each has six messages.
const char* const P1_POSITION = "P1,1,L1001,PL1001,%lld,%lld,1,1234.5,1,V1,1,,500000.00,6000000.00,,54.146945870,"
                                "3.000000000,,,,,,,,,,\n";

// The same positions, with their time and error ellipse, after a header that
// defines all they refer to: the vessel, the time reference, the record type
// and its quality with its units.
const char* const P1_DEFINED_POSITION = "P1,1,L1001,PL1001,%lld,%lld,1,2024:05:17:12:00:00.5,1,V1,1,,500000.00,"
                                        "6000000.00,,54.146945870,3.000000000,,,,,0.5,0.3,45.0,1.0,,\n";

std::string definedP1Header()
{
    return definedCommonHeader("IOGP,IOGP P1,1,2.0,1,2024:05:17,10:20:30,positions.p111,ZELK Limited\n")
         + "H1,0,0,0,File Contents Description,Positions,\n"
           "H1,0,1,0,Processing Details,Final\n"
           "H1,1,0,0,Position Record Type Definition,1,2,1,,1,1,0\n"
           "H1,1,0,1,Position Record Quality Definition,1,95.0,,1,3,0\n";
}

std::int64_t writeP1Positions(const std::string& path, const std::string& header, const char* position)
{
    std::ofstream out(path, std::ios::binary);
    out << header;
    char line[256];
    for (std::int64_t i = 0; i < P1_POSITIONS; ++i) {
        const auto point = 1001 + static_cast<long long>(i);
        const int n = std::snprintf(line, sizeof line, position, point, point);
        out.write(line, n);
    }
    return P1_POSITIONS + static_cast<std::int64_t>(std::count(header.begin(), header.end(), '\n'));
}

std::int64_t writeP1Preplot(const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    // The preplot record type and line the N1,1 records refer to.
    const std::string header = ed50Header() + "H1,4,0,0,Preplot Record Type Definition,1,2,1,2,3D,1,2,1,1,1,3,0\r\n"
                               + "N1,0,1,1,L1001,1001,1240,\r\n";
    out << header;
    char line[256];
    for (std::int64_t i = 0; i < N1_POINTS; ++i) {
        const int n = std::snprintf(line, sizeof line, "N1,1,1,1,%lld,%.1f,6000000.0,,54.1,3.0,,\n",
                                    1001 + static_cast<long long>(i), 500000.0 + static_cast<double>(i) * 0.5);
        out.write(line, n);
    }
    return N1_POINTS + static_cast<std::int64_t>(std::count(header.begin(), header.end(), '\n'));
}

// N1,1 lines not alike, as other programs write them: with points on,
// each record holds 1 to 3 points (the repeating group); interleaved on,
// the records of two preplot lines take turns; decimals on, the
// coordinates carry 1 to 3 decimals. Each variation has its own period,
// so that together no two consecutive lines are alike.
struct PreplotShape {
    bool points = false;
    bool interleaved = false;
    bool decimals = false;
};

std::int64_t writeP1PreplotShaped(const std::string& path, PreplotShape shape)
{
    std::ofstream out(path, std::ios::binary);
    const std::string header = ed50Header() + "H1,4,0,0,Preplot Record Type Definition,1,2,1,2,3D,1,2,1,1,1,3,0\r\n"
                               + "N1,0,1,1,L1001,1001,1240,\r\n" + "N1,0,1,2,L1002,1001,1240,\r\n";
    out << header;
    std::int64_t nextPoint[2] = {1001, 1001};
    std::string line;
    char point[160];
    for (std::int64_t i = 0; i < N1_POINTS; ++i) {
        const int preplotLine = shape.interleaved ? static_cast<int>(i % 2) : 0;
        const int points = shape.points ? 1 + static_cast<int>(i % 3) : 1;
        const int decimals = shape.decimals ? 1 + static_cast<int>((i / 2) % 3) : 1;
        line = "N1,1,1," + std::to_string(preplotLine + 1);
        for (int k = 0; k < points; ++k) {
            const std::int64_t number = nextPoint[preplotLine]++;
            const double east = 500000.0 + static_cast<double>(number) * 12.5 + 0.125;
            const double north = 6000000.0 + preplotLine * 25.0 + 0.375;
            const int n = std::snprintf(point, sizeof point, ",%lld,%.*f,%.*f,,54.1,3.0,,", static_cast<long long>(number),
                                        decimals, east, decimals, north);
            line.append(point, static_cast<std::size_t>(n));
        }
        line += "\n";
        out << line;
    }
    return N1_POINTS + static_cast<std::int64_t>(std::count(header.begin(), header.end(), '\n'));
}

std::int64_t writeP1PreplotNotAlike(const std::string& path)
{
    return writeP1PreplotShaped(path, {true, true, true});
}

std::int64_t writeP1PreplotInterleaved(const std::string& path)
{
    return writeP1PreplotShaped(path, {false, true, false});
}

std::int64_t writeP1PreplotMultiPoint(const std::string& path)
{
    return writeP1PreplotShaped(path, {true, false, false});
}

// The files of one run, written once and shared by the reader and the
// splitter; removed at the end of the run, unless MARVOLEN_PX11_BENCH_DIR
// names a folder to write them into and keep them (to read them again with
// marvolen_px11check, say).
struct BenchFile {
    std::string path;
    std::int64_t lines = 0;
};

const BenchFile& benchFile(const std::string& name, std::int64_t (*write)(const std::string&))
{
    static TestSupport::TempFolder folder;
    static std::map<std::string, BenchFile> files;
    static const char* const keep = std::getenv("MARVOLEN_PX11_BENCH_DIR");
    BenchFile& file = files[name];
    if (file.path.empty()) {
        file.path = keep && *keep ? (std::filesystem::path(keep) / name).string() : folder.path(name);
        file.lines = write(file.path);
    }
    return file;
}

const BenchFile& p2File(std::int64_t bytes)
{
    static std::int64_t wanted = 0;
    wanted = bytes;
    return benchFile("bench" + std::to_string(bytes) + ".p211", [](const std::string& path) {
        return writeP2(path, wanted, P2_HEADER, P2_EVENT);
    });
}

const BenchFile& definedP2File(std::int64_t bytes)
{
    static std::int64_t wanted = 0;
    wanted = bytes;
    return benchFile("defined" + std::to_string(bytes) + ".p211", [](const std::string& path) {
        return writeP2(path, wanted, definedP2Header(), P2_DEFINED_EVENT);
    });
}

std::int64_t p2Bytes(const benchmark::State& state)
{
    return state.range(0) > 0 ? state.range(0) : benchBytes();
}

// What reading a file left: its lines per second and peak; with heap, the
// heap held per line before and after the header completion.
struct Reading {
    std::size_t heapBeforeFinish = 0;
    std::size_t heapAfterFinish = 0;
};

Reading readFile(benchmark::State& state, const BenchFile& file, const std::string& databases)
{
    Reading reading;
    std::int64_t recordsWithMessages = 0;
    resetPeak();
    for (auto _ : state) {
        const std::size_t heapAtStart = heapInUse();
        Domain::Px11Reader reader(file.path, Domain::Px11CheckSwitches(), databases);
        reader.start();
        while (!reader.isFinished())
            reader.step();
        reading.heapBeforeFinish = heapInUse() - heapAtStart;
        reader.finish();
        reading.heapAfterFinish = heapInUse() - heapAtStart;
        benchmark::DoNotOptimize(reader.statistics().validRecords);
        recordsWithMessages = reader.statistics().recordsWithMessages;
    }
    state.counters["lines_per_s"] =
        benchmark::Counter(static_cast<double>(file.lines) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = peakResidentMB();
    state.counters["records_with_messages"] = static_cast<double>(recordsWithMessages);
    return reading;
}

// The baseline: the file read in blocks, each line cut at its commas into
// views. Nothing is converted.
void splitFile(benchmark::State& state, const BenchFile& file)
{
    std::vector<char> buffer(1 << 20);
    std::vector<std::string_view> fields;
    for (auto _ : state) {
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.path.c_str(), "rb"), &std::fclose);
        if (!in) {
            state.SkipWithError("cannot open the file");
            return;
        }
        std::int64_t lines = 0;
        std::size_t fieldCount = 0;
        std::size_t kept = 0;
        for (;;) {
            const std::size_t got = std::fread(buffer.data() + kept, 1, buffer.size() - kept, in.get());
            const std::size_t size = kept + got;
            std::size_t start = 0;
            for (std::size_t i = 0; i < size; ++i) {
                if (buffer[i] != '\n' && (got != 0 || i + 1 < size))
                    continue;
                const std::size_t end = buffer[i] == '\n' ? i : i + 1;
                fields.clear();
                std::size_t from = start;
                for (std::size_t j = start; j < end; ++j)
                    if (buffer[j] == ',') {
                        fields.emplace_back(buffer.data() + from, j - from);
                        from = j + 1;
                    }
                fields.emplace_back(buffer.data() + from, end - from);
                fieldCount += fields.size();
                ++lines;
                start = i + 1;
            }
            if (got == 0)
                break;
            kept = size - start;
            std::copy(buffer.begin() + static_cast<std::ptrdiff_t>(start),
                      buffer.begin() + static_cast<std::ptrdiff_t>(size), buffer.begin());
            if (kept == buffer.size())
                buffer.resize(buffer.size() * 2);
        }
        benchmark::DoNotOptimize(fieldCount);
        if (lines != file.lines)
            state.SkipWithError("line count differs");
    }
    state.counters["lines_per_s"] =
        benchmark::Counter(static_cast<double>(file.lines) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}

void readP2(benchmark::State& state, const BenchFile& file)
{
    readFile(state, file, std::string());
    state.counters["MB_file"] = static_cast<double>(std::filesystem::file_size(file.path)) / 1e6;
}

void BM_SplitP2File(benchmark::State& state)
{
    splitFile(state, p2File(p2Bytes(state)));
}
BENCHMARK(BM_SplitP2File)->Arg(200000000)->Unit(benchmark::kSecond)->Iterations(1);

void BM_ReadP2File(benchmark::State& state)
{
    readP2(state, p2File(p2Bytes(state)));
}
// The 200 MB file first: the peak of the larger file is read after it.
BENCHMARK(BM_ReadP2File)->Arg(200000000)->Arg(0)->Unit(benchmark::kSecond)->Iterations(1);

void BM_SplitP2Defined(benchmark::State& state)
{
    splitFile(state, definedP2File(p2Bytes(state)));
}
BENCHMARK(BM_SplitP2Defined)->Arg(200000000)->Unit(benchmark::kSecond)->Iterations(1);

void BM_ReadP2Defined(benchmark::State& state)
{
    readP2(state, definedP2File(p2Bytes(state)));
}
BENCHMARK(BM_ReadP2Defined)->Arg(200000000)->Unit(benchmark::kSecond)->Iterations(1);

std::string databasesFolder()
{
    Domain::EPSG::installBuiltInRowsPopulator();
    const std::string dir = App::defaultDatabasesDir();
    std::error_code ec;
    return std::filesystem::is_regular_file(Domain::EPSG::referenceDBPath(dir), ec) ? dir : std::string();
}

const BenchFile& p1PositionsFile()
{
    return benchFile("positions.p111", [](const std::string& path) {
        return writeP1Positions(path, ed50Header(), P1_POSITION);
    });
}

const BenchFile& definedP1PositionsFile()
{
    return benchFile("defined_positions.p111", [](const std::string& path) {
        return writeP1Positions(path, definedP1Header(), P1_DEFINED_POSITION);
    });
}

void readP1Positions(benchmark::State& state, const BenchFile& file)
{
    const std::string databases = databasesFolder();
    if (databases.empty()) {
        state.SkipWithError("no reference EPSG database");
        return;
    }
    readFile(state, file, databases);
}

void BM_SplitP1Positions(benchmark::State& state)
{
    splitFile(state, p1PositionsFile());
}
BENCHMARK(BM_SplitP1Positions)->Unit(benchmark::kSecond)->Iterations(1);

void BM_ReadP1PositionsChecked(benchmark::State& state)
{
    readP1Positions(state, p1PositionsFile());
}
BENCHMARK(BM_ReadP1PositionsChecked)->Unit(benchmark::kSecond)->Iterations(1);

void BM_SplitP1PositionsDefined(benchmark::State& state)
{
    splitFile(state, definedP1PositionsFile());
}
BENCHMARK(BM_SplitP1PositionsDefined)->Unit(benchmark::kSecond)->Iterations(1);

void BM_ReadP1PositionsDefined(benchmark::State& state)
{
    readP1Positions(state, definedP1PositionsFile());
}
BENCHMARK(BM_ReadP1PositionsDefined)->Unit(benchmark::kSecond)->Iterations(1);

void BM_SplitP1Preplot(benchmark::State& state)
{
    splitFile(state, benchFile("preplot.p111", writeP1Preplot));
}
BENCHMARK(BM_SplitP1Preplot)->Unit(benchmark::kSecond)->Iterations(1);

void BM_ReadP1PreplotOnly(benchmark::State& state)
{
    const BenchFile& file = benchFile("preplot.p111", writeP1Preplot);
    const Reading reading = readFile(state, file, std::string());
    const auto perLine = [&](std::size_t bytes) {
        return static_cast<double>(bytes) / static_cast<double>(N1_POINTS);
    };
    state.counters["heap_B_per_line_waiting"] = perLine(reading.heapBeforeFinish);
    state.counters["heap_B_per_line_header"] = perLine(reading.heapAfterFinish);
    state.counters["B_per_kept_record"] =
        perLine(reading.heapBeforeFinish > reading.heapAfterFinish ? reading.heapBeforeFinish - reading.heapAfterFinish
                                                                   : 0);
}
BENCHMARK(BM_ReadP1PreplotOnly)->Unit(benchmark::kSecond)->Iterations(1);

// The preplot files whose lines are not alike: their kept records, counted
// as points (a record of three points holds three entities).
struct ShapedPreplot {
    const char* name;
    std::int64_t (*write)(const std::string&);
};

const ShapedPreplot SHAPED_PREPLOTS[] = {
    {"preplot_not_alike.p111", writeP1PreplotNotAlike},
    {"preplot_interleaved.p111", writeP1PreplotInterleaved},
    {"preplot_multipoint.p111", writeP1PreplotMultiPoint},
};

void BM_SplitP1PreplotShaped(benchmark::State& state)
{
    const ShapedPreplot& shaped = SHAPED_PREPLOTS[state.range(0)];
    state.SetLabel(shaped.name);
    splitFile(state, benchFile(shaped.name, shaped.write));
}

void BM_ReadP1PreplotShaped(benchmark::State& state)
{
    const ShapedPreplot& shaped = SHAPED_PREPLOTS[state.range(0)];
    state.SetLabel(shaped.name);
    const BenchFile& file = benchFile(shaped.name, shaped.write);
    const Reading reading = readFile(state, file, std::string());
    const double lines = static_cast<double>(N1_POINTS);
    state.counters["heap_B_per_line_waiting"] = static_cast<double>(reading.heapBeforeFinish) / lines;
    state.counters["heap_B_per_line_header"] = static_cast<double>(reading.heapAfterFinish) / lines;
    state.counters["peak_B_per_line"] = state.counters["peak_MB"] * 1024.0 * 1024.0 / lines;
}
BENCHMARK(BM_SplitP1PreplotShaped)->DenseRange(0, 2)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_ReadP1PreplotShaped)->DenseRange(0, 2)->Unit(benchmark::kSecond)->Iterations(1);

// A preplot file of many preplot lines whose records take turns: 900,000
// N1,1 records of one point, ordered by point across the lines (a record of
// each line, then the next point of each), after the N1,0 record of every
// line; the argument is the number of lines.
constexpr std::int64_t TURN_RECORDS = 900000;

std::int64_t writeP1PreplotTurns(const std::string& path, std::int64_t lineCount)
{
    std::ofstream out(path, std::ios::binary);
    const std::int64_t points = TURN_RECORDS / lineCount;
    std::string header = ed50Header() + "H1,4,0,0,Preplot Record Type Definition,1,2,1,2,3D,1,2,1,1,1,3,0\r\n";
    for (std::int64_t l = 1; l <= lineCount; ++l)
        header += "N1,0,1," + std::to_string(l) + ",L" + std::to_string(1000 + l) + ",1001,"
                + std::to_string(1000 + points) + ",\r\n";
    out << header;
    char line[256];
    for (std::int64_t p = 0; p < points; ++p)
        for (std::int64_t l = 1; l <= lineCount; ++l) {
            const int n = std::snprintf(line, sizeof line, "N1,1,%lld,1,%lld,%.1f,%.1f,,54.1,3.0,,\n",
                                        static_cast<long long>(l), 1001 + static_cast<long long>(p),
                                        500000.0 + static_cast<double>(p) * 12.5,
                                        6000000.0 + static_cast<double>(l) * 25.0);
            out.write(line, n);
        }
    return points * lineCount + static_cast<std::int64_t>(std::count(header.begin(), header.end(), '\n'));
}

const BenchFile& preplotTurnsFile(std::int64_t lineCount)
{
    static std::int64_t wanted = 0;
    wanted = lineCount;
    return benchFile("preplot_turns" + std::to_string(lineCount) + ".p111",
                     [](const std::string& path) { return writeP1PreplotTurns(path, wanted); });
}

void BM_SplitP1PreplotTurns(benchmark::State& state)
{
    splitFile(state, preplotTurnsFile(state.range(0)));
}
BENCHMARK(BM_SplitP1PreplotTurns)->Arg(30)->Arg(3000)->Unit(benchmark::kSecond)->Iterations(1);

void BM_ReadP1PreplotTurns(benchmark::State& state)
{
    const BenchFile& file = preplotTurnsFile(state.range(0));
    const Reading reading = readFile(state, file, std::string());
    state.counters["heap_B_per_line_waiting"] =
        static_cast<double>(reading.heapBeforeFinish) / static_cast<double>(TURN_RECORDS);
}
BENCHMARK(BM_ReadP1PreplotTurns)->Arg(30)->Arg(3000)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace Px11ReaderBench

namespace Px11ReaderBench {

// Kept records of the other kinds a header holds by the thousand, as other
// programs write them: the P2/11 header's preplot single positions
// (H2,0,2,1), a P1/11's survey perimeter positions (M1) and a P1/11 of
// preplot line segments (N1,2 straight, N1,3 arc and N1,4 spiral taking
// turns). With points on, each record of a repeating group holds 1 to 3
// points; interleaved on, the records of two lines (or perimeters) take
// turns; decimals on, the coordinates carry 1 to 3 decimals. Each file is
// of SHAPED_KEPT_LINES records, none of them a data record, so that every
// one waits for the end of the file.
enum class KeptKind { P2Single, Perimeter, Segments };

struct KeptShape {
    const char* name;
    KeptKind kind;
    PreplotShape shape;
};

constexpr std::int64_t SHAPED_KEPT_LINES = 500000;

const KeptShape KEPT_SHAPES[] = {
    {"header_preplot_one_point.p211", KeptKind::P2Single, {false, true, true}},
    {"header_preplot_not_alike.p211", KeptKind::P2Single, {true, true, true}},
    {"perimeter_one_point.p111", KeptKind::Perimeter, {false, true, true}},
    {"perimeter_not_alike.p111", KeptKind::Perimeter, {true, true, true}},
    {"segments_not_alike.p111", KeptKind::Segments, {false, true, true}},
};

std::string keptHeader(KeptKind kind)
{
    switch (kind) {
    case KeptKind::P2Single:
        return definedCommonHeader("IOGP,IOGP P2,2,2.0,1,2024:05:17,10:20:30,preplot.p211,ZELK Limited\n")
             + "H2,0,1,0,Preplot Record Type Definition,1,,,2,3D,1,2,1,1,1,3,0\n"
               "H2,0,2,0,Preplot Line Details,1,1,L1001,1001,9999999,\n"
               "H2,0,2,0,Preplot Line Details,1,2,L1002,1001,9999999,\n";
    case KeptKind::Perimeter:
        return ed50Header() + "H1,5,0,0,Survey Perimeter Definition,1,Full fold,1,2,1,Full fold,0\r\n"
             + "H1,5,0,0,Survey Perimeter Definition,2,Half fold,1,2,1,Half fold,0\r\n";
    case KeptKind::Segments:
        return ed50Header() + "H1,4,0,0,Preplot Record Type Definition,1,2,1,2,3D,1,2,1,1,1,3,0\r\n"
             + "N1,0,1,1,L1001,1001,9999999,\r\n" + "N1,0,1,2,L1002,1001,9999999,\r\n";
    }
    return std::string();
}

// A coordinate pair at the decimals: "east,north".
void appendPair(std::string& line, double east, double north, int decimals)
{
    char text[96];
    const int n = std::snprintf(text, sizeof text, "%.*f,%.*f", decimals, east, decimals, north);
    line.append(text, static_cast<std::size_t>(n));
}

std::int64_t writeKept(const std::string& path, const KeptShape& kept)
{
    std::ofstream out(path, std::ios::binary);
    const std::string header = keptHeader(kept.kind);
    out << header;
    std::int64_t next[2] = {1001, 1001};
    std::int64_t segment[2] = {1, 1};
    std::string line;
    for (std::int64_t i = 0; i < SHAPED_KEPT_LINES; ++i) {
        const int which = kept.shape.interleaved ? static_cast<int>(i % 2) : 0;
        const int points = kept.shape.points ? 1 + static_cast<int>(i % 3) : 1;
        const int decimals = kept.shape.decimals ? 1 + static_cast<int>((i / 2) % 3) : 1;
        const double north = 6000000.0 + which * 25.0 + 0.375;
        const auto east = [](std::int64_t number) { return 500000.0 + static_cast<double>(number) * 12.5 + 0.125; };
        switch (kept.kind) {
        case KeptKind::P2Single:
        case KeptKind::Perimeter:
            line = kept.kind == KeptKind::P2Single ? "H2,0,2,1," + std::to_string(which + 1) + ",1"
                                                   : "M1,1," + std::to_string(which + 1) + ",1";
            for (int k = 0; k < points; ++k) {
                const std::int64_t number = next[which]++;
                line += "," + std::to_string(number) + (kept.kind == KeptKind::Perimeter ? ",1," : ",");
                appendPair(line, east(number), north, decimals);
                line += ",,54.1,3.0,,";
            }
            break;
        case KeptKind::Segments: {
            // N1,2, N1,3 and N1,4 in turns, each of 8 points.
            const int type = 2 + static_cast<int>((i / 2) % 3);
            const std::int64_t first = next[which];
            const std::int64_t last = first + 7;
            next[which] = last + 1;
            line = "N1," + std::to_string(type) + "," + std::to_string(which + 1) + ","
                 + std::to_string(segment[which]++) + ",1,12.5,1," + std::to_string(first) + ",";
            appendPair(line, east(first), north, decimals);
            line += ",,54.1,3.0,," + std::to_string(last) + ",";
            appendPair(line, east(last), north, decimals);
            line += ",,54.1,3.0,,";
            if (type >= 3) {
                appendPair(line, east(first) + 43.75, north - 500.0, decimals);
                line += ",,10.0,";
            }
            if (type == 4)
                line += "0.5,";
        } break;
        }
        line += "\n";
        out << line;
    }
    return SHAPED_KEPT_LINES + static_cast<std::int64_t>(std::count(header.begin(), header.end(), '\n'));
}

const BenchFile& keptFile(const KeptShape& kept)
{
    static const KeptShape* wanted = nullptr;
    wanted = &kept;
    return benchFile(kept.name, [](const std::string& path) { return writeKept(path, *wanted); });
}

// The entities a file's kept records give: a record of three points three.
double keptEntities(const KeptShape& kept)
{
    if (!kept.shape.points || kept.kind == KeptKind::Segments)
        return static_cast<double>(SHAPED_KEPT_LINES);
    return static_cast<double>(SHAPED_KEPT_LINES / 3 * 6 + (SHAPED_KEPT_LINES % 3 == 2 ? 3 : SHAPED_KEPT_LINES % 3));
}

void BM_SplitKept(benchmark::State& state)
{
    const KeptShape& kept = KEPT_SHAPES[state.range(0)];
    state.SetLabel(kept.name);
    splitFile(state, keptFile(kept));
}

// Counters beside the reading's: the heap held per record while the
// records wait and once the header holds them, and the header's per
// entity (a point of a repeating group).
void BM_ReadKept(benchmark::State& state)
{
    const KeptShape& kept = KEPT_SHAPES[state.range(0)];
    state.SetLabel(kept.name);
    const BenchFile& file = keptFile(kept);
    const Reading reading = readFile(state, file, std::string());
    const double lines = static_cast<double>(SHAPED_KEPT_LINES);
    state.counters["heap_B_per_line_waiting"] = static_cast<double>(reading.heapBeforeFinish) / lines;
    state.counters["heap_B_per_line_header"] = static_cast<double>(reading.heapAfterFinish) / lines;
    state.counters["heap_B_per_entity_header"] = static_cast<double>(reading.heapAfterFinish) / keptEntities(kept);
    state.counters["peak_B_per_line"] = state.counters["peak_MB"] * 1024.0 * 1024.0 / lines;
}
BENCHMARK(BM_SplitKept)->DenseRange(0, 4)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_ReadKept)->DenseRange(0, 4)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace Px11ReaderBench
