#include "toolkit_setup.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QStyleFactory>

namespace toolkit {

namespace {

constexpr const char* kStandInFontDir = "/usr/share/fonts/truetype/liberation2";

void makeStandInFaceAvailable()
{
    if (QFontDatabase::families().contains(QLatin1String(kInterfaceFaceStandIn)))
        return;
    const QDir dir(QString::fromLatin1(kStandInFontDir));
    for (const QString& file : dir.entryList({QStringLiteral("LiberationSans-*.ttf")}, QDir::Files))
        QFontDatabase::addApplicationFont(dir.filePath(file));
}

}  // namespace

QFont defaultInterfaceFont()
{
    QFont font(QString::fromLatin1(kInterfaceFace));
    font.setPixelSize(kDefaultFontPixelSize);
    font.setWeight(QFont::Normal);
    // Drawn crisp, without smoothing and with full hinting, as a small
    // interface font is: otherwise at 11 px "rn" runs together into "m".
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

void setUpToolkit()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    makeStandInFaceAvailable();
    QFont::insertSubstitution(QString::fromLatin1(kInterfaceFace), QString::fromLatin1(kInterfaceFaceStandIn));
    QApplication::setFont(defaultInterfaceFont());
}

}  // namespace toolkit
