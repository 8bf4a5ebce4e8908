#include "lettering.h"

#include <QByteArray>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QRawFont>
#include <QStringList>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace mapmaker {

Ink::Ink(int width, int height)
    : width_(width), height_(height), bits_(std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0)), 0)
{
    if (width < 0 || height < 0)
        throw std::invalid_argument("negative ink size");
}

std::size_t Ink::index(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        throw std::out_of_range("ink pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") outside "
                                + std::to_string(width_) + " x " + std::to_string(height_));
    return std::size_t(y) * std::size_t(width_) + std::size_t(x);
}

void Ink::add(const Ink& other, int left, int top)
{
    for (int y = 0; y < other.height(); ++y)
        for (int x = 0; x < other.width(); ++x)
            if (other.at(x, y))
                set(left + x, top + y);
}

void Ink::stampOnto(QImage& map, int left, int top) const
{
    if (left < 0 || top < 0 || left + width_ > map.width() || top + height_ > map.height())
        throw std::out_of_range("lettering at (" + std::to_string(left) + ", " + std::to_string(top) + ") size "
                                + std::to_string(width_) + " x " + std::to_string(height_)
                                + " does not fit on the picture");
    const QRgb black = qRgb(0, 0, 0);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (at(x, y))
                map.setPixel(left + x, top + y, black);
}

Ink blockInk(int width, int height)
{
    Ink ink(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ink.set(x, y);
    return ink;
}

void ensureGuiApplication()
{
    if (QCoreApplication* existing = QCoreApplication::instance()) {
        if (!qobject_cast<QGuiApplication*>(existing))
            throw std::runtime_error("lettering needs a QGuiApplication, but the process runs a QCoreApplication");
        return;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt keeps references to argc and argv for the life of the application.
    static int argc = 1;
    static char name[] = "mapmaker";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

namespace {

struct LoadedFace {
    QString family;
    QByteArray head;  // the font file's 'head' table: tells this file from any other
};

LoadedFace loadFace(const char* fileName)
{
    const QString path = QStringLiteral(MAPMAKER_FONT_DIR "/") + QString::fromLatin1(fileName);
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0)
        throw std::runtime_error("cannot load font file " + path.toStdString());
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    const QRawFont raw(path, 12);
    if (families.isEmpty() || !raw.isValid())
        throw std::runtime_error("font file " + path.toStdString() + " holds no usable font");
    return {families.front(), raw.fontTable("head")};
}

struct Faces {
    LoadedFace regular;
    LoadedFace bold;
};

const Faces& faces()
{
    static const Faces loaded = [] {
        ensureGuiApplication();
        return Faces{loadFace("LiberationSans-Regular.ttf"), loadFace("LiberationSans-Bold.ttf")};
    }();
    return loaded;
}

QFont fontFor(const TextStyle& style)
{
    const LoadedFace& face = style.face == Face::Bold ? faces().bold : faces().regular;
    QFont font(face.family);
    font.setPixelSize(style.pixelSize);
    font.setWeight(style.face == Face::Bold ? QFont::Bold : QFont::Normal);
    font.setItalic(false);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias | QFont::NoFontMerging));
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setKerning(false);
    if (style.letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing);

    // The family name alone could match another copy of the font installed on
    // the machine; insist on the very file that was loaded.
    if (QRawFont::fromFont(font).fontTable("head") != face.head)
        throw std::runtime_error("font " + face.family.toStdString() + " resolves to another file than "
                                 MAPMAKER_FONT_DIR);
    return font;
}

}  // namespace

Ink renderText(const QString& text, const TextStyle& style)
{
    if (style.pixelSize <= 0)
        throw std::invalid_argument("pixel size must be positive");
    const QFont font = fontFor(style);
    const QFontMetrics metrics(font);

    const int margin = 2 * style.pixelSize;
    const int baseline = 2 * style.pixelSize;
    QImage canvas(metrics.horizontalAdvance(text) + 2 * margin, 4 * style.pixelSize, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(margin, baseline, text);
    }

    const QRgb black = qRgb(0, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    int left = canvas.width(), right = -1, top = canvas.height(), bottom = -1;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const QRgb pixel = canvas.pixel(x, y) | 0xff000000u;
            if (pixel == white)
                continue;
            if (pixel != black)
                throw std::runtime_error("text rendering produced a blended pixel: antialiasing is not off");
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return Ink();
    if (left == 0 || top == 0 || right == canvas.width() - 1 || bottom == canvas.height() - 1)
        throw std::runtime_error("text rendering reached the edge of its scratch canvas");

    const int extra = style.thicken ? 1 : 0;
    Ink ink(right - left + 1 + extra, bottom - top + 1);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if ((canvas.pixel(x, y) | 0xff000000u) == black) {
                ink.set(x - left, y - top);
                if (style.thicken)
                    ink.set(x - left + 1, y - top);
            }
    return ink;
}

}  // namespace mapmaker
