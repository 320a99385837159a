// The store of a compact list's lines gives every line back byte for byte,
// packs lines of numbers to about half their size and stores a line its
// entities share once.

#include "px/header/Px11LineStore.h"
#include "px/values/Px11FieldSplit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace Px11 = Domain::Px11;
using Px11::Px11LineStore;
using Px11::SharedText;

namespace {

// Field texts a line of numbers can hold, each of which must come back as
// it was.
const std::vector<std::string>& oddFields()
{
    static const std::vector<std::string> fields = {
        "+1.50", "001", "1e5", "1E-05", "-0.0", " 12.3", "12.3 ", "12.", ".5", "-.5", "54.123456789012",
        std::string(60, '9') + ".000000000000001", "N 003 12 30.5", "0:00:01.25", "Z\xFC" "rich",
        "Z\xC3\xBC" "rich", std::string("1\0" "2", 3), "\xFF\x0F\xF0", "\t12\r", "", "  ", ",", "0123456789*+,-./ :", "/:)@"};
    return fields;
}

std::vector<std::string> oddLines()
{
    std::vector<std::string> lines;
    for (const std::string& field : oddFields()) {
        lines.push_back(field);
        lines.push_back("N1,1,3,1,1001," + field + ",6000000.0,,54.1234567,3.0,,");
        lines.push_back("N1,1,3,1,1001,500000.25," + field);
    }
    // Every byte at every place of eight characters among digits: what is
    // packed eight at a time is told from what is not.
    for (std::size_t place = 0; place < 8; ++place) {
        std::string line;
        for (int byte = 0; byte < 256; ++byte) {
            std::string eight = "31415926";
            eight[place] = static_cast<char>(byte);
            line += eight;
        }
        lines.push_back(line);
    }
    // Odd and even lengths, lines longer than a chunk and short ones after
    // them, which would fit in a long line's chunk.
    lines.push_back("1");
    lines.push_back("12");
    lines.push_back("N");
    lines.push_back(std::string(Px11LineStore::CHUNK_BYTES + 17, '7'));
    lines.push_back("N1,1,3,1,1001,500000.25,6000000.0,,54.1234567,3.0,,");
    lines.push_back(std::string(Px11LineStore::CHUNK_BYTES * 2, 'x'));
    lines.push_back("N1,0,1,1,L1001,1001,1240,");
    return lines;
}

}  // namespace

TEST(Px11LineStore, GivesEveryLineBackByteForByte)
{
    const std::vector<std::string> lines = oddLines();
    Px11LineStore store;
    std::vector<Px11LineStore::Place> places;
    for (const std::string& line : lines)
        places.push_back(store.add(SharedText(line)));
    // Backwards, and again on another thread: nothing given back before
    // stands in for a line.
    for (std::size_t i = lines.size(); i-- > 0;)
        EXPECT_EQ(store.line(places[i]).view(), lines[i]) << i;
    std::thread([&] {
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(store.line(places[i]).view(), lines[i]) << i;
    }).join();
    // A copy, and the lines of another store put behind these.
    const Px11LineStore copy = store;
    Px11LineStore front;
    const Px11LineStore::Place frontPlace = front.add(SharedText("N1,0,1,1,L1001,1001,1240,"));
    const Px11LineStore::Place shift = front.append(std::move(store));
    EXPECT_EQ(store.bytesUsed(), 0u);
    EXPECT_EQ(front.line(frontPlace).view(), "N1,0,1,1,L1001,1001,1240,");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(copy.line(places[i]).view(), lines[i]) << i;
        const Px11LineStore::Place moved = places[i] == Px11LineStore::EMPTY ? places[i] : places[i] + shift;
        EXPECT_EQ(front.line(moved).view(), lines[i]) << i;
    }
}

TEST(Px11LineStore, PacksLinesOfNumbersToAboutHalf)
{
    for (const std::string& line : oddLines()) {
        SCOPED_TRACE(line.substr(0, 60));
        std::vector<std::uint8_t> packed;
        if (Px11LineStore::pack(line, packed)) {
            EXPECT_LT(packed.size(), line.size());
            EXPECT_EQ(Px11LineStore::unpack(packed, line.size()), line);
        }
        // Never more than the line and a head of its length.
        Px11LineStore store;
        store.add(SharedText(line));
        EXPECT_LE(store.bytesUsed(), line.size() + 3);
    }
    const std::string coordinates =
        "N1,1,1,1,1001,500012.6234568,6000000.2376543,,54.1000100,3.0001000,,,1002,500025.1234568,6000000.4876543,,"
        "54.1000200,3.0002000,,";
    Px11LineStore store;
    store.add(SharedText(coordinates));
    // The escaped N, the length's head and the half byte.
    EXPECT_LE(store.bytesUsed(), coordinates.size() / 2 + 4);
    std::vector<std::uint8_t> packed;
    EXPECT_FALSE(Px11LineStore::pack("Survey perimeter", packed));
}

namespace {

// The packed form a character at a time: each character as a nibble, 15
// for a byte not among "0123456789*+,-.", the last half byte zero, then
// the bytes escaped.
std::vector<std::uint8_t> packedByHand(std::string_view line)
{
    const std::string_view characters = "0123456789*+,-.";
    std::vector<unsigned> nibbles;
    std::string escaped;
    for (const char c : line) {
        const std::size_t code = characters.find(c);
        if (code != std::string_view::npos && c != '\0') {
            nibbles.push_back(static_cast<unsigned>(code));
        } else {
            nibbles.push_back(15);
            escaped += c;
        }
    }
    if (nibbles.size() % 2)
        nibbles.push_back(0);
    std::vector<std::uint8_t> bytes;
    for (std::size_t k = 0; k < nibbles.size(); k += 2)
        bytes.push_back(static_cast<std::uint8_t>(nibbles[k] << 4 | nibbles[k + 1]));
    bytes.insert(bytes.end(), escaped.begin(), escaped.end());
    return bytes;
}

}  // namespace

// Lines of every length to past sixty-four (thirty-two, sixteen and the
// last few packed at once), with an escaped byte at each place among them:
// the same bytes as packed one at a time, and the line back.
TEST(Px11LineStore, PacksEveryLengthAndEscapeAlike)
{
    const std::string digits = "-3141592653589793.2384626433832795,0288419716939937+5105820974944592";
    std::vector<std::string> lines;
    for (std::size_t size = 1; size <= digits.size(); ++size) {
        const std::string plain = digits.substr(0, size);
        lines.push_back(plain);
        for (std::size_t place = 0; place < size; ++place) {
            for (const char escaped : {'N', ' ', '\xFF', '/', ')'}) {
                std::string line = plain;
                line[place] = escaped;
                lines.push_back(line);
            }
            // Two escapes a sixteen apart, and one at the end too.
            std::string two = plain;
            two[place] = 'E';
            two[(place + 16) % size] = 'E';
            two[size - 1] = ':';
            lines.push_back(two);
        }
    }
    Px11LineStore store;
    std::vector<Px11LineStore::Place> places;
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        const std::vector<std::uint8_t> byHand = packedByHand(line);
        std::vector<std::uint8_t> packed;
        if (Px11LineStore::pack(line, packed))
            EXPECT_EQ(packed, byHand);
        else
            EXPECT_GE(byHand.size(), line.size());
        EXPECT_EQ(Px11LineStore::unpack(byHand, line.size()), line);
        places.push_back(store.add(SharedText(line)));
    }
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(store.line(places[i]).view(), lines[i]) << i;
}

// The entities of one line give the store the same text one after the
// other; an entity taken out and stored back gives the text taken out.
TEST(Px11LineStore, StoresALineItsEntitiesShareOnce)
{
    Px11LineStore store;
    const SharedText line("N1,1,3,1,1001,500000.25,6000000.0,,54.1234567,3.0,,");
    const Px11LineStore::Place place = store.add(line);
    const std::size_t used = store.bytesUsed();
    const SharedText copy = line;
    EXPECT_EQ(store.add(copy), place);
    const Px11LineStore::Place other = store.add(SharedText("N1,1,3,1,1002,500001.25,6000000.0,,54.1234567,3.0,,"));
    const std::size_t usedBoth = store.bytesUsed();
    EXPECT_GT(usedBoth, used);
    const SharedText taken = store.line(place);
    EXPECT_EQ(taken.view(), line.view());
    EXPECT_EQ(store.line(place).data(), taken.data());
    EXPECT_EQ(store.add(taken), place);
    EXPECT_EQ(store.bytesUsed(), usedBoth);
    EXPECT_EQ(store.add(SharedText()), Px11LineStore::EMPTY);
    EXPECT_TRUE(store.line(Px11LineStore::EMPTY).empty());
    EXPECT_EQ(store.line(other).view(), "N1,1,3,1,1002,500001.25,6000000.0,,54.1234567,3.0,,");

    // A reading writes its next line where the last one was: the store
    // holds no copy of a text that would keep it from doing so, and the
    // next line is stored as it is.
    SharedText reused("N1,1,3,1,1003,500002.25,6000000.0,,54.1234567,3.0,,");
    const Px11LineStore::Place first = store.add(reused);
    const char* room = reused.data();
    reused.assign("N1,1,3,1,1004,500003.25,6000000.0,,54.1234567,3.0,,");
    ASSERT_EQ(reused.data(), room);
    const Px11LineStore::Place next = store.add(reused);
    EXPECT_NE(next, first);
    EXPECT_EQ(store.line(first).view(), "N1,1,3,1,1003,500002.25,6000000.0,,54.1234567,3.0,,");
    EXPECT_EQ(store.line(next).view(), "N1,1,3,1,1004,500003.25,6000000.0,,54.1234567,3.0,,");
    // The same line again where it was is the last one's, packed or not,
    // and the line before it is still given back whole.
    const std::pair<const char*, const char*> lines[] = {{"N1,1,3,1,1004,500003.25,6000000.0,,54.1234567,3.0,,", "1"},
                                                         {"C,Some words, as they are", "Some words"}};
    for (const auto& [text, second] : lines) {
        SCOPED_TRACE(text);
        reused.assign(text);
        const Px11LineStore::Place once = store.add(reused);
        const std::size_t usedOnce = store.bytesUsed();
        Px11LineStore::Place known = 0;
        ASSERT_TRUE(store.knownPlace(reused, known));
        EXPECT_EQ(known, once);
        reused.assign(text);
        EXPECT_EQ(store.add(reused), once);
        EXPECT_EQ(store.bytesUsed(), usedOnce);
        EXPECT_EQ(store.line(once).view(), text);
        EXPECT_EQ(store.fields(once)[2], second);
    }
    EXPECT_EQ(store.line(first).view(), "N1,1,3,1,1003,500002.25,6000000.0,,54.1234567,3.0,,");

    // So is a line longer than a chunk, packed or not: the lines behind it,
    // and those of a copy, are given back whole.
    for (const char c : {'7', 'x'}) {
        SCOPED_TRACE(c);
        Px11LineStore longStore;
        const SharedText longLine(std::string(Px11LineStore::CHUNK_BYTES + 5, c));
        const Px11LineStore::Place longPlace = longStore.add(longLine);
        const std::size_t longUsed = longStore.bytesUsed();
        EXPECT_EQ(longStore.add(longLine), longPlace);
        EXPECT_EQ(longStore.bytesUsed(), longUsed);
        const char* const shortLine = "N1,1,3,1,1005,500004.25,6000000.0,,54.1234567,3.0,,";
        const Px11LineStore::Place after = longStore.add(SharedText(shortLine));
        const Px11LineStore copy = longStore;
        for (const Px11LineStore* lines : {&std::as_const(longStore), &copy}) {
            EXPECT_EQ(lines->line(longPlace).view(), longLine.view());
            EXPECT_EQ(lines->line(after).view(), shortLine);
        }
    }

    // A line given back before the store was cleared does not stand for
    // the line stored at its place after.
    store.clear();
    const Px11LineStore::Place again = store.add(SharedText("N1,1,3,1,1009,500009.25,6000000.0,,54.1234567,3.0,,"));
    ASSERT_EQ(again, place);
    EXPECT_EQ(store.line(again).view(), "N1,1,3,1,1009,500009.25,6000000.0,,54.1234567,3.0,,");
    Px11LineStore::Place known = 0;
    EXPECT_FALSE(store.knownPlace(taken, known));
}

// A line's fields are those of the record's cut of it (FieldSplit::split),
// fields past its last empty, whichever line, of whichever store, was cut
// before: the cut kept for a place is never another line's.
TEST(Px11LineStore, FieldsAreTheLinesCut)
{
    std::vector<std::string> lines = oddLines();
    lines.push_back("N1,1,3,1,1001," + std::string(Px11::FieldSplit::MAX_FIELD_BYTES + 5, '5') + ",6000000.0,,");
    lines.push_back(std::string(Px11::FieldSplit::MAX_LINE_BYTES + 1, ','));
    Px11LineStore store;
    std::vector<Px11LineStore::Place> places;
    for (const std::string& line : lines)
        places.push_back(store.add(SharedText(line)));
    const auto expectCut = [&](const Px11LineStore& from, Px11LineStore::Place place, const std::string& line) {
        std::vector<Px11::FieldSpan> spans;
        Px11::FieldSplit::split(line, spans);
        const Px11::Px11LineFields fields = from.fields(place);
        ASSERT_EQ(fields.size(), spans.size());
        EXPECT_TRUE(fields[0].empty());
        for (std::size_t n = 1; n <= spans.size(); ++n)
            EXPECT_EQ(fields[n], std::string_view(line).substr(spans[n - 1].offset, spans[n - 1].length)) << n;
        EXPECT_TRUE(fields[spans.size() + 1].empty());
    };
    // In order, backwards, and each line again after its neighbour, then
    // on another thread.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        expectCut(store, places[i], lines[i]);
    }
    for (std::size_t i = lines.size(); i-- > 1;) {
        SCOPED_TRACE(i);
        expectCut(store, places[i], lines[i]);
        expectCut(store, places[i - 1], lines[i - 1]);
        expectCut(store, places[i], lines[i]);
    }
    std::thread([&] {
        for (std::size_t i = 0; i < lines.size(); ++i)
            expectCut(store, places[i], lines[i]);
    }).join();

    // The same place in another store, in a copy, and after the store was
    // cleared and given another line there.
    Px11LineStore other;
    const std::string otherLine = "N1,1,3,1,1002,500001.25,6000000.0,,54.1234567,3.0,,,1003,1.5,2.5";
    ASSERT_EQ(other.add(SharedText(otherLine)), places[0]);
    expectCut(store, places[0], lines[0]);
    expectCut(other, places[0], otherLine);
    const Px11LineStore copy = store;
    expectCut(copy, places[1], lines[1]);
    expectCut(store, places[1], lines[1]);
    store.clear();
    ASSERT_EQ(store.add(SharedText(otherLine)), places[0]);
    expectCut(store, places[0], otherLine);
    expectCut(copy, places[0], lines[0]);
}

// Lines of every length to seventy, a record's letter first, with a comma
// at each place and one at the end, plain or with a letter seventeen on:
// each cut as FieldSplit::split cuts it, however many characters the last
// registers take and whether the escape falls in them.
TEST(Px11LineStore, FieldsCutAtEveryLengthAndCommaPlace)
{
    std::vector<std::string> lines;
    for (std::size_t size = 2; size <= 70; ++size) {
        std::string plain = "N";
        for (std::size_t i = 1; i < size; ++i)
            plain += static_cast<char>('0' + i % 10);
        for (std::size_t place = 1; place < size; ++place) {
            std::string line = plain;
            line[place] = ',';
            line[size - 1] = ',';
            lines.push_back(line);
            line[(place + 17) % (size - 1) + 1] = 'E';
            lines.push_back(line);
        }
    }
    Px11LineStore store;
    std::vector<Px11LineStore::Place> places;
    for (const std::string& line : lines)
        places.push_back(store.add(SharedText(line)));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        std::vector<Px11::FieldSpan> spans;
        Px11::FieldSplit::split(lines[i], spans);
        const Px11::Px11LineFields fields = store.fields(places[i]);
        ASSERT_EQ(fields.size(), spans.size());
        for (std::size_t n = 1; n <= spans.size(); ++n)
            EXPECT_EQ(fields[n], std::string_view(lines[i]).substr(spans[n - 1].offset, spans[n - 1].length)) << n;
        EXPECT_EQ(store.line(places[i]).view(), lines[i]);
    }
}

namespace {

// A line of numbers of the given length with commas put often at the
// edges of eights and sixteens, now and then an escaped byte among them:
// a letter, a blank, a control byte, one above ASCII, a reserved one; a
// line end or trailing blanks at the end.
std::string randomPackedLine(std::mt19937& random, std::size_t size)
{
    const auto below = [&random](unsigned n) { return static_cast<unsigned>(random() % n); };
    static constexpr std::string_view NIBBLES = "0123456789*+-.";
    static constexpr std::string_view ESCAPED = std::string_view("NEh/: \t\r\n\0\x7F\x80\xFF;&", 15);
    const unsigned escapes = below(3) == 0 ? 0 : below(4) == 0 ? 40 : 400;
    const unsigned commas = 2 + below(12);
    std::string line;
    for (std::size_t i = 0; i < size; ++i) {
        const bool edge = i % 8 == 0 || i % 8 == 7;
        if (below(edge ? 3 : commas) == 0)
            line += ',';
        else if (escapes > 0 && below(escapes) == 0)
            line += ESCAPED[below(static_cast<unsigned>(ESCAPED.size()))];
        else
            line += NIBBLES[below(static_cast<unsigned>(NIBBLES.size()))];
    }
    if (size >= 2 && below(10) == 0)
        line.replace(size - 2, 2, below(2) == 0 ? "\r\n" : "  ");
    return line;
}

}  // namespace

// A line is cut as it is unpacked: its fields are what FieldSplit::split
// gives the line, for lines of every length to 600 characters, plain or
// not, whichever line was cut or seen before.
TEST(Px11LineStore, FieldsCutAsTheLineIsUnpacked)
{
    std::mt19937 random(20261229);
    std::vector<std::string> lines;
    for (std::size_t size = 0; size <= 600; ++size)
        for (int k = 0; k < 4; ++k)
            lines.push_back(randomPackedLine(random, size));
    Px11LineStore store;
    std::vector<Px11LineStore::Place> places;
    for (const std::string& line : lines)
        places.push_back(store.add(SharedText(line)));
    const auto expectCutIn = [&](const Px11LineStore& from, std::size_t i) {
        const std::string& line = lines[i];
        std::vector<Px11::FieldSpan> spans;
        Px11::FieldSplit::split(line, spans);
        const Px11::Px11LineFields fields = from.fields(places[i]);
        ASSERT_EQ(fields.size(), spans.size()) << i;
        for (std::size_t n = 1; n <= spans.size(); ++n)
            ASSERT_EQ(fields[n], std::string_view(line).substr(spans[n - 1].offset, spans[n - 1].length)) << i << " " << n;
    };
    const auto expectCut = [&](std::size_t i) { expectCutIn(store, i); };
    // Both cuts of a packed line were put to the test.
    std::size_t packedPlain = 0;
    std::size_t packedOther = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        std::vector<std::uint8_t> packed;
        if (Px11LineStore::pack(lines[i], packed)) {
            std::vector<Px11::FieldSpan> spans;
            unsigned reserved = 0;
            ++(Px11::FieldSplit::splitPlain(lines[i], spans, reserved) ? packedPlain : packedOther);
        }
        expectCut(i);
        // Cut again after the line was seen alone, and after another line.
        const std::size_t other = static_cast<std::size_t>(random() % lines.size());
        EXPECT_EQ(store.line(places[other]).view(), lines[other]);
        expectCut(i);
        expectCut(other);
    }
    EXPECT_GT(packedPlain, 200u);
    EXPECT_GT(packedOther, 200u);

    // A copy cuts its lines alike, the last one stored too, which nothing
    // follows in its chunk.
    const Px11LineStore copy = store;
    for (const std::size_t i : {lines.size() - 1, std::size_t{0}, lines.size() - 2})
        expectCutIn(copy, i);
}
