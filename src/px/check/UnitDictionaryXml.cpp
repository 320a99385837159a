/*
 * Reads a small subset of XML in one forward pass and reports elements and text to a handler as it
 * meets them. The document method runs the main loop and keeps the stack of open tags, while the
 * helpers each consume one construct at the shared position pos_. The first failure sets the
 * message and unwinds through false returns, leaving line_ where scanning stopped. Events sent
 * before a failure are not taken back, so the caller has to discard what its handler collected.
 */
#include "px/check/UnitDictionaryXml.h"

#include "foundation/TextEncoding.h"

#include <cctype>

namespace Domain {

namespace {

class XmlScanner {
public:
    XmlScanner(std::string_view document, UnitDictionaryXmlHandler& handler) : doc_(document), handler_(handler) {}

    bool run(std::string& error, std::int32_t& line)
    {
        const bool ok = document();
        error = error_;
        line = line_;
        return ok;
    }

private:
    // Returns false so that a caller can write "return fail(...)"; nothing is scanned after it, so
    // the first message is the one reported.
    bool fail(std::string message)
    {
        error_ = std::move(message);
        return false;
    }

    bool atEnd() const { return pos_ >= doc_.size(); }
    // Near the end substr gives a shorter piece, which simply compares unequal. pos_ must not
    // exceed the document size, or substr would throw.
    bool startsWith(std::string_view s) const { return doc_.substr(pos_, s.size()) == s; }

    // The one place where line_ grows. Code that moves pos_ directly does so over characters that
    // cannot be a line feed, such as name characters, quotes and brackets; anything else must go
    // through here to keep the reported line right.
    void advance(std::size_t n)
    {
        for (std::size_t i = 0; i < n && pos_ < doc_.size(); ++i, ++pos_)
            if (doc_[pos_] == '\n')
                ++line_;
    }

    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    static bool isNameChar(char c)
    {
        // isalnum is undefined for negative values, which a plain char can have, hence the cast.
        // Bytes from 0x80 up are accepted so that names in UTF-8 pass whole.
        const auto u = static_cast<unsigned char>(c);
        return std::isalnum(u) || c == '_' || c == '-' || c == '.' || c == ':' || u >= 0x80;
    }

    void skipSpace()
    {
        while (!atEnd() && isSpace(doc_[pos_]))
            advance(1);
    }

    bool readName(std::string& name)
    {
        const std::size_t start = pos_;
        while (!atEnd() && isNameChar(doc_[pos_]))
            ++pos_;
        if (pos_ == start)
            return false;
        name.assign(doc_.substr(start, pos_ - start));
        return true;
    }

    // Cuts the namespace prefix: "uom:Name" becomes "Name", and a name without a colon is returned
    // as it is.
    static std::string localName(const std::string& name)
    {
        const auto colon = name.rfind(':');
        return colon == std::string::npos ? name : name.substr(colon + 1);
    }

    // At '&': appends the character it stands for.
    bool reference(std::string& out)
    {
        const auto end = doc_.find(';', pos_);
        // Allows at most 11 characters between "&" and ";", enough for "#x10FFFF". A lone "&" in
        // running text is therefore reported here and does not swallow everything up to some
        // distant semicolon.
        if (end == std::string_view::npos || end - pos_ > 12)
            return fail("unterminated entity reference");
        const std::string_view body = doc_.substr(pos_ + 1, end - pos_ - 1);
        static constexpr std::pair<std::string_view, char> named[] = {
            {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
        for (const auto& [entity, c] : named)
            if (body == entity) {
                out += c;
                // Jumping past the semicolon without advance is correct, because no accepted
                // reference contains a line feed.
                pos_ = end + 1;
                return true;
            }
        if (body.size() >= 2 && body[0] == '#') {
            // Only a small x marks hexadecimal, as XML requires; "&#XE9;" fails at its X, which is
            // no decimal digit.
            const bool hex = body[1] == 'x';
            const std::string_view digits = body.substr(hex ? 2 : 1);
            std::uint32_t cp = 0;
            if (digits.empty())
                return fail("malformed character reference");
            for (const char c : digits) {
                const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                    : hex && std::isxdigit(static_cast<unsigned char>(c))
                    ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                    : -1;
                if (d < 0)
                    return fail("malformed character reference");
                // "&#xE9;" gives 14, then 14 * 16 + 9 = 233, the letter é. Testing the range after
                // each digit also keeps cp from overflowing: it is at most 0x10FFFF before the
                // next multiplication, and 16 times that fits easily in 32 bits.
                cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
                if (cp > 0x10FFFF)
                    return fail("character reference out of range");
            }
            // Zero and the surrogate range are not characters in XML and have no valid UTF-8 form
            // here.
            if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF))
                return fail("character reference out of range");
            Utils::appendUtf8(out, cp);
            pos_ = end + 1;
            return true;
        }
        return fail("unknown entity \"&" + std::string(body) + ";\"");
    }

    bool comment()
    {
        // The search starts behind the opening "<!--", so that its own dashes cannot serve as the
        // end in "<!-->". When no end is found, line_ still names the line where the comment
        // starts.
        const auto end = doc_.find("-->", pos_ + 4);
        if (end == std::string_view::npos)
            return fail("unterminated comment");
        advance(end + 3 - pos_);
        return true;
    }

    bool declaration()
    {
        const auto end = doc_.find("?>", pos_);
        if (end == std::string_view::npos)
            return fail("unterminated XML declaration");
        advance(end + 2 - pos_);
        return true;
    }

    // Starts behind the tag name and consumes the rest of the tag, including its ">" or "/>".
    // selfClosing is only ever set to true here, so the caller has to pass it in as false.
    bool attributes(UnitDictionaryXmlHandler::Attributes& list, bool& selfClosing)
    {
        for (;;) {
            skipSpace();
            if (atEnd())
                return fail("unterminated tag");
            if (startsWith("/>")) {
                selfClosing = true;
                pos_ += 2;
                return true;
            }
            if (doc_[pos_] == '>') {
                ++pos_;
                return true;
            }
            std::string name;
            if (!readName(name))
                return fail("malformed attribute");
            skipSpace();
            if (atEnd() || doc_[pos_] != '=')
                return fail("attribute without value");
            ++pos_;
            skipSpace();
            if (atEnd() || (doc_[pos_] != '"' && doc_[pos_] != '\''))
                return fail("attribute value not quoted");
            const char quote = doc_[pos_++];
            std::string value;
            while (!atEnd() && doc_[pos_] != quote) {
                if (doc_[pos_] == '<')
                    return fail("\"<\" in attribute value");
                if (doc_[pos_] == '&') {
                    if (!reference(value))
                        return false;
                    continue;
                }
                value += doc_[pos_];
                // Values may run over several lines, so their characters are counted through
                // advance.
                advance(1);
            }
            if (atEnd())
                return fail("unterminated attribute value");
            ++pos_;
            list.emplace_back(localName(name), std::move(value));
        }
    }

    bool document()
    {
        if (startsWith("\xEF\xBB\xBF"))
            pos_ += 3;
        // The space after "<?xml" tells the declaration from an instruction such as
        // "<?xml-stylesheet", which the loop below refuses. The declaration is accepted only at
        // the very start or right after the byte order mark.
        if (startsWith("<?xml") && pos_ + 5 < doc_.size() && isSpace(doc_[pos_ + 5]) && !declaration())
            return false;
        std::vector<std::string> open;
        bool rootSeen = false;
        std::string pending;
        auto flushText = [&] {
            if (!pending.empty()) {
                handler_.text(pending);
                pending.clear();
            }
        };
        while (!atEnd()) {
            const char c = doc_[pos_];
            if (c != '<') {
                // Blanks outside the root are let through and may reach the handler as text, so a
                // handler must ignore text it does not expect.
                if (open.empty() && !isSpace(c))
                    return fail("text outside the root element");
                if (c == '&') {
                    if (!reference(pending))
                        return false;
                    continue;
                }
                if (c == '>' && open.empty())
                    return fail("stray \">\"");
                pending += c;
                advance(1);
                continue;
            }
            // Sent before the markup is handled, so the handler gets text while the element it
            // belongs to is still the current one. A comment also splits text in two.
            flushText();
            // The order of these tests matters: "<!" is a prefix of both the comment and the
            // DOCTYPE opening, and a CDATA section ends up in that general refusal. Without
            // document types, the five named entities in reference are the only ones there can be.
            if (startsWith("<!--")) {
                if (!comment())
                    return false;
            } else if (startsWith("<!DOCTYPE")) {
                return fail("document type declarations are not accepted");
            } else if (startsWith("<!") || startsWith("<?")) {
                return fail("markup not accepted here");
            } else if (startsWith("</")) {
                pos_ += 2;
                std::string name;
                if (!readName(name))
                    return fail("malformed end tag");
                skipSpace();
                if (atEnd() || doc_[pos_] != '>')
                    return fail("malformed end tag");
                ++pos_;
                // Tags are matched by their full names, prefix included, so "<u:a>" is not closed
                // by "</a>"; the handler gets the local name alone.
                if (open.empty() || open.back() != name)
                    return fail("end tag </" + name + "> does not match");
                open.pop_back();
                handler_.endElement(localName(name));
            } else {
                ++pos_;
                std::string name;
                if (!readName(name))
                    return fail("malformed start tag");
                // The stack is empty again once the root has closed, so rootSeen is needed to tell
                // a second root from the first.
                if (open.empty() && rootSeen)
                    return fail("second root element");
                rootSeen = true;
                UnitDictionaryXmlHandler::Attributes list;
                bool selfClosing = false;
                if (!attributes(list, selfClosing))
                    return false;
                handler_.startElement(localName(name), list);
                // A self-closing element sends both events and never enters the stack, so handlers
                // see "<a/>" just like "<a></a>".
                if (selfClosing)
                    handler_.endElement(localName(name));
                else
                    open.push_back(name);
            }
        }
        // Reached at the end of the input: a truncated document is reported by its innermost open
        // element.
        if (!open.empty())
            return fail("element <" + open.back() + "> not closed");
        if (!rootSeen)
            return fail("no root element");
        return true;
    }

    std::string_view doc_;
    UnitDictionaryXmlHandler& handler_;
    std::size_t pos_ = 0;
    std::int32_t line_ = 1;
    std::string error_;
};

}  // namespace

// On success error comes back empty and line holds the last line reached. The scanner only views
// the document, which must stay alive during the call.
bool readUnitDictionaryXml(std::string_view document, UnitDictionaryXmlHandler& handler, std::string& error,
                           std::int32_t& line)
{
    XmlScanner scanner(document, handler);
    return scanner.run(error, line);
}

}  // namespace Domain
