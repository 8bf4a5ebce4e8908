// The image store and the picture area, under Qt's offscreen platform: each
// holder keeps the decoded map of its index from the moment the window is
// built; every way of moving the slider shows the holder's own picture (the
// same pixmap, not a copy) at the right size; and what reaches the window's
// backing store is that map, with nothing stale under a shorter one.
// Expected pictures come from decoding data/reconstructions with the image
// reader, never from stored screenshots or hard-coded pixels.
#include "image_format.h"
#include "layout_builder.h"
#include "layout_table.h"
#include "stored_picture.h"
#include "window_fixture.h"

#include <QFile>
#include <QScreen>

#include <array>
#include <set>
#include <stdexcept>

using namespace windowtest;
using viewer::Form1;

namespace {

// The maps' heights by index: 390 for 4 to 9 and 16 to 19, else 391.
int mapHeight(int index) { return (index >= 4 && index <= 9) || (index >= 16 && index <= 19) ? 390 : 391; }

QString mapFile(int index) { return QStringLiteral(RECONSTRUCTIONS_DIR "/%1.pic").arg(index, 2, 10, QChar('0')); }

QByteArray fileBytes(int index)
{
    QFile file(mapFile(index));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::span<const std::uint8_t> asSpan(const QByteArray& bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())};
}

// The maps as the image reader decodes them from the files, in RGB32 through
// Qt's own indexed-colour conversion.
const std::array<QImage, 35>& decodedMaps()
{
    static const std::array<QImage, 35> maps = [] {
        std::array<QImage, 35> result;
        for (int i = 0; i <= 34; ++i) {
            const QByteArray bytes = fileBytes(i);
            if (bytes.isEmpty())
                continue;
            const recon::Image decoded = recon::readImage(asSpan(bytes));
            QImage indexed(decoded.width, decoded.height, QImage::Format_Indexed8);
            QList<QRgb> colours;
            for (const recon::PaletteEntry& e : decoded.palette)
                colours.push_back(qRgb(e.red, e.green, e.blue));
            indexed.setColorTable(colours);
            for (int y = 0; y < decoded.height; ++y)
                std::memcpy(indexed.scanLine(y), &decoded.pixels[std::size_t(y) * std::size_t(decoded.width)],
                            std::size_t(decoded.width));
            result[std::size_t(i)] = indexed.convertToFormat(QImage::Format_RGB32);
        }
        return result;
    }();
    return maps;
}

// First difference between two RGB32 images (alpha ignored), or empty.
QString firstDifference(const QImage& got, const QImage& want)
{
    if (got.size() != want.size())
        return QStringLiteral("size %1x%2, want %3x%4")
            .arg(got.width())
            .arg(got.height())
            .arg(want.width())
            .arg(want.height());
    for (int y = 0; y < want.height(); ++y) {
        const auto* g = reinterpret_cast<const QRgb*>(got.constScanLine(y));
        const auto* w = reinterpret_cast<const QRgb*>(want.constScanLine(y));
        for (int x = 0; x < want.width(); ++x)
            if ((g[x] & 0xFFFFFF) != (w[x] & 0xFFFFFF))
                return QStringLiteral("pixel (%1, %2) is %3, want %4")
                    .arg(x)
                    .arg(y)
                    .arg(g[x] & 0xFFFFFF, 6, 16, QChar('0'))
                    .arg(w[x] & 0xFFFFFF, 6, 16, QChar('0'));
    }
    return {};
}

// Runs the repaint that pending updates ask for.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// What the window's backing store holds where the picture area is: the map
// of `index` at the picture area's corner, and the viewer panel's white in
// the rows under it down to the slider (the row a 390-high map leaves bare
// included). Empty if so, else what differs.
QString screenShowsMap(Form1& form, int index)
{
    settle();
    const QPoint corner = form.Picture1->mapTo(&form, QPoint(0, 0));
    const int below = form.HScroll1->mapTo(&form, QPoint(0, 0)).y() - corner.y();  // rows down to the slider
    const QImage shot = form.screen()
                            ->grabWindow(form.winId(), corner.x(), corner.y(), 750, below)
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    const QImage& map = decodedMaps()[std::size_t(index)];
    if (shot.height() != below)
        return QStringLiteral("no grab of the picture area");
    const QString difference = firstDifference(shot.copy(0, 0, 750, map.height()), map);
    if (!difference.isEmpty())
        return QStringLiteral("map %1: ").arg(index) + difference;
    for (int y = map.height(); y < below; ++y)
        for (int x = 0; x < 750; ++x)
            if ((shot.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                return QStringLiteral("row %1 under map %2 is not the panel's white at x %3").arg(y).arg(index).arg(x);
    return {};
}

// The pixmap keys of the 35 holders, by index.
std::array<qint64, 35> holderKeys(const Form1& form)
{
    std::array<qint64, 35> keys{};
    for (std::int16_t i = 0; i <= 34; ++i)
        keys[std::size_t(i)] = form.Picture2[i].picture().cacheKey();
    return keys;
}

// Records, at every paint of a widget, the key of the picture it then holds.
class PaintLog : public QObject {
public:
    explicit PaintLog(toolkit::PictureBox* box) : box_(box) { box->installEventFilter(this); }
    std::vector<qint64> keys;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            keys.push_back(box_->picture().isNull() ? 0 : box_->picture().cacheKey());
        return false;
    }

private:
    toolkit::PictureBox* box_;
};

enum class Action { Command1, Command2, LeftArrow, RightArrow, TrackLeft, TrackRight, KeyLeft, KeyRight, SetByCode };

}  // namespace

Q_DECLARE_METATYPE(Action)

class ImageStoreTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void tableCarriesTheStoredImages();
    void holdersKeepTheirDecodedMaps();
    void startButtonsShowTheirMapFromTheFirstPaint_data();
    void startButtonsShowTheirMapFromTheFirstPaint();
    void stepsShowTheHoldersOwnPicture_data();
    void stepsShowTheHoldersOwnPicture();
    void rightArrowWalksThroughEveryMap();
    void dragShowsTheMapUnderTheThumb();
    void storedImageThatDoesNotDecodeStopsTheBuild_data();
    void storedImageThatDoesNotDecodeStopsTheBuild();
    void pictureBoxPaintsEveryPixel_data();
    void pictureBoxPaintsEveryPixel();
};

void ImageStoreTest::initTestCase()
{
    setUpOnce();
    for (int i = 0; i <= 34; ++i)
        QVERIFY2(!decodedMaps()[std::size_t(i)].isNull(), qPrintable(mapFile(i) + " cannot be read"));
}

// Each holder's entry names a built-in stored image whose bytes are those of
// the map file of its index, wrapper included, built in uncompressed.
void ImageStoreTest::tableCarriesTheStoredImages()
{
    std::set<int> indexes;
    for (const viewer::LayoutEntry& entry : viewer::kFormLayout) {
        if (entry.name != "Picture2") {
            QVERIFY2(entry.picture.empty(), "only the holders carry a picture");
            continue;
        }
        indexes.insert(entry.index);
        const std::span<const std::uint8_t> built = viewer::builtInStoredImage(entry.picture);
        const QByteArray file = fileBytes(entry.index);
        QVERIFY2(built.size() == std::size_t(file.size()) &&
                     std::equal(built.begin(), built.end(), asSpan(file).begin()),
                 qPrintable(QStringLiteral("holder %1: built-in bytes differ from %2").arg(entry.index).arg(mapFile(entry.index))));
    }
    QCOMPARE(indexes.size(), std::size_t(35));
}

void ImageStoreTest::holdersKeepTheirDecodedMaps()
{
    auto form = openForm();
    QVERIFY(form);
    std::set<qint64> keys;
    for (std::int16_t i = 0; i <= 34; ++i) {
        const QPixmap& picture = form->Picture2[i].picture();
        QCOMPARE(picture.size(), QSize(750, mapHeight(i)));
        const QString difference =
            firstDifference(picture.toImage().convertToFormat(QImage::Format_RGB32), decodedMaps()[std::size_t(i)]);
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("holder %1: ").arg(i) + difference));
        keys.insert(picture.cacheKey());
    }
    QCOMPARE(keys.size(), std::size_t(35));
    // The maps do differ from one another, so equal pixels name the right map.
    for (std::size_t i = 1; i <= 34; ++i)
        QVERIFY(decodedMaps()[i] != decodedMaps()[i - 1]);
}

void ImageStoreTest::startButtonsShowTheirMapFromTheFirstPaint_data()
{
    QTest::addColumn<bool>("oldest");
    QTest::addColumn<int>("index");
    QTest::newRow("...170 Ma") << true << 34;
    QTest::newRow("...0 Ma") << false << 0;
}

// The picture area is hidden until a start button shows the viewer panel;
// from its very first paint it holds the chosen end's map.
void ImageStoreTest::startButtonsShowTheirMapFromTheFirstPaint()
{
    QFETCH(bool, oldest);
    QFETCH(int, index);
    auto form = openForm();
    QVERIFY(form);
    const auto keys = holderKeys(*form);
    PaintLog paints(form->Picture1);
    toolkit::PushButton* button = oldest ? form->Command1 : form->Command2;
    QVERIFY(clickWhereShown(*form, button, button->rect().center()));
    const QString screen = screenShowsMap(*form, index);
    QVERIFY2(screen.isEmpty(), qPrintable(screen));

    QCOMPARE(form->Picture1->picture().cacheKey(), keys[std::size_t(index)]);
    QCOMPARE(form->Picture1->size(), QSize(750, mapHeight(index)));
    QVERIFY(!paints.keys.empty());
    for (const qint64 key : paints.keys)
        QCOMPARE(key, keys[std::size_t(index)]);
}

void ImageStoreTest::stepsShowTheHoldersOwnPicture_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("runs");  // handler runs the action causes

    QTest::newRow("left arrow at 34 changes nothing") << 34 << Action::LeftArrow << 34 << 0;
    QTest::newRow("right arrow at 0 changes nothing") << 0 << Action::RightArrow << 0 << 0;
    QTest::newRow("Left key at 34 changes nothing") << 34 << Action::KeyLeft << 34 << 0;
    QTest::newRow("Right key at 0 changes nothing") << 0 << Action::KeyRight << 0 << 0;
    QTest::newRow("right arrow from 34") << 34 << Action::RightArrow << 33 << 1;
    QTest::newRow("left arrow from 0") << 0 << Action::LeftArrow << 1 << 1;
    QTest::newRow("track right of the thumb from 3 stops at 0") << 3 << Action::TrackRight << 0 << 1;
    QTest::newRow("track left of the thumb from 31 stops at 34") << 31 << Action::TrackLeft << 34 << 1;
    QTest::newRow("track right of the thumb from 24") << 24 << Action::TrackRight << 19 << 1;
    QTest::newRow("Left key from 3: 391 to 390 rows") << 3 << Action::KeyLeft << 4 << 1;
    QTest::newRow("Right key from 4: 390 to 391 rows") << 4 << Action::KeyRight << 3 << 1;
    QTest::newRow("left arrow from 9: 390 to 391 rows") << 9 << Action::LeftArrow << 10 << 1;
    QTest::newRow("right arrow from 16: 390 to 391 rows") << 16 << Action::RightArrow << 15 << 1;
    QTest::newRow("right arrow from 20: 391 to 390 rows") << 20 << Action::RightArrow << 19 << 1;
    QTest::newRow("set by code to the value it holds") << 12 << Action::SetByCode << 12 << 1;
}

// From `start`, one action; the picture area shows holder `end`'s own
// pixmap at its size, its corner stays, every holder keeps its picture, and
// the screen shows that map.
void ImageStoreTest::stepsShowTheHoldersOwnPicture()
{
    QFETCH(int, start);
    QFETCH(Action, action);
    QFETCH(int, end);
    QFETCH(int, runs);

    auto form = openForm();
    QVERIFY(form);
    const auto keys = holderKeys(*form);
    QVERIFY(clickWhereShown(*form, form->Command1, form->Command1->rect().center()));
    toolkit::HScrollBar* bar = form->HScroll1;
    bar->setValue(start);
    bar->setFocus(Qt::OtherFocusReason);
    const QString before = screenShowsMap(*form, start);
    QVERIFY2(before.isEmpty(), qPrintable(before));
    const QPoint corner = form->Picture1->pos();
    resetRecords();

    auto clickPart = [&](QStyle::SubControl part) {
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, scrollBarPart(bar, part).center());
    };
    switch (action) {
    case Action::LeftArrow: clickPart(QStyle::SC_ScrollBarSubLine); break;
    case Action::RightArrow: clickPart(QStyle::SC_ScrollBarAddLine); break;
    case Action::TrackLeft: clickPart(QStyle::SC_ScrollBarSubPage); break;
    case Action::TrackRight: clickPart(QStyle::SC_ScrollBarAddPage); break;
    case Action::KeyLeft: QTest::keyClick(bar, Qt::Key_Left); break;
    case Action::KeyRight: QTest::keyClick(bar, Qt::Key_Right); break;
    case Action::SetByCode: bar->setValue(start); break;
    case Action::Command1:
    case Action::Command2: QFAIL("not a slider action"); break;
    }

    QCOMPARE(bar->value(), end);
    QCOMPARE(int(handlerCalls().size()), runs);
    QCOMPARE(form->Picture1->picture().cacheKey(), keys[std::size_t(end)]);
    QCOMPARE(form->Picture1->size(), QSize(750, mapHeight(end)));
    QCOMPARE(form->Picture1->pos(), corner);
    QCOMPARE(holderKeys(*form), keys);
    const QString after = screenShowsMap(*form, end);
    QVERIFY2(after.isEmpty(), qPrintable(after));
}

// From 34, 34 clicks on the right arrow: each shows the next younger map, so
// each of the other 34 maps shows once, in falling age, ending at 0. Every
// paint of the picture area on the way holds the map of the latest click,
// and the holders keep their pictures throughout.
void ImageStoreTest::rightArrowWalksThroughEveryMap()
{
    auto form = openForm();
    QVERIFY(form);
    const auto keys = holderKeys(*form);
    QVERIFY(clickWhereShown(*form, form->Command1, form->Command1->rect().center()));
    settle();
    PaintLog paints(form->Picture1);
    toolkit::HScrollBar* bar = form->HScroll1;

    std::vector<qint64> shown;
    for (int click = 1; click <= 34; ++click) {
        paints.keys.clear();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, scrollBarPart(bar, QStyle::SC_ScrollBarAddLine).center());
        const int index = 34 - click;
        QCOMPARE(bar->value(), index);
        shown.push_back(form->Picture1->picture().cacheKey());
        QCOMPARE(form->Picture1->height(), mapHeight(index));
        const QString screen = screenShowsMap(*form, index);
        QVERIFY2(screen.isEmpty(), qPrintable(screen));
        QVERIFY2(!paints.keys.empty(), "the picture area was not repainted");
        for (const qint64 key : paints.keys)
            QCOMPARE(key, keys[std::size_t(index)]);
    }
    std::vector<qint64> expected;
    for (int index = 33; index >= 0; --index)
        expected.push_back(keys[std::size_t(index)]);
    QCOMPARE(shown, expected);
    QCOMPARE(countCalls("HScroll1_Change"), 1 + 34);

    // Lookups changed nothing: same pictures, same pixels.
    QCOMPARE(holderKeys(*form), keys);
    for (std::int16_t i = 0; i <= 34; ++i) {
        const QString difference = firstDifference(
            form->Picture2[i].picture().toImage().convertToFormat(QImage::Format_RGB32), decodedMaps()[std::size_t(i)]);
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("holder %1: ").arg(i) + difference));
    }
}

// Dragging the thumb from 34 to 0 pixel by pixel: at each Scroll the picture
// area already holds the holder's picture for the value under the thumb; the
// screen follows during the drag; the release leaves the map of 0.
void ImageStoreTest::dragShowsTheMapUnderTheThumb()
{
    auto form = openForm();
    QVERIFY(form);
    const auto keys = holderKeys(*form);
    QVERIFY(clickWhereShown(*form, form->Command1, form->Command1->rect().center()));
    toolkit::HScrollBar* bar = form->HScroll1;
    resetRecords();

    std::vector<int> wrong;
    std::set<int> values;
    // Connected after the window's own binding, so it runs right after the
    // Scroll handler.
    connect(bar, &toolkit::HScrollBar::scroll, this, [&] {
        const int value = bar->value();
        values.insert(value);
        if (form->Picture1->picture().cacheKey() != keys[std::size_t(value)] ||
            form->Picture1->height() != mapHeight(value))
            wrong.push_back(value);
    });

    QPoint at = scrollBarPart(bar, QStyle::SC_ScrollBarSlider).center();
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, at);
    bool checkedMidway = false;
    for (int steps = 0; steps < 2000 && bar->value() != 0; ++steps) {
        at.rx() += 1;
        QTest::mouseMove(bar, at);
        settle();
        if (!checkedMidway && bar->value() == 17) {
            checkedMidway = true;
            QVERIFY(bar->isSliderDown());
            const QString screen = screenShowsMap(*form, 17);
            QVERIFY2(screen.isEmpty(), qPrintable(screen));
        }
    }
    QCOMPARE(bar->value(), 0);
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, at);
    settle();

    QVERIFY(checkedMidway);
    QCOMPARE(wrong, std::vector<int>{});
    QCOMPARE(int(values.size()), 34);  // 33 down to 0
    QCOMPARE(countCalls("HScroll1_Change"), 1);
    QCOMPARE(form->Picture1->picture().cacheKey(), keys[0]);
    const QString screen = screenShowsMap(*form, 0);
    QVERIFY2(screen.isEmpty(), qPrintable(screen));
    QCOMPARE(holderKeys(*form), keys);
}

void ImageStoreTest::storedImageThatDoesNotDecodeStopsTheBuild_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("decodes");  // whether the reader's own error is part of the message
    QTest::newRow("no such built-in image") << ":/reconstructions/35.pic" << false;
    QTest::newRow("a bitmap file cut short") << ":/faults/cut_short.pic" << true;
    QTest::newRow("a map built in compressed") << ":/compressed/00.pic" << false;
}

// A picture box whose stored image cannot become a picture: the window is
// not built, with an error that names the control and the image.
void ImageStoreTest::storedImageThatDoesNotDecodeStopsTheBuild()
{
    QFETCH(QString, picture);
    QFETCH(bool, decodes);
    const QByteArray name = picture.toUtf8();
    viewer::LayoutEntry holder{.kind = viewer::ControlKind::PictureBox,
                               .name = "Picture2",
                               .index = 5,
                               .width = 2565,
                               .height = 1320,
                               .picture = std::string_view(name.constData(), std::size_t(name.size())),
                               .tabIndex = 0};
    const std::array<viewer::LayoutEntry, 2> table{viewer::kFormLayout[0], holder};
    toolkit::ToolWindow window;
    std::string message;
    try {
        viewer::buildFromLayout(window, table);
    } catch (const std::runtime_error& e) {
        message = e.what();
    }
    QVERIFY2(!message.empty(), "the window was built");
    QVERIFY2(message.find("Picture2(5)") != std::string::npos, message.c_str());
    QVERIFY2(message.find(name.toStdString()) != std::string::npos, message.c_str());
    if (decodes) {
        QFile file(picture);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        try {
            viewer::pictureFromStoredImage(asSpan(bytes));
            QFAIL("the reader took it");
        } catch (const recon::FormatError& e) {
            QVERIFY2(message.find(e.what()) != std::string::npos, message.c_str());
        }
    }
}

void ImageStoreTest::pictureBoxPaintsEveryPixel_data()
{
    QTest::addColumn<bool>("border");
    QTest::addColumn<bool>("withPicture");
    QTest::newRow("no border, no picture") << false << false;
    QTest::newRow("no border, a smaller picture") << false << true;
    QTest::newRow("border, a smaller picture") << true << true;
}

// A picture box is painted without its background being erased first, so
// its own painting must reach every pixel: the picture, and the background
// colour wherever the picture does not reach.
void ImageStoreTest::pictureBoxPaintsEveryPixel()
{
    QFETCH(bool, border);
    QFETCH(bool, withPicture);
    toolkit::PictureBox box;
    box.resize(100, 60);
    box.setBorder(border ? toolkit::PictureBox::Border::Default : toolkit::PictureBox::Border::None);
    if (withPicture) {
        QPixmap picture(40, 30);
        picture.fill(Qt::blue);
        box.setPicture(picture);
    }
    const QRgb unpainted = qRgb(255, 0, 255);
    QImage canvas(box.size(), QImage::Format_RGB32);
    canvas.fill(unpainted);
    box.render(&canvas, QPoint(), QRegion(), QWidget::DrawChildren);  // no background of Qt's own

    int left = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            left += canvas.pixel(x, y) == unpainted;
    QCOMPARE(left, 0);
    const int b = box.borderWidth();
    const QRgb background = box.palette().color(box.backgroundRole()).rgb();
    QCOMPARE(canvas.pixel(b + 70, b + 40), background);
    if (withPicture) {
        QCOMPARE(canvas.pixel(b, b), QColor(Qt::blue).rgb());
        QCOMPARE(canvas.pixel(b + 39, b + 29), QColor(Qt::blue).rgb());
        QCOMPARE(canvas.pixel(b + 40, b + 29), background);
    }
}

QTEST_MAIN(ImageStoreTest)
#include "test_image_store.moc"
