#include "gui/common/DesktopDocumentOpener.h"

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Takes the place of the desktop's handlers, so nothing is really opened.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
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
    EXPECT_TRUE(opener.open("C:/Projects/a.pdf", ""));
    EXPECT_FALSE(opener.open("", ""));

    for (const char* scheme : {"file", "https", "mailto"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));

    ASSERT_EQ(recorder.urls.size(), 4);
    EXPECT_EQ(recorder.urls[0], QUrl::fromLocalFile(QStringLiteral("/data/Manual/Marvolen Manual.pdf")));
    EXPECT_EQ(recorder.urls[1], QUrl(QStringLiteral("https://example.org/media/software")));
    EXPECT_EQ(recorder.urls[2].scheme(), QStringLiteral("mailto"));
    EXPECT_TRUE(recorder.urls[3].isLocalFile());
}

}  // namespace

#include "DesktopDocumentOpenerTest.moc"
