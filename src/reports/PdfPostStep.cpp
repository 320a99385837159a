/*
 * Extends a finished PDF held in a string without changing the bytes already there: new objects, a
 * cross-reference section for them and another trailer are built in a separate buffer and appended
 * in one step. readDocumentTree first collects object numbers from the last trailer, the catalog
 * and the page list. New objects are then numbered from the trailer's /Size upwards, and the
 * cross-reference section comes last because it needs every offset. Dictionaries are found by
 * string searches and regular expressions, not by a PDF parser, so they have to stand in the file
 * as plain text.
 */
#include "reports/PdfPostStep.h"

#include <algorithm>
#include <cstdio>
#include <locale>
#include <mutex>
#include <regex>
#include <sstream>

namespace App {

namespace {

// A PDF text string: UTF-16BE with its byte-order mark, in hex.
std::string pdfText(const std::string& utf8)
{
    // Decodes the UTF-8 by hand: the lead byte tells how many continuation bytes follow, and each
    // of those adds six bits. For C3 A9, 0xC3 & 0x1F is 3, and 3 << 6 | 0x29 is 0xE9, written as
    // 00E9. A sequence cut off by the end of the string ends with the bits read so far.
    std::u16string units;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        char32_t cp = c;
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (extra > 0)
            cp = c & (0x3F >> extra);
        ++i;
        for (; extra > 0 && i < utf8.size(); --extra, ++i)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
        // Code points above the 16-bit range need a surrogate pair: U+1F600 less 0x10000 is
        // 0xF600, whose upper bits give D83D and whose lower ten give DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(cp));
        }
    }
    std::string out = "<FEFF";
    char buffer[8];
    for (const char16_t u : units) {
        std::snprintf(buffer, sizeof buffer, "%04X", static_cast<unsigned>(u));
        out += buffer;
    }
    return out + ">";
}

// The dictionary text of object n ("n 0 obj ... endobj"), the last one in the file.
bool objectText(const std::string& pdf, int n, std::string& text)
{
    // The newline in front keeps a search for object 1 from stopping at "11 0 obj". Searching
    // backwards matters in a file that was updated before, where the later definition of a number
    // replaces the earlier one.
    const std::string head = "\n" + std::to_string(n) + " 0 obj";
    const std::size_t at = pdf.rfind(head);
    if (at == std::string::npos)
        return false;
    const std::size_t end = pdf.find("endobj", at);
    if (end == std::string::npos)
        return false;
    text = pdf.substr(at + head.size(), end - at - head.size());
    return true;
}

bool reference(const std::string& text, const std::string& key, int& n)
{
    // Whitespace must follow the key, so a longer name that merely begins with it does not match.
    // "/Pages 2 0 R" gives 2; without a match n keeps its value.
    std::smatch m;
    if (!std::regex_search(text, m, std::regex(key + R"(\s+(\d+)\s+0\s+R)")))
        return false;
    n = std::stoi(m[1]);
    return true;
}

}  // namespace

namespace {

// What the update needs of the document: the last trailer's /Size, /Root
// and startxref, the page tree and its pages in order, and the engine's
// /Producer string as written (empty when it wrote none).
struct DocumentTree {
    int size = 0;
    int root = 0;
    // Byte offset of the document's newest cross-reference section, which the new trailer names as
    // /Prev.
    long previousXref = 0;
    int pagesObj = 0;
    std::vector<int> pageObjects;
    std::string producer;
};

// The string token after key in a dictionary's text: a literal string with
// its balanced or escaped brackets, or a hex string; empty when absent.
std::string stringToken(const std::string& text, const std::string& key)
{
    std::size_t at = text.find(key);
    if (at == std::string::npos)
        return {};
    at = text.find_first_not_of(" \t\r\n", at + key.size());
    if (at == std::string::npos)
        return {};
    if (text[at] == '<') {
        const std::size_t end = text.find('>', at);
        return end == std::string::npos ? std::string() : text.substr(at, end - at + 1);
    }
    if (text[at] != '(')
        return {};
    int depth = 0;
    for (std::size_t i = at; i < text.size(); ++i) {
        // Skipping the character after a backslash keeps escaped brackets out of the depth count:
        // "(a\)b(c))" is returned whole, because only its last bracket brings the depth back to 0.
        if (text[i] == '\\')
            ++i;
        else if (text[i] == '(')
            ++depth;
        else if (text[i] == ')' && --depth == 0)
            return text.substr(at, i - at + 1);
    }
    return {};
}

bool readDocumentTree(const std::string& pdf, DocumentTree& tree)
{
    // Both searches run from the end, since each earlier update leaves a trailer and a startxref
    // of its own. The last trailer has to stand before the last startxref for the text between
    // them to be its dictionary.
    const std::size_t sx = pdf.rfind("startxref");
    const std::size_t tr = pdf.rfind("trailer");
    if (sx == std::string::npos || tr == std::string::npos || tr > sx)
        return false;
    const std::string trailer = pdf.substr(tr, sx - tr);
    // The 9 skips the word "startxref"; strtol passes over the line break before the number.
    tree.previousXref = std::strtol(pdf.c_str() + sx + 9, nullptr, 10);
    std::smatch m;
    if (!std::regex_search(trailer, m, std::regex(R"(/Size\s+(\d+))")) || !reference(trailer, "/Root", tree.root))
        return false;
    tree.size = std::stoi(m[1]);
    std::string catalog, pages;
    if (!objectText(pdf, tree.root, catalog) || !reference(catalog, "/Pages", tree.pagesObj)
        || !objectText(pdf, tree.pagesObj, pages))
        return false;
    const std::size_t kids = pages.find("/Kids");
    if (kids == std::string::npos)
        return false;
    const std::string list = pages.substr(kids, pages.find(']', kids) - kids);
    const std::regex ref(R"((\d+)\s+0\s+R)");
    // The order of /Kids is kept, so the 0-based page of an outline item is an index into this
    // list.
    for (std::sregex_iterator it(list.begin(), list.end(), ref), e; it != e; ++it)
        tree.pageObjects.push_back(std::stoi((*it)[1]));
    int infoObj = 0;
    std::string info;
    // The document information is optional: without it the producer stays empty and the reading
    // still succeeds.
    if (reference(trailer, "/Info", infoObj) && objectText(pdf, infoObj, info))
        tree.producer = stringToken(info, "/Producer");
    return true;
}

// The objects appended after the document, with their offsets.
struct Update {
    std::size_t base = 0;  // the document's size
    std::string out;
    std::vector<std::pair<int, std::size_t>> offsets;  // object, offset

    void add(int n, const std::string& body)
    {
        // Offsets count from the start of the whole file and must be taken before the object's
        // text is added. With a base of 1000 and one newline already in out, the first object is
        // at 1001.
        offsets.emplace_back(n, base + out.size());
        out += std::to_string(n) + " 0 obj\n" + body + "\nendobj\n";
    }
};

// The outline tree of the items with a valid page (level 2 only under a
// level-1 item), numbered from next on: the outline root's object, 0 when
// no item is kept.
int appendOutline(Update& update, const std::vector<PdfOutlineItem>& outline, const std::vector<int>& pageObjects,
                  int& next)
{
    struct Node {
        const PdfOutlineItem* item;
        int obj;
        int parent;  // index in nodes, -1 for the root
    };
    // The tree is built in two passes, because /First and /Next point forward to objects not yet
    // written. Parents are kept as indices, which stay valid while the vector grows.
    std::vector<Node> nodes;
    int lastTop = -1;
    for (const PdfOutlineItem& item : outline) {
        if (item.page < 0 || item.page >= static_cast<int>(pageObjects.size()))
            continue;
        if (item.level == 1) {
            lastTop = static_cast<int>(nodes.size());
            nodes.push_back({&item, 0, -1});
        } else if (item.level == 2 && lastTop >= 0) {
            nodes.push_back({&item, 0, lastTop});
        }
    }
    if (nodes.empty())
        return 0;
    const int outlinesObj = next++;
    // Levels 1, 2, 1 with next at 20 give the root 20 and the items 21, 22 and 23: 21 has 22 as
    // its only child and 23 as its /Next.
    for (Node& node : nodes)
        node.obj = next++;
    auto children = [&](int parent) {
        std::vector<int> c;
        for (int i = 0; i < static_cast<int>(nodes.size()); ++i)
            if (nodes[i].parent == parent)
                c.push_back(i);
        return c;
    };
    const std::vector<int> top = children(-1);
    update.add(outlinesObj, "<< /Type /Outlines /First " + std::to_string(nodes[top.front()].obj) + " 0 R /Last "
                                + std::to_string(nodes[top.back()].obj) + " 0 R /Count " + std::to_string(top.size())
                                + " >>");
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
        const Node& node = nodes[i];
        const std::vector<int> siblings = children(node.parent);
        const auto pos = std::find(siblings.begin(), siblings.end(), i) - siblings.begin();
        std::ostringstream d;
        // The classic locale guarantees a decimal point in the position and no grouping marks in
        // object numbers; a global locale with other habits would break the syntax.
        d.imbue(std::locale::classic());
        d << "<< /Title " << pdfText(node.item->title) << " /Parent "
          << (node.parent < 0 ? outlinesObj : nodes[node.parent].obj) << " 0 R";
        if (pos > 0)
            d << " /Prev " << nodes[siblings[pos - 1]].obj << " 0 R";
        if (pos + 1 < static_cast<std::ptrdiff_t>(siblings.size()))
            d << " /Next " << nodes[siblings[pos + 1]].obj << " 0 R";
        const std::vector<int> own = children(i);
        if (!own.empty())
            d << " /First " << nodes[own.front()].obj << " 0 R /Last " << nodes[own.back()].obj << " 0 R /Count "
              << own.size();
        // The destination puts the item's top at the window's upper edge; the null leaves the
        // reader's zoom as it is.
        d << " /Dest [" << pageObjects[node.item->page] << " 0 R /XYZ 0 " << node.item->top << " null] >>";
        update.add(node.obj, d.str());
    }
    return outlinesObj;
}

std::string infoDictionary(const PdfDocumentInfo& info, const std::string& producer)
{
    // The producer goes in as the token read from the file, already in PDF syntax with its
    // delimiters; passing it through pdfText would encode it a second time. Empty fields are left
    // out, but /Creator is written even when empty.
    std::string infoDict = "<< /Creator " + pdfText(info.creator);
    if (!producer.empty())
        infoDict += " /Producer " + producer;
    const std::pair<const char*, const std::string*> fields[] = {
        {"/Title", &info.title}, {"/Author", &info.author}, {"/Subject", &info.subject}, {"/Keywords", &info.keywords}};
    for (const auto& [key, value] : fields)
        if (!value->empty())
            infoDict += std::string(" ") + key + " " + pdfText(*value);
    return infoDict + " >>";
}

std::string catalogDictionary(int pagesObj, int outlinesObj, bool useOutlines)
{
    // Readers use this dictionary in place of the engine's catalog, so the reference to the page
    // tree has to be repeated here.
    std::string cat = "<< /Type /Catalog /Pages " + std::to_string(pagesObj) + " 0 R";
    if (outlinesObj)
        cat += " /Outlines " + std::to_string(outlinesObj) + " 0 R";
    if (useOutlines && outlinesObj)
        cat += " /PageMode /UseOutlines";
    cat += " /PageLayout /SinglePage /ViewerPreferences << /FitWindow true >> >>";
    return cat;
}

// The cross-reference section of the update's objects and its trailer.
void appendXrefAndTrailer(Update& update, const DocumentTree& tree, int size, int infoObj)
{
    // Taken before anything is appended, since startxref must give the offset of the word "xref"
    // itself.
    const std::size_t xref = update.base + update.out.size();
    std::sort(update.offsets.begin(), update.offsets.end());
    std::string& out = update.out;
    out += "xref\n";
    for (const auto& [n, offset] : update.offsets) {
        char line[32];
        // A table entry is exactly 20 bytes long, which is why a space stands before the newline.
        // Offset 1001 becomes "0000001001 00000 n". Each object gets a subsection of its own, so
        // gaps between the numbers do not matter.
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        out += std::to_string(n) + " 1\n" + line;
    }
    // Objects not listed in this section are found through /Prev in the older ones.
    out += "trailer\n<< /Size " + std::to_string(size) + " /Root " + std::to_string(tree.root) + " 0 R /Info "
         + std::to_string(infoObj) + " 0 R /Prev " + std::to_string(tree.previousXref) + " >>\nstartxref\n"
         + std::to_string(xref) + "\n%%EOF\n";
}

}  // namespace

bool appendPdfUpdate(std::string& pdf, const std::vector<PdfOutlineItem>& outline, const PdfDocumentInfo& info,
                     bool useOutlines)
{
    // std::regex fills libstdc++'s locale caches without synchronisation:
    // documents finished on several threads at once take turns here.
    static std::mutex regexTurn;
    const std::lock_guard<std::mutex> turn(regexTurn);
    DocumentTree tree;
    if (!readDocumentTree(pdf, tree))
        return false;
    Update update;
    update.base = pdf.size();
    // The first object must begin on a new line, which objectText also relies on when it looks for
    // a number. An empty string has already failed in readDocumentTree, so back() has a byte to
    // read.
    update.out = pdf.back() == '\n' ? "" : "\n";
    // /Size is one more than the highest object number in use, hence the first free one.
    int next = tree.size;
    const int infoObj = next++;
    const int outlinesObj = appendOutline(update, outline, tree.pageObjects, next);
    update.add(infoObj, infoDictionary(info, tree.producer));
    // Writing the catalog under its old number makes it supersede the former one, while /Root can
    // stay the same.
    update.add(tree.root, catalogDictionary(tree.pagesObj, outlinesObj, useOutlines));
    appendXrefAndTrailer(update, tree, next, infoObj);
    pdf += update.out;
    return true;
}

}  // namespace App
