#include "gui/common/AboutBox.h"

#include "foundation/AppInfo.h"
#include "gui/common/DesktopDocumentOpener.h"
#include "gui/common/ModalRunner.h"

#include "AboutAddresses.h"

#include <QApplication>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace Gui {
namespace {

QLabel* link(const QString& text, QWidget* parent, const char* name)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(palette);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

QLabel* caption(const char* text, QWidget* parent, const char* name)
{
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// Clicks on a label.
class ClickFilter : public QObject {
public:
    ClickFilter(QObject* parent, std::function<void()> onClick) : QObject(parent), onClick_(std::move(onClick)) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            onClick_();
        return false;
    }

private:
    std::function<void()> onClick_;
};

}  // namespace

TAboutBox::TAboutBox(QWidget* owner, const std::string& captionText, const App::AboutInfo& info)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    resize(453, 409);
    setWindowTitle(QString::fromStdString(captionText));

    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("HeaderPanel"));
    header->setFixedHeight(64);
    ApplicationIcon = new QLabel(header);
    ApplicationIcon->setObjectName(QStringLiteral("ApplicationIcon"));
    ApplicationIcon->setFixedSize(33, 33);
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_ComputerIcon);
    ApplicationIcon->setPixmap(icon.pixmap(33, 33));
    Title = new QLabel(QString::fromStdString(info.title), header);
    Title->setObjectName(QStringLiteral("Title"));
    Title->setAlignment(Qt::AlignCenter);
    QFont titleFont = Title->font();
    titleFont.setBold(true);
    titleFont.setPixelSize(16);
    Title->setFont(titleFont);
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->addWidget(ApplicationIcon);
    headerLayout->addWidget(Title, 1);

    auto* infoPanel = new QWidget(this);
    infoPanel->setObjectName(QStringLiteral("InfoPanel"));
    QFont infoFont(QStringLiteral("Tahoma"));
    infoFont.setPixelSize(13);
    infoPanel->setFont(infoFont);
    const Utils::VersionInfo version;
    VersionCaption = caption("Version:", infoPanel, "VersionCaption");
    Version = new QLabel(QString::fromStdString(version.productVersion()), infoPanel);
    Version->setObjectName(QStringLiteral("Version"));
    BuildDateCaption = caption("Build date:", infoPanel, "BuildDateCaption");
    BuildDate = new QLabel(infoPanel);
    BuildDate->setObjectName(QStringLiteral("BuildDate"));
    WebsiteCaption = caption("Website:", infoPanel, "WebsiteCaption");
    WebLink = link(QString::fromLatin1(AboutAddresses::kWebsiteText), infoPanel, "WebLink");
    WebLink->setToolTip(QString::fromLatin1(AboutAddresses::kWebsiteUrl));
    TechnicalSupportCaption = caption("Technical support:", infoPanel, "TechnicalSupportCaption");
    EmailLink = link(QString::fromLatin1(AboutAddresses::kSupportEmail), infoPanel, "EmailLink");
    WebLink->installEventFilter(new ClickFilter(WebLink, [this] { WebClick(); }));
    EmailLink->installEventFilter(new ClickFilter(EmailLink, [this] { EmailClick(); }));
    auto* grid = new QGridLayout(infoPanel);
    grid->setContentsMargins(40, 20, 40, 20);
    grid->setVerticalSpacing(12);
    const QWidget* rows[][2] = {{VersionCaption, Version},
                                {BuildDateCaption, BuildDate},
                                {WebsiteCaption, WebLink},
                                {TechnicalSupportCaption, EmailLink}};
    for (int r = 0; r < 4; ++r) {
        grid->addWidget(const_cast<QWidget*>(rows[r][0]), r, 0);
        grid->addWidget(const_cast<QWidget*>(rows[r][1]), r, 1);
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(4, 1);

    // The copyright string may already start with the word and the sign.
    std::string copyright = version.legalCopyright();
    const std::string prefix = "Copyright \xC2\xA9 ";
    if (copyright.rfind(prefix, 0) == 0)
        copyright.erase(0, prefix.size());
    Footer = new QLabel(QString::fromStdString(prefix + copyright), this);
    Footer->setObjectName(QStringLiteral("Footer"));
    Footer->setAlignment(Qt::AlignCenter);
    Footer->setFixedHeight(56);

    auto* buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("ButtonsPanel"));
    buttons->setFixedHeight(49);
    OKButton = new QPushButton(QStringLiteral("OK"), buttons);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    OKButton->setDefault(true);
    auto* buttonsLayout = new QHBoxLayout(buttons);
    buttonsLayout->addStretch();
    buttonsLayout->addWidget(OKButton);
    buttonsLayout->addStretch();
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(infoPanel, 1);
    layout->addWidget(Footer);
    layout->addWidget(buttons);

    if (info.buildDate <= 0) {
        BuildDate->hide();
        BuildDateCaption->hide();
    } else {
        BuildDate->setText(buildDateText(info.buildDate));
    }
}

QString TAboutBox::buildDateText(int days)
{
    return QLocale().toString(QDate(1899, 12, 30).addDays(days), QLocale::ShortFormat);
}

void TAboutBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    OKButton->setFocus();
}

void TAboutBox::WebClick()
{
    openDocumentOrTell("web site", AboutAddresses::kWebsiteUrl);
}

void TAboutBox::EmailClick()
{
    openDocumentOrTell("e-mail address", std::string("mailto:") + AboutAddresses::kSupportEmail);
}

void showAboutBox(const std::string& caption, const App::AboutInfo& info)
{
    TAboutBox box(nullptr, caption, info);
    execModal(box);
}

}  // namespace Gui
