// The window right after start, the Tab order in both phases, the two start
// buttons and where they leave the keyboard focus, and which clicks run which
// handlers.
#include "window_fixture.h"

#include <QIcon>
#include <QSignalSpy>

using namespace windowtest;
using viewer::Form1;

Q_DECLARE_METATYPE(Qt::Key)

class WindowLifeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpOnce(); }
    // init runs before every test function and data row, so the handler and end-program records
    // start empty each time.
    void init() { resetRecords(); }

    void startState();
    void windowKind();
    void tabCycle_data();
    void tabCycle();
    void startButton_data();
    void startButton();
    void focusAfterStartButton_data();
    void focusAfterStartButton();
    void clicksRunNoHandler_data();
    void clicksRunNoHandler();
    void signatureClickEndsProgram();
    void signatureHiddenInStartPhase();
};

void WindowLifeTest::startState()
{
    auto form = openForm();
    QVERIFY(form);
    QCOMPARE(form->size(), QSize(768, 446));
    QVERIFY(form->Frame2->isVisible());
    QVERIFY(form->Label1->isVisible());
    QVERIFY(form->Command1->isVisible());
    QVERIFY(form->Command2->isVisible());
    QVERIFY(!form->Frame1->isVisible());
    QVERIFY(!form->HScroll1->isVisible());
    QVERIFY(!form->Picture1->isVisible());
    QVERIFY(!form->Label2->isVisible());
    QCOMPARE(form->HScroll1->value(), 34);
    QVERIFY(form->Picture1->picture().isNull());
    // At start the keyboard focus is on the ...170 Ma button.
    QCOMPARE(QApplication::focusWidget(), form->Command1);
    // Nothing ran while the window was built and shown.
    QCOMPARE(handlerCalls(), std::vector<std::string>{});
    QCOMPARE(endProgramCalls(), 0);
}

void WindowLifeTest::windowKind()
{
    auto form = openForm();
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QStringLiteral("Morvantile . Quenvirel"));
    const Qt::WindowFlags flags = form->windowFlags();
    // The window type is Tool, with a close button but no minimise or maximise, and equal minimum
    // and maximum sizes fix it at 768 by 446.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(form->minimumSize(), QSize(768, 446));
    QCOMPARE(form->maximumSize(), QSize(768, 446));
    const QList<QSize> iconSizes = form->windowIcon().availableSizes();
    QVERIFY2(iconSizes.contains(QSize(32, 32)) && iconSizes.contains(QSize(16, 16)),
             "the window icon is the program icon with its 32 and 16 pixel images");
}

void WindowLifeTest::tabCycle_data()
{
    QTest::addColumn<bool>("viewing");
    QTest::addColumn<bool>("forward");
    QTest::newRow("start phase, Tab") << false << true;
    QTest::newRow("start phase, Shift+Tab") << false << false;
    QTest::newRow("viewing phase, Tab") << true << true;
    QTest::newRow("viewing phase, Shift+Tab") << true << false;
}

void WindowLifeTest::tabCycle()
{
    QFETCH(bool, viewing);
    QFETCH(bool, forward);
    auto form = openForm();
    QVERIFY(form);

    // The expected focus chain is the picture area and the slider in the viewing phase, or the two
    // start buttons otherwise, followed by the 35 picture holders 0 to 34: 37 widgets in all.
    std::vector<QWidget*> order;
    if (viewing) {
        QVERIFY(clickWhereShown(*form, form->Command1, form->Command1->rect().center()));
        QVERIFY(form->Frame1->isVisible());
        order = {form->Picture1, form->HScroll1};
        // The start click leaves the focus on the slider, so the chain is started from the picture
        // area by hand.
        form->Picture1->setFocus(Qt::OtherFocusReason);
    } else {
        order = {form->Command1, form->Command2};
    }
    for (std::int16_t i = 0; i <= 34; ++i)
        order.push_back(&form->Picture2[i]);
    QCOMPARE(order.size(), std::size_t(37));
    QCOMPARE(QApplication::focusWidget(), order.front());

    const std::size_t n = order.size();
    for (std::size_t press = 1; press <= n; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
        // Forward press p lands on p mod n; backward goes to the end first. With n = 37, press 1
        // gives 36, press 36 gives 1 and press 37 gives 0, back where it began.
        const std::size_t expected = forward ? press % n : (n - press % n) % n;
        QVERIFY2(QApplication::focusWidget() == order[expected],
                 qPrintable(QStringLiteral("press %1 gave %2").arg(press).arg(
                     QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("none"))));
    }
    // Moving the focus runs no handler.
    const std::vector<std::string> expectedCalls =
        viewing ? std::vector<std::string>{"Command1_Click", "HScroll1_Change"} : std::vector<std::string>{};
    // In the viewing phase the start click and its Change stay recorded, since the records are not
    // reset after it; Tab adds nothing.
    QCOMPARE(handlerCalls(), expectedCalls);
}

void WindowLifeTest::startButton_data()
{
    QTest::addColumn<bool>("oldest");
    QTest::addColumn<int>("value");
    QTest::newRow("...170 Ma") << true << 34;
    QTest::newRow("...0 Ma") << false << 0;
}

void WindowLifeTest::startButton()
{
    QFETCH(bool, oldest);
    QFETCH(int, value);
    auto form = openForm();
    QVERIFY(form);
    toolkit::PushButton* button = oldest ? form->Command1 : form->Command2;
    const std::string handler = oldest ? "Command1_Click" : "Command2_Click";
    QCOMPARE(button->text(), oldest ? QStringLiteral("...170 Ma") : QStringLiteral("...0 Ma"));

    // What the slider's Change handler finds when it runs inside the start
    // handler: the start panel already hidden, the viewer panel not yet shown.
    struct Seen {
        bool startPanelShown, viewerPanelShown;
        int value;
    };
    // ObserveHandlers' callback gets each handler's name as it runs, so the panels' visibility and
    // the value are captured inside the Change.
    std::vector<Seen> seenAtChange;
    const ObserveHandlers observe([&](std::string_view h) {
        if (h == "HScroll1_Change")
            seenAtChange.push_back({form->Frame2->isVisible(), form->Frame1->isVisible(), form->HScroll1->value()});
    });
    QSignalSpy changes(form->HScroll1, &toolkit::HScrollBar::change);
    QSignalSpy scrolls(form->HScroll1, &toolkit::HScrollBar::scroll);

    QVERIFY(clickWhereShown(*form, button, button->rect().center()));

    // The start handler runs first and the Change is raised once from within it, with no Scroll.
    QCOMPARE(handlerCalls(), (std::vector<std::string>{handler, "HScroll1_Change"}));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(scrolls.count(), 0);
    QCOMPARE(seenAtChange.size(), std::size_t(1));
    QVERIFY(!seenAtChange[0].startPanelShown);
    QVERIFY(!seenAtChange[0].viewerPanelShown);
    // The Change comes with the chosen end's value even for ...170 Ma, where the slider already
    // held 34.
    QCOMPARE(seenAtChange[0].value, value);

    QVERIFY(!form->Frame2->isVisible());
    QVERIFY(!button->isVisible());
    QVERIFY(form->Frame1->isVisible());
    QVERIFY(form->HScroll1->isVisible());
    QVERIFY(form->Picture1->isVisible());
    QVERIFY(form->Label2->isVisible());
    QVERIFY(form->Label3->isVisible());
    QCOMPARE(form->HScroll1->value(), value);

    // The thumb stands at the chosen end of the track.
    const QRect groove = scrollBarPart(form->HScroll1, QStyle::SC_ScrollBarGroove);
    const QRect thumb = scrollBarPart(form->HScroll1, QStyle::SC_ScrollBarSlider);
    // With 34 at the left end, the oldest choice puts the thumb against the groove's left edge and
    // 0 Ma against its right edge.
    if (oldest)
        QCOMPARE(thumb.left(), groove.left());
    else
        QCOMPARE(thumb.right(), groove.right());

    // Moving the slider to either end never brings the start panel back.
    form->HScroll1->setFocus(Qt::OtherFocusReason);
    // End gives 0 and Home gives 34, each raising the slider's Change.
    QTest::keyClick(form->HScroll1, Qt::Key_End);
    QCOMPARE(form->HScroll1->value(), 0);
    QTest::keyClick(form->HScroll1, Qt::Key_Home);
    QCOMPARE(form->HScroll1->value(), 34);
    QVERIFY(!form->Frame2->isVisible());
    QVERIFY(form->Frame1->isVisible());
    // Exactly one start handler ran in all: the one clicked.
    QCOMPARE(countCalls("Command1_Click") + countCalls("Command2_Click"), 1);
}

void WindowLifeTest::focusAfterStartButton_data()
{
    QTest::addColumn<bool>("oldest");
    QTest::addColumn<int>("key");  // pressed on the focused button; 0: a click
    QTest::newRow("...170 Ma, click") << true << 0;
    QTest::newRow("...0 Ma, click") << false << 0;
    QTest::newRow("...170 Ma, Space") << true << int(Qt::Key_Space);
    QTest::newRow("...0 Ma, Tab and Space") << false << int(Qt::Key_Space);
    QTest::newRow("...170 Ma, Return") << true << int(Qt::Key_Return);
    QTest::newRow("...0 Ma, Tab and keypad Enter") << false << int(Qt::Key_Enter);
}

// The start panel hides with the focused button on it: the focus goes to the
// time slider, and the window's arrow keys step the maps at once.
void WindowLifeTest::focusAfterStartButton()
{
    QFETCH(bool, oldest);
    QFETCH(int, key);
    auto form = openForm();
    QVERIFY(form);
    QWindow* window = form->windowHandle();
    QVERIFY(window);
    toolkit::PushButton* button = oldest ? form->Command1 : form->Command2;
    // Command1 holds the focus at start, so the ...0 Ma rows first press Tab once to reach
    // Command2; keypad Enter needs the keypad modifier to be told apart from Return.
    if (key != 0) {
        if (!oldest)
            QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button);
        QTest::keyClick(window, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    } else {
        QVERIFY(clickWhereShown(*form, button, button->rect().center()));
    }
    QVERIFY(form->Frame1->isVisible());
    QCOMPARE(QApplication::focusWidget(), form->HScroll1);

    // Keys go to the window, not the slider, so they reach it only through the focus; Right lowers
    // 34 to 33 and Left raises 0 to 1.
    QTest::keyClick(window, oldest ? Qt::Key_Right : Qt::Key_Left);
    const int expected = oldest ? 33 : 1;
    QCOMPARE(form->HScroll1->value(), expected);
    QCOMPARE(form->Picture1->picture().cacheKey(), form->Picture2[std::int16_t(expected)].picture().cacheKey());
    // The arrow key adds a second Change, and the picture area shows the holder at the new value.
    QCOMPARE(handlerCalls(), (std::vector<std::string>{oldest ? "Command1_Click" : "Command2_Click", "HScroll1_Change",
                                                       "HScroll1_Change"}));
}

void WindowLifeTest::clicksRunNoHandler_data()
{
    QTest::addColumn<bool>("viewing");
    QTest::addColumn<QString>("control");  // empty: the window itself
    QTest::addColumn<QPoint>("pos");       // in the control's own coordinates
    QTest::newRow("prompt") << false << "Label1" << QPoint(60, 15);
    QTest::newRow("start panel") << false << "Frame2" << QPoint(5, 5);
    QTest::newRow("window, start phase") << false << "" << QPoint(100, 400);
    QTest::newRow("scale -170") << true << "Label3" << QPoint(10, 12);
    QTest::newRow("scale -150") << true << "Label4" << QPoint(10, 12);
    QTest::newRow("scale -100") << true << "Label5" << QPoint(10, 12);
    QTest::newRow("scale -50") << true << "Label6" << QPoint(10, 12);
    QTest::newRow("scale 0") << true << "Label7" << QPoint(5, 12);
    QTest::newRow("viewer panel") << true << "Frame1" << QPoint(400, 435);
    QTest::newRow("picture area") << true << "Picture1" << QPoint(300, 200);
    QTest::newRow("window margin, viewing phase") << true << "" << QPoint(1, 200);
}

void WindowLifeTest::clicksRunNoHandler()
{
    QFETCH(bool, viewing);
    QFETCH(QString, control);
    QFETCH(QPoint, pos);
    auto form = openForm();
    QVERIFY(form);
    if (viewing) {
        QVERIFY(clickWhereShown(*form, form->Command1, form->Command1->rect().center()));
        resetRecords();
    }
    // An empty control name means the form itself; any other name is looked up as a child's object
    // name.
    QWidget* target = control.isEmpty() ? form.get() : form->findChild<QWidget*>(control);
    QVERIFY(target);
    QVERIFY2(clickWhereShown(*form, target, pos), "the click would not land on that control");
    // A double-click at the same point follows the single click, and neither may run a handler or
    // end the program.
    QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, pos);
    QCOMPARE(handlerCalls(), std::vector<std::string>{});
    QCOMPARE(endProgramCalls(), 0);
}

void WindowLifeTest::signatureClickEndsProgram()
{
    auto form = openForm();
    QVERIFY(form);
    // The ...0 Ma button leads to the viewing phase, where the signature label is shown, and the
    // records of that start are cleared.
    QVERIFY(clickWhereShown(*form, form->Command2, form->Command2->rect().center()));
    resetRecords();
    QCOMPARE(form->Label2->caption(), QStringLiteral("tazvern"));
    QVERIFY(clickWhereShown(*form, form->Label2, form->Label2->rect().center()));
    QCOMPARE(handlerCalls(), std::vector<std::string>{"Label2_Click"});
    // The click runs only the label's handler, which ends the program exactly once.
    QCOMPARE(endProgramCalls(), 1);

    // A press that leaves the label before its release is no click.
    resetRecords();
    QTest::mousePress(form->Label2, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(form->Label2, Qt::LeftButton, Qt::NoModifier, QPoint(5, 40));
    QCOMPARE(endProgramCalls(), 0);
}

void WindowLifeTest::signatureHiddenInStartPhase()
{
    auto form = openForm();
    QVERIFY(form);
    const QPoint place = form->Label2->mapTo(form.get(), form->Label2->rect().center());
    // In the start phase the signature is not the widget at its own centre, so a click there
    // reaches some other widget and nothing may run.
    QVERIFY(form->childAt(place) != form->Label2);
    QTest::mouseClick(form.get(), Qt::LeftButton, Qt::NoModifier, place);
    QCOMPARE(handlerCalls(), std::vector<std::string>{});
    QCOMPARE(endProgramCalls(), 0);
}

QTEST_MAIN(WindowLifeTest)
#include "test_window_life.moc"
