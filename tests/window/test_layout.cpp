// The layout table and the window built from it: order and tab indexes of
// the entries, every control's place in pixels, fonts, and that every
// caption fits its control.
#include "layout_table.h"
#include "window_fixture.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QStyleOptionButton>

#include <set>

using namespace windowtest;
using viewer::ControlKind;
using viewer::kFormLayout;

// Qt Test calls initTestCase, and so setUpOnce, once before any other slot; the table checks read
// kFormLayout directly, while every other slot opens a fresh form with openForm and checks that it
// opened.
class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpOnce(); }

    void entriesInStoredOrder();
    void tabIndexes();
    void geometry_data();
    void geometry();
    void holdersLieBelowTheClientArea();
    void fonts_data();
    void fonts();
    void captionsFit();
    void colours();
};

// The expected order: Form1 first, then the 35 Picture2 entries from index 34 down to 0, then the
// 13 other named controls, giving 1 + 35 + 13 = 49 entries, each checked by name and index at its
// position.
void LayoutTest::entriesInStoredOrder()
{
    std::vector<std::pair<std::string, int>> expected{{"Form1", -1}};
    for (int i = 34; i >= 0; --i)
        expected.emplace_back("Picture2", i);
    for (const char* name : {"Frame2", "Command2", "Command1", "Label1", "Frame1", "HScroll1", "Picture1", "Label7",
                             "Label6", "Label5", "Label4", "Label3", "Label2"})
        expected.emplace_back(name, -1);
    // Checks the hand-built list before it is compared, so a mistake in building it cannot hide a
    // mismatch in the table.
    QCOMPARE(expected.size(), std::size_t(49));
    QCOMPARE(kFormLayout.size(), std::size_t(49));
    for (std::size_t i = 0; i < kFormLayout.size(); ++i) {
        QCOMPARE(std::string(kFormLayout[i].name), expected[i].first);
        QCOMPARE(int(kFormLayout[i].index), expected[i].second);
    }
}

// Every entry but the window's carries a tab index; Picture2 entries take 7 + index, so
// Picture2(0) is 7 and Picture2(34) is 41.
void LayoutTest::tabIndexes()
{
    std::multiset<int> seen;
    for (const viewer::LayoutEntry& entry : kFormLayout) {
        if (entry.kind == ControlKind::Window)
            continue;
        seen.insert(entry.tabIndex);
        if (entry.name == "Picture2")
            QCOMPARE(int(entry.tabIndex), 7 + entry.index);
    }
    // The multiset keeps duplicates and iterates in sorted order, so matching it against 0, 1, 2
    // and so on proves the 48 indexes are exactly 0 to 47, with no repeat and no gap.
    QCOMPARE(seen.size(), std::size_t(48));
    int expected = 0;
    for (int tabIndex : seen)
        QCOMPARE(tabIndex, expected++);
}

void LayoutTest::geometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("rect");  // pixels, in the parent's client area

    QTest::newRow("Frame2") << "Frame2" << -1 << "Form1" << QRect(195, 117, 395, 130);
    QTest::newRow("Command2") << "Command2" << -1 << "Frame2" << QRect(197, 62, 166, 46);
    QTest::newRow("Command1") << "Command1" << -1 << "Frame2" << QRect(22, 62, 166, 46);
    QTest::newRow("Label1") << "Label1" << -1 << "Frame2" << QRect(45, 21, 317, 35);
    QTest::newRow("Frame1") << "Frame1" << -1 << "Form1" << QRect(3, 2, 762, 441);
    QTest::newRow("HScroll1") << "HScroll1" << -1 << "Frame1" << QRect(4, 394, 748, 28);
    QTest::newRow("Picture1") << "Picture1" << -1 << "Frame1" << QRect(5, 1, 750, 391);
    QTest::newRow("Label7") << "Label7" << -1 << "Frame1" << QRect(683, 420, 10, 24);
    QTest::newRow("Label6") << "Label6" << -1 << "Frame1" << QRect(488, 420, 26, 24);
    QTest::newRow("Label5") << "Label5" << -1 << "Frame1" << QRect(298, 420, 36, 24);
    QTest::newRow("Label4") << "Label4" << -1 << "Frame1" << QRect(129, 420, 36, 24);
    QTest::newRow("Label3") << "Label3" << -1 << "Frame1" << QRect(40, 420, 36, 24);
    QTest::newRow("Label2") << "Label2" << -1 << "Frame1" << QRect(717, 427, 43, 13);

    // The holders: 171 x 88 pixels each.
    const int lefts[35] = {6,   33,  54,  76,  116, 171, 212, 253, 289, 314, 329, 352, 376, 396, 422, 463, 491, 525,
                           7,   42,  62,  82,  124, 168, 213, 254, 294, 323, 352, 376, 400, 457, 501, 541, 580};
    for (int i = 0; i <= 34; ++i) {
        // Picks each holder's top by index: 0 gives 454, 8 gives 452, the rest of 1 to 17 give
        // 453, and 18 to 34 give 546; for example, i = 20 gives 546.
        const int top = i == 0 ? 454 : i == 8 ? 452 : i <= 17 ? 453 : 546;
        QTest::newRow(qPrintable(QStringLiteral("Picture2(%1)").arg(i)))
            << "Picture2" << i << "Form1" << QRect(lefts[i], top, 171, 88);
    }
}

void LayoutTest::geometry()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QString, parent);
    QFETCH(QRect, rect);
    auto form = openForm();
    QVERIFY(form);
    // Picture2 entries come from the form's control array by index; any other control is found by
    // object name anywhere under the form.
    QWidget* control = index >= 0 ? &form->Picture2[std::int16_t(index)] : form->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->objectName(), name);
    // Checks the parent's name as well as the geometry, because each rect is only meaningful in
    // its parent's coordinates.
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->geometry(), rect);
}

// All 35 holders must be present, indexed, not hidden, bordered, fixed in size and already holding
// a picture.
void LayoutTest::holdersLieBelowTheClientArea()
{
    auto form = openForm();
    QVERIFY(form);
    QCOMPARE(form->Picture2.count(), 35);
    for (std::int16_t i = 0; i <= 34; ++i) {
        const toolkit::PictureBox& holder = form->Picture2[i];
        QCOMPARE(holder.property("index").toInt(), int(i));
        QVERIFY(!holder.isHidden());
        QCOMPARE(holder.border(), toolkit::PictureBox::Border::Default);
        QVERIFY(!holder.sizesItself());
        QVERIFY(!holder.picture().isNull());  // each holds its map from the start
        // Each holder's top lies at least 6 pixels past the form's height, and its right edge
        // inside the form's width, so it sits below the visible client area.
        QVERIFY(holder.geometry().top() >= form->height() + 6);
        QVERIFY(holder.geometry().right() < form->width());
    }
    // Unlike the holders, Picture1 has no border and sizes itself.
    QCOMPARE(form->Picture1->border(), toolkit::PictureBox::Border::None);
    QVERIFY(form->Picture1->sizesItself());
}

void LayoutTest::fonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("weight");
    // Weight 700 is bold and 400 is normal.
    QTest::newRow("Command1") << "Command1" << 32 << 700;
    QTest::newRow("Command2") << "Command2" << 32 << 700;
    QTest::newRow("Label1") << "Label1" << 32 << 400;
    for (const char* label : {"Label3", "Label4", "Label5", "Label6", "Label7"})
        QTest::newRow(label) << label << 18 << 400;
    QTest::newRow("Label2, the default interface font") << "Label2" << 11 << 400;
}

void LayoutTest::fonts()
{
    QFETCH(QString, name);
    QFETCH(int, pixelSize);
    QFETCH(int, weight);
    auto form = openForm();
    QVERIFY(form);
    QWidget* control = form->findChild<QWidget*>(name);
    QVERIFY(control);
    const QFont font = control->font();
    // First checks the font as requested on the control, then checks the face that QFontInfo
    // reports is actually used, at the same pixel size.
    QCOMPARE(font.family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(font.pixelSize(), pixelSize);
    QCOMPARE(int(font.weight()), weight);
    QVERIFY(!font.italic() && !font.underline() && !font.strikeOut());
    // What is drawn with it: the stand-in face, at that size.
    const QFontInfo info(font);
    QCOMPARE(info.family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(info.pixelSize(), pixelSize);
}

// Every caption fits its control: a label's letters (their ink, where the
// label draws its line) lie inside the label, on one line; a push button's
// whole line box lies inside its contents, as the style lays them out.
void LayoutTest::captionsFit()
{
    auto form = openForm();
    QVERIFY(form);
    QStringList misfits;
    for (toolkit::Label* label : form->findChildren<toolkit::Label*>()) {
        const QFontMetrics metrics(label->font());
        const QRect line = label->captionRect();
        // tightBoundingRect is measured from the baseline, so it is shifted by the line's left
        // edge and by its top plus the ascent to sit where the label draws its text.
        const QRect ink = metrics.tightBoundingRect(label->caption()).translated(line.left(), line.top() + metrics.ascent());
        // A caption rect shorter than two line spacings can hold only one line.
        const bool oneLine = line.height() < 2 * metrics.lineSpacing();
        if (!label->rect().contains(ink) || !oneLine || line.bottom() > label->rect().bottom())
            misfits << QStringLiteral("%1: line %8x%9 ink %2x%3 at %4,%5 in %6x%7")
                           .arg(label->objectName())
                           .arg(ink.width())
                           .arg(ink.height())
                           .arg(ink.left())
                           .arg(ink.top())
                           .arg(label->width())
                           .arg(label->height())
                           .arg(line.width())
                           .arg(line.height());
    }
    for (toolkit::PushButton* button : form->findChildren<toolkit::PushButton*>()) {
        // The option carries the button's state and text, so the style returns the same contents
        // rect it uses when painting.
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QFontMetrics metrics(button->font());
        // The text box is laid out centred inside the contents; any overflow makes it extend past
        // the contents rect.
        const QRect drawn = metrics.boundingRect(contents, Qt::AlignCenter, button->text());
        if (!contents.contains(drawn))
            misfits << QStringLiteral("%1 %2x%3 in %4x%5")
                           .arg(button->objectName())
                           .arg(drawn.width())
                           .arg(drawn.height())
                           .arg(contents.width())
                           .arg(contents.height());
    }
    // Collects every misfit before failing, so one run reports all of them.
    QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(QStringLiteral("; "))));
    // The counts show that the loops above did check the controls, rather than passing on an empty
    // search.
    QCOMPARE(form->findChildren<toolkit::Label*>().size(), 7);
    QCOMPARE(form->findChildren<toolkit::PushButton*>().size(), 2);
}

// The stored colours, as drawn: white window and viewer panel, olive start
// panel, light grey signature; the caption "Frame1" is never drawn.
void LayoutTest::colours()
{
    auto form = openForm();
    QVERIFY(form);
    QImage start = form->grab().toImage();
    QCOMPARE(start.pixelColor(100, 400), QColor(255, 255, 255));
    // Frame2 sits at (195, 117) in Form1, so this pixel lies 3 pixels inside its top-left corner.
    QCOMPARE(start.pixelColor(195 + 3, 117 + 3), QColor(192, 192, 0));

    // After a click at Command2's centre, the form is grabbed again and its pixels are checked
    // anew.
    QVERIFY(clickWhereShown(*form, form->Command2, form->Command2->rect().center()));
    QImage viewing = form->grab().toImage();
    QCOMPARE(viewing.pixelColor(1, 1), QColor(255, 255, 255));
    // Frame1 sits at (3, 2) in Form1, so this is the point (400, 435) inside Frame1.
    QCOMPARE(viewing.pixelColor(3 + 400, 2 + 435), QColor(255, 255, 255));
    // The caption is stored, although the strip check below shows it is never drawn.
    QCOMPARE(form->Frame1->caption(), QStringLiteral("Frame1"));

    // The signature's darkest pixel is its text colour (edges blend with white).
    int darkest = 255;
    // Label2's geometry is given in Frame1's coordinates; shifting it by Frame1's position gives
    // form coordinates, which are the image's.
    const QRect signature = form->Label2->geometry().translated(form->Frame1->pos());
    for (int y = signature.top(); y <= signature.bottom(); ++y)
        for (int x = signature.left(); x <= signature.right(); ++x) {
            const QColor c = viewing.pixelColor(x, y);
            // Every pixel must be a pure grey, with equal red, green and blue; the lowest value
            // found is then required to lie between 192 and 200.
            QCOMPARE(c.red(), c.green());
            QCOMPARE(c.green(), c.blue());
            darkest = std::min(darkest, c.red());
        }
    QVERIFY2(darkest >= 192 && darkest <= 200, qPrintable(QStringLiteral("darkest grey %1").arg(darkest)));

    // Nothing but white in the viewer panel's top strip: no caption there.
    for (int x = 0; x < form->Frame1->width(); ++x)
        QCOMPARE(viewing.pixelColor(3 + x, 2), QColor(255, 255, 255));
}

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class is declared
// in this source file.
QTEST_MAIN(LayoutTest)
#include "test_layout.moc"
