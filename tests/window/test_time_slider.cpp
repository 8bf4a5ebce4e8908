// The time slider: its ends and steps, and the events that each user action
// and each set by code raises, driven through real mouse and key events; and
// the hand-over of a holder's picture to the picture area.
#include "window_fixture.h"

#include <QPixmap>
#include <QSignalSpy>

using namespace windowtest;

namespace {

// The actions() test can perform each of these on the slider. The mouse ones click a style-located
// part of the bar, and the key ones go to the focused bar. SetByCode calls setValue with the row's
// argument. The two drag kinds press the thumb and move through dragUntil, and DragToAndBack
// returns to the start value before the release.
enum class Action {
    LeftArrow,
    RightArrow,
    TrackLeftOfThumb,
    TrackRightOfThumb,
    KeyLeft,
    KeyRight,
    KeyUp,
    KeyDown,
    KeyPageUp,
    KeyPageDown,
    KeyHome,
    KeyEnd,
    SetByCode,
    DragTo,  // drag the thumb until the value under it is `argument`
    DragToAndBack,
};

// One entry of the slider's event log: which event and the value read in it.
struct Logged {
    char event;  // 'C' change, 'S' scroll
    int value;
    // The defaulted equality lets QCOMPARE compare a whole entry at once, as the drag check does
    // with the last logged event.
    friend bool operator==(const Logged&, const Logged&) = default;
};

// This is the centre of the thumb's rectangle as the style lays it out, in the bar's own
// coordinates; drags press here.
QPoint thumbCentre(const toolkit::HScrollBar* bar) { return scrollBarPart(bar, QStyle::SC_ScrollBarSlider).center(); }

// Moves the pressed mouse one pixel at a time along the track until the
// value under the thumb is `target`; false if it never gets there.
bool dragUntil(toolkit::HScrollBar* bar, QPoint& at, int target)
{
    const int direction = target < bar->value() ? 1 : -1;  // the value falls to the right
    // It makes at most 1000 one-pixel moves. `at` is updated through the reference, so the caller
    // releases where the drag stopped and a second call continues from there; from 20 to 12 the
    // mouse moves right until the value reads 12.
    for (int steps = 0; steps < 1000 && bar->value() != target; ++steps) {
        at.rx() += direction;
        QTest::mouseMove(bar, at);
    }
    return bar->value() == target;
}

}  // namespace

// Registering Action lets it be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Action)

class TimeSliderTest : public QObject {
    Q_OBJECT

private slots:
    // The fixture's one-time setup runs once, before any test of this class.
    void initTestCase() { setUpOnce(); }

    void settings();
    void actions_data();
    void actions();
    void handlersHandOverTheHoldersPicture_data();
    void handlersHandOverTheHoldersPicture();
    void dragShowsThePictureUnderTheThumb();
    void scaleLabelsLieUnderTheSlider();
};

// The slider runs from 34 at its left end down to 0 at its right end, so moving right lowers the
// value; it has a small step of 1 and a large step of 5, starts at 34 and takes focus by Tab.
void TimeSliderTest::settings()
{
    auto form = openForm();
    QVERIFY(form);
    toolkit::HScrollBar* bar = form->HScroll1;
    QCOMPARE(bar->leftEndValue(), 34);
    QCOMPARE(bar->rightEndValue(), 0);
    QCOMPARE(bar->smallStep(), 1);
    QCOMPARE(bar->largeStep(), 5);
    QCOMPARE(bar->value(), 34);
    QCOMPARE(bar->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    // Out-of-range sets stay inside the range.
    bar->setValue(40);
    // 40 is clamped to the left end, 34, and -3 to the right end, 0.
    QCOMPARE(bar->value(), 34);
    bar->setValue(-3);
    QCOMPARE(bar->value(), 0);
}

void TimeSliderTest::actions_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<Action>("action");
    // Since the left end is 34 and the right end 0, rightward actions lower the value by 1 (right
    // arrow, Right and Down keys) or by 5 (track right of the thumb, Page Down), and leftward ones
    // raise it. Every action stops at the end it points to, so from 3 a large step right gives 0,
    // from 31 a large step left gives 34, and an action at the end it already holds raises no
    // Change.
    QTest::addColumn<int>("argument");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("changes");
    QTest::addColumn<bool>("scrolls");

    // start, action, argument, end value, Change events, Scroll events
    QTest::newRow("left arrow at the left end") << 34 << Action::LeftArrow << 0 << 34 << 0 << false;
    QTest::newRow("right arrow at the left end") << 34 << Action::RightArrow << 0 << 33 << 1 << false;
    QTest::newRow("right arrow at the right end") << 0 << Action::RightArrow << 0 << 0 << 0 << false;
    QTest::newRow("left arrow at the right end") << 0 << Action::LeftArrow << 0 << 1 << 1 << false;
    QTest::newRow("left arrow mid-range") << 17 << Action::LeftArrow << 0 << 18 << 1 << false;
    QTest::newRow("track right of thumb, from 34") << 34 << Action::TrackRightOfThumb << 0 << 29 << 1 << false;
    QTest::newRow("track right of thumb, from 3 stops at 0") << 3 << Action::TrackRightOfThumb << 0 << 0 << 1 << false;
    QTest::newRow("track left of thumb, from 31 stops at 34") << 31 << Action::TrackLeftOfThumb << 0 << 34 << 1 << false;
    QTest::newRow("track left of thumb, from 0") << 0 << Action::TrackLeftOfThumb << 0 << 5 << 1 << false;
    QTest::newRow("Right key") << 20 << Action::KeyRight << 0 << 19 << 1 << false;
    QTest::newRow("Left key") << 20 << Action::KeyLeft << 0 << 21 << 1 << false;
    QTest::newRow("Right key at the right end") << 0 << Action::KeyRight << 0 << 0 << 0 << false;
    QTest::newRow("Left key at the left end") << 34 << Action::KeyLeft << 0 << 34 << 0 << false;
    QTest::newRow("Up key") << 20 << Action::KeyUp << 0 << 21 << 1 << false;
    QTest::newRow("Down key") << 20 << Action::KeyDown << 0 << 19 << 1 << false;
    QTest::newRow("Page Up key") << 20 << Action::KeyPageUp << 0 << 25 << 1 << false;
    QTest::newRow("Page Down key") << 20 << Action::KeyPageDown << 0 << 15 << 1 << false;
    QTest::newRow("Page Down key from 3 stops at 0") << 3 << Action::KeyPageDown << 0 << 0 << 1 << false;
    QTest::newRow("Home key") << 20 << Action::KeyHome << 0 << 34 << 1 << false;
    QTest::newRow("End key") << 20 << Action::KeyEnd << 0 << 0 << 1 << false;
    // A set by code raises one Change even when the value does not move, as the 34-to-34 and
    // 0-to-0 rows expect, unlike a user action at an end.
    QTest::newRow("set by code to another value") << 34 << Action::SetByCode << 0 << 0 << 1 << false;
    QTest::newRow("set by code to the value it holds") << 34 << Action::SetByCode << 34 << 34 << 1 << false;
    QTest::newRow("set by code to the right end it holds") << 0 << Action::SetByCode << 0 << 0 << 1 << false;
    // A drag raises Scrolls while the thumb is held, then one Change at the release only if the
    // value differs from the start; going from 20 to 15 and back to 20 gives none.
    QTest::newRow("drag from 34 to 0") << 34 << Action::DragTo << 0 << 0 << 1 << true;
    QTest::newRow("drag from 0 to 34") << 0 << Action::DragTo << 34 << 34 << 1 << true;
    QTest::newRow("drag from 20 to 12") << 20 << Action::DragTo << 12 << 12 << 1 << true;
    QTest::newRow("drag away and back to where it began") << 20 << Action::DragToAndBack << 15 << 20 << 0 << true;
}

// Each row opens a fresh window, enters the viewing phase with the ...170 Ma button, puts the
// slider at the start value and performs one action. It then checks the end value, the logged
// events against the handler records, and for drags the order and spacing of the Scrolls.
void TimeSliderTest::actions()
{
    QFETCH(int, start);
    QFETCH(Action, action);
    QFETCH(int, argument);
    QFETCH(int, end);
    QFETCH(int, changes);
    QFETCH(bool, scrolls);

    auto form = openForm();
    QVERIFY(form);
    // Clicking the first start button shows the slider; until then it is hidden, so no click or
    // key could reach it.
    QVERIFY(clickWhereShown(*form, form->Command1, form->Command1->rect().center()));
    toolkit::HScrollBar* bar = form->HScroll1;
    bar->setValue(start);
    QCOMPARE(bar->value(), start);
    bar->setFocus(Qt::OtherFocusReason);
    // The records made by the start click and the setValue above are cleared, so only the action's
    // handler calls are counted.
    resetRecords();

    std::vector<Logged> log;
    // Each lambda logs the value read while the signal is handled, so the log holds what a handler
    // sees at that moment, not only the final value.
    connect(bar, &toolkit::HScrollBar::change, this, [&] { log.push_back({'C', bar->value()}); });
    connect(bar, &toolkit::HScrollBar::scroll, this, [&] { log.push_back({'S', bar->value()}); });

    // A QVERIFY2 inside this lambda returns only from the lambda, which is why currentTestFailed
    // is checked after the switch.
    auto clickPart = [&](QStyle::SubControl part) {
        const QRect r = scrollBarPart(bar, part);
        QVERIFY2(r.isValid() && !r.isEmpty(), "that part of the bar is not there");
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, r.center());
    };

    switch (action) {
    case Action::LeftArrow: clickPart(QStyle::SC_ScrollBarSubLine); break;
    case Action::RightArrow: clickPart(QStyle::SC_ScrollBarAddLine); break;
    case Action::TrackLeftOfThumb: clickPart(QStyle::SC_ScrollBarSubPage); break;
    case Action::TrackRightOfThumb: clickPart(QStyle::SC_ScrollBarAddPage); break;
    case Action::KeyLeft: QTest::keyClick(bar, Qt::Key_Left); break;
    case Action::KeyRight: QTest::keyClick(bar, Qt::Key_Right); break;
    case Action::KeyUp: QTest::keyClick(bar, Qt::Key_Up); break;
    case Action::KeyDown: QTest::keyClick(bar, Qt::Key_Down); break;
    case Action::KeyPageUp: QTest::keyClick(bar, Qt::Key_PageUp); break;
    case Action::KeyPageDown: QTest::keyClick(bar, Qt::Key_PageDown); break;
    case Action::KeyHome: QTest::keyClick(bar, Qt::Key_Home); break;
    case Action::KeyEnd: QTest::keyClick(bar, Qt::Key_End); break;
    case Action::SetByCode: bar->setValue(argument); break;
    case Action::DragTo:
    case Action::DragToAndBack: {
        QPoint at = thumbCentre(bar);
        QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, at);
        QVERIFY(bar->isSliderDown());
        QVERIFY2(dragUntil(bar, at, argument), "the thumb did not reach the value");
        if (action == Action::DragToAndBack)
            QVERIFY(dragUntil(bar, at, start));
        // Only the most recent entry is checked: after the moves the log must be empty or end on a
        // Scroll, so no Change came before the release.
        QVERIFY2(log.empty() || log.back().event == 'S', "no Change while the thumb is held");
        QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, at);
        break;
    }
    }
    // This stops after a failure raised inside clickPart, whose QVERIFY2 could not leave this
    // function by itself.
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(bar->value(), end);
    // Every action, drags included, must leave the thumb released.
    QVERIFY(!bar->isSliderDown());

    int changeCount = 0, scrollCount = 0;
    // Each entry counts as either a Change or a Scroll; the conditional picks which counter the
    // increment applies to.
    for (const Logged& entry : log)
        (entry.event == 'C' ? changeCount : scrollCount)++;
    QCOMPARE(changeCount, changes);
    // Every event reaches its handler and only its handler.
    QCOMPARE(countCalls("HScroll1_Change"), changeCount);
    QCOMPARE(countCalls("HScroll1_Scroll"), scrollCount);
    // handlerCalls holds every handler that ran, so a size equal to the two counts shows that no
    // other handler ran.
    QCOMPARE(int(handlerCalls().size()), changeCount + scrollCount);

    // Without a drag no Scroll may occur, and each Change must already read the final value.
    if (!scrolls) {
        QCOMPARE(scrollCount, 0);
        for (const Logged& entry : log)
            QCOMPARE(entry.value, end);
        return;
    }

    // A drag: Scrolls at every value the thumb passes, one step at a time,
    // the last at the value where it rests; then the Change, if any.
    QVERIFY(scrollCount >= 2);
    std::vector<Logged> scrollsOnly;
    for (const Logged& entry : log)
        if (entry.event == 'S')
            scrollsOnly.push_back(entry);
    // The spacing is checked from the start value. Dragging from 20 to 12 must log 19, 18, down to
    // 12, eight Scrolls each one away from the last, and a skipped value would give a difference
    // of 2. The there-and-back row logs 19 to 15, then 16 to 20: ten Scrolls.
    int previous = start;
    for (const Logged& entry : scrollsOnly) {
        QCOMPARE(std::abs(entry.value - previous), 1);
        previous = entry.value;
    }
    QCOMPARE(scrollsOnly.back().value, end);
    // With a Change expected, it must be the very last event and carry the end value; with none,
    // the log ends on the final Scroll.
    if (changes > 0)
        QCOMPARE(log.back(), (Logged{'C', end}));
    else
        QCOMPARE(log.back().event, 'S');
}

// Holders 4 to 9 and 16 to 19 get pictures 390 high and the rest 391, so rows 3 and 4 and rows 19
// and 20 sit on both sides of a height boundary.
void TimeSliderTest::handlersHandOverTheHoldersPicture_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("height");
    QTest::newRow("0") << 0 << 391;
    QTest::newRow("3") << 3 << 391;
    QTest::newRow("4") << 4 << 390;
    QTest::newRow("19") << 19 << 390;
    QTest::newRow("20") << 20 << 391;
    QTest::newRow("34") << 34 << 391;
}

// Gives each holder a picture of its own (750 wide, 390 or 391 high, a colour
// of its own) and checks that a Change at each value shows that very picture.
void TimeSliderTest::handlersHandOverTheHoldersPicture()
{
    QFETCH(int, value);
    QFETCH(int, height);
    auto form = openForm();
    QVERIFY(form);
    // The fill differs for every index: red i*7 rises from 0 to 238 while green 255 - i*7 falls,
    // so no two holders share a colour.
    for (std::int16_t i = 0; i <= 34; ++i) {
        const bool low = (i >= 4 && i <= 9) || (i >= 16 && i <= 19);
        QPixmap picture(750, low ? 390 : 391);
        picture.fill(QColor(i * 7, 255 - i * 7, 128));
        form->Picture2[i].setPicture(picture);
    }
    QVERIFY(clickWhereShown(*form, form->Command1, form->Command1->rect().center()));
    // After the start click the picture area shows holder 34's picture; equal cache keys mean the
    // same pixmap data, not just a picture drawn alike.
    QCOMPARE(form->Picture1->picture().cacheKey(), form->Picture2[34].picture().cacheKey());

    const QPoint corner = form->Picture1->pos();
    // For the row 34 the value does not move, but a set by code still raises the Change that the
    // checks below rely on.
    form->HScroll1->setValue(value);
    const QPixmap& held = form->Picture2[std::int16_t(value)].picture();
    QCOMPARE(form->Picture1->picture().cacheKey(), held.cacheKey());
    // The picture area takes the picture's size, 750 by 390 or 391, while its top-left corner
    // stays put.
    QCOMPARE(form->Picture1->size(), QSize(750, height));
    QCOMPARE(form->Picture1->pos(), corner);
    // The centre pixel of the bottom row is read from what the widget draws, so a wrong height or
    // a stale picture fails here.
    QCOMPARE(form->Picture1->grab().toImage().pixelColor(375, height - 1),
             QColor(value * 7, 255 - value * 7, 128));

    // The holders keep their pictures.
    for (std::int16_t i = 0; i <= 34; ++i)
        QCOMPARE(form->Picture2[i].picture().toImage().pixelColor(0, 0), QColor(i * 7, 255 - i * 7, 128));
}

// Holder i gets a black picture 40 + i wide, so the area's width tells which picture is shown at
// each Scroll.
void TimeSliderTest::dragShowsThePictureUnderTheThumb()
{
    auto form = openForm();
    QVERIFY(form);
    for (std::int16_t i = 0; i <= 34; ++i) {
        QPixmap picture(40 + i, 30);
        picture.fill(Qt::black);
        form->Picture2[i].setPicture(picture);
    }
    QVERIFY(clickWhereShown(*form, form->Command1, form->Command1->rect().center()));
    toolkit::HScrollBar* bar = form->HScroll1;

    int checked = 0;
    // This counts the Scrolls at which the picture area already shows the picture of the holder at
    // the current value, checked by cache key and width.
    connect(bar, &toolkit::HScrollBar::scroll, this, [&] {
        const std::int16_t index = std::int16_t(bar->value());
        if (form->Picture1->picture().cacheKey() == form->Picture2[index].picture().cacheKey() &&
            form->Picture1->width() == 40 + index)
            ++checked;
    });
    QPoint at = thumbCentre(bar);
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, at);
    // From 34 to 10 the thumb passes 33 down to 10: 24 values, each raising one Scroll. Every one
    // must have shown the right picture, and the width 40 + 10 = 50 stays after the release.
    QVERIFY(dragUntil(bar, at, 10));
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(checked, countCalls("HScroll1_Scroll"));
    QCOMPARE(checked, 24);
    QCOMPARE(form->Picture1->width(), 50);
}

// The time-scale labels overlap the slider's bottom 2 pixels; there the
// slider is on top and takes the clicks.
void TimeSliderTest::scaleLabelsLieUnderTheSlider()
{
    auto form = openForm();
    QVERIFY(form);
    QVERIFY(clickWhereShown(*form, form->Command1, form->Command1->rect().center()));
    toolkit::HScrollBar* bar = form->HScroll1;
    for (toolkit::Label* label : {form->Label3, form->Label4, form->Label5, form->Label6, form->Label7}) {
        // Labels and slider are compared in the coordinates of their common parent, Frame1, which
        // is why the overlap is mapped from Frame1 into the window.
        const QRect overlap = label->geometry() & bar->geometry();
        QCOMPARE(overlap.height(), 2);
        const QPoint inWindow = form->Frame1->mapTo(form.get(), overlap.center());
        // childAt returns the topmost widget at a point, so getting the bar shows it is stacked
        // above every label there.
        QCOMPARE(form->childAt(inWindow), static_cast<QWidget*>(bar));
    }
    // A click in that band right of the thumb is a large step.
    resetRecords();
    const QRect band = form->Label5->geometry() & bar->geometry();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->mapFrom(form->Frame1, band.center()));
    // The bar stands at 34 after the start click; a click right of the thumb is one large step of
    // 5, giving 29, and runs only the Change handler.
    QCOMPARE(bar->value(), 29);
    QCOMPARE(handlerCalls(), std::vector<std::string>{"HScroll1_Change"});
}

QTEST_MAIN(TimeSliderTest)
#include "test_time_slider.moc"
