#include "gui/common/DesktopDocumentOpener.h"

#include "support/TempFolder.h"

#include "GuiTestSupport.h"

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Takes the place of the desktop's handlers, so nothing is really opened.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Qt calls this by the name given to setUrlHandler, so it has to be a slot that takes a QUrl.
    // That is why the class needs Q_OBJECT and the moc include at the end.
    void openUrl(const QUrl& url) { urls.append(url); }
};

TEST(DesktopDocumentOpener, PathsOpenAsLocalFilesAndLinksAsThemselves)
{
    UrlRecorder recorder;
    for (const char* scheme : {"file", "https", "mailto"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "openUrl");

    Gui::DesktopDocumentOpener opener;
    EXPECT_TRUE(opener.open("/data/Manual/Marvolen Manual.pdf", ""));
    EXPECT_TRUE(opener.open("https://example.org/media/software", ""));
    EXPECT_TRUE(opener.open("mailto:planner@example.org", ""));
    // A drive letter looks like a URL scheme of one letter; it has to be taken as a local path all
    // the same.
    EXPECT_TRUE(opener.open("C:/Projects/a.pdf", ""));
    EXPECT_FALSE(opener.open("", ""));

    // Qt would go on calling the recorder after it is destroyed. The handlers are removed ahead of
    // the ASSERT below, which would leave the test early.
    for (const char* scheme : {"file", "https", "mailto"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));

    // Five calls but four URLs: the empty target is refused before it reaches a handler.
    ASSERT_EQ(recorder.urls.size(), 4);
    EXPECT_EQ(recorder.urls[0], QUrl::fromLocalFile(QStringLiteral("/data/Manual/Marvolen Manual.pdf")));
    EXPECT_EQ(recorder.urls[1], QUrl(QStringLiteral("https://example.org/media/software")));
    EXPECT_EQ(recorder.urls[2].scheme(), QStringLiteral("mailto"));
    EXPECT_TRUE(recorder.urls[3].isLocalFile());
}

// An open command that nothing on the desktop takes says so in a message
// box: what it is, its path and what the desktop lacks.
TEST(DesktopDocumentOpener, WhatCannotBeOpenedIsToldWithItsPath)
{
    TestSupport::TempFolder tmp;
    const std::string pdf = tmp.file("Example3D_WGS84_V1.pdf", "%PDF");
    const std::string dxf = tmp.file("Example3D_WGS84_V1.DXF", "0");
    const std::string bare = tmp.file("README");
    // Says no to each request and notes its target, so the number of attempts can be checked.
    struct Refuses : Utils::DocumentOpener {
        bool open(const std::string& target, const std::string&) override
        {
            asked.push_back(target);
            return false;
        }
        std::vector<std::string> asked;
    };
    auto refuses = std::make_shared<Refuses>();
    Utils::setDocumentOpener(refuses);
    GuiTest::MessageRecorder messages;
    // lacking is the end of the sentence expected for the target. The extension is quoted in lower
    // case, so .DXF gives ".dxf", while a name without one falls back to a general wording.
    const struct {
        std::string description, target, lacking;
    } cases[] = {
        {"PDF report", pdf, "PDF files"},
        {"output folder", tmp.str(), "folders"},
        {"drawing", dxf, "\".dxf\" files"},
        {"notes", bare, "files of this kind"},
        {"web site", "https://example.org/marvolen", "links"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the comparison also proves that exactly one message was shown.
        messages.messages.clear();
        EXPECT_FALSE(Gui::openDocumentOrTell(c.description, c.target));
        EXPECT_EQ(messages.messages, std::vector<std::string>{"Warning|Unable to open the " + c.description + ":\n\n" +
                                                              c.target + "\n\nNo program is set up on this desktop "
                                                              "to open " + c.lacking + "."});
    }
    // One request for each case: a refusal is not tried again.
    EXPECT_EQ(refuses->asked.size(), std::size(cases));

    // Taken: no message.
    struct Takes : Utils::DocumentOpener {
        bool open(const std::string&, const std::string&) override { return true; }
    };
    Utils::setDocumentOpener(std::make_shared<Takes>());
    messages.messages.clear();
    EXPECT_TRUE(Gui::openDocumentOrTell("PDF report", pdf));
    EXPECT_TRUE(messages.messages.empty());
    Utils::setDocumentOpener(nullptr);
}

}  // namespace

#include "DesktopDocumentOpenerTest.moc"
