// Where the keyboard focus goes when a panel hides with it, on a small
// window of the toolkit's own controls:
//   a button on the window, panel A with a button, panel B with a picture
//   box and a scroll bar, in that Tab order.
#include "toolkit/hscroll_bar.h"
#include "toolkit/panel.h"
#include "toolkit/picture_box.h"
#include "toolkit/push_button.h"
#include "toolkit/tool_window.h"
#include "toolkit/toolkit_setup.h"

#include <QApplication>
#include <QTest>

namespace {

struct SmallWindow {
    toolkit::ToolWindow window;
    toolkit::PushButton* onWindow = new toolkit::PushButton(&window);
    toolkit::Panel* panelA = new toolkit::Panel(&window);
    toolkit::PushButton* inA = new toolkit::PushButton(panelA);
    toolkit::Panel* panelB = new toolkit::Panel(&window);
    toolkit::PictureBox* pictureInB = new toolkit::PictureBox(panelB);
    toolkit::HScrollBar* barInB = new toolkit::HScrollBar(panelB);

    SmallWindow()
    {
        window.setClientSize(QSize(300, 200));
        onWindow->setGeometry(0, 0, 50, 20);
        panelA->setGeometry(0, 30, 300, 50);
        inA->setGeometry(5, 5, 50, 20);
        panelB->setGeometry(0, 100, 300, 100);
        pictureInB->setGeometry(0, 0, 100, 50);
        barInB->setGeometry(0, 60, 300, 20);
        QWidget::setTabOrder(onWindow, inA);
        QWidget::setTabOrder(inA, pictureInB);
        QWidget::setTabOrder(pictureInB, barInB);
    }
};

}  // namespace

class FocusRuleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { toolkit::setUpToolkit(); }
    void panelHides_data();
    void panelHides();
};

void FocusRuleTest::panelHides_data()
{
    QTest::addColumn<bool>("focusInA");      // the focus on A's button, else on the window's
    QTest::addColumn<bool>("barShowsFirst"); // B shows before A hides, else after
    QTest::addColumn<QString>("focusAfterHide");
    QTest::addColumn<QString>("focusAfterShow");
    // Hidden with the focus, B still hidden: Qt's next control that shows,
    // then the scroll bar as soon as it shows.
    QTest::newRow("with the focus, bar shows after") << true << false << "onWindow" << "barInB";
    QTest::newRow("with the focus, bar already shows") << true << true << "barInB" << "barInB";
    // A panel that hides or shows without the focus moves nothing.
    QTest::newRow("without the focus, bar shows after") << false << false << "onWindow" << "onWindow";
    QTest::newRow("without the focus, bar already shows") << false << true << "onWindow" << "onWindow";
}

void FocusRuleTest::panelHides()
{
    QFETCH(bool, focusInA);
    QFETCH(bool, barShowsFirst);
    QFETCH(QString, focusAfterHide);
    QFETCH(QString, focusAfterShow);

    SmallWindow w;
    w.onWindow->setObjectName("onWindow");
    w.inA->setObjectName("inA");
    w.pictureInB->setObjectName("pictureInB");
    w.barInB->setObjectName("barInB");
    w.panelB->setVisible(false);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));

    (focusInA ? static_cast<QWidget*>(w.inA) : w.onWindow)->setFocus(Qt::OtherFocusReason);
    if (barShowsFirst)
        w.panelB->setVisible(true);
    const auto focusName = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "none"; };

    w.panelA->setVisible(false);
    QCOMPARE(focusName(), focusAfterHide);
    w.panelB->setVisible(true);
    QCOMPARE(focusName(), focusAfterShow);

    // Once given, the focus is not taken again by a later show.
    w.onWindow->setFocus(Qt::OtherFocusReason);
    w.panelB->setVisible(false);
    w.panelB->setVisible(true);
    QCOMPARE(focusName(), QStringLiteral("onWindow"));
}

QTEST_MAIN(FocusRuleTest)
#include "test_focus_rule.moc"
