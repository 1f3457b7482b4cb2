#include "forms/aboutbox.h"
#include "platform/applicationsetup.h"

#include <QApplication>
#include <QFontInfo>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {
// Result a dialog gets when a test has to end it because it would otherwise hang.
constexpr int stuck = 99;

template<typename T> T *control(const AboutBox &box, const char *name)
{
    return box.findChild<T *>(QLatin1String(name));
}

// Shows the box modally, runs step inside the modal loop and returns exec()'s result.
template<typename Step> int execWith(AboutBox &box, Step step)
{
    QTimer::singleShot(0, &box, [&box, step] {
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        step();
    });
    // Ends a showing that the step failed to end, so the test fails instead of hanging.
    QTimer rescue;
    rescue.setSingleShot(true);
    QObject::connect(&rescue, &QTimer::timeout, &box, [&box] { box.done(stuck); });
    rescue.start(10000);
    return box.exec();
}
} // namespace

class TestAboutBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void texts_data();
    void texts();
    void geometry_data();
    void geometry();
    void frameAndAppearance();
    void programIcon();
    void centredOnScreen();
    void okHasFocusAndIsDefault();
    void keys_data();
    void keys();
    void clickingOkAccepts();
    void closeEndsModalShowing();
};

// The font substitutions of the program's start-up; without them the captions get whatever face
// fontconfig picks for an unknown family, which need not be metric-compatible.
void TestAboutBox::initTestCase()
{
    ApplicationSetup::prepare(*qobject_cast<QApplication *>(QCoreApplication::instance()));
}

void TestAboutBox::texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("product") << "productName"
                             << "Tintvane";
    QTest::newRow("version") << "version"
                             << "Version 2.0";
    QTest::newRow("comments") << "comments"
                              << "Freeware";
}

void TestAboutBox::texts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    AboutBox box;
    QCOMPARE(box.windowTitle(), QStringLiteral("Tintvane"));
    const auto *label = box.findChild<QLabel *>(name);
    QVERIFY(label);
    QCOMPARE(label->text(), text);

    const auto *notice = control<QLabel>(box, "copyright");
    QVERIFY(notice);
    QVERIFY(!notice->text().trimmed().isEmpty());
    QCOMPARE(control<QPushButton>(box, "okButton")->text(), QStringLiteral("OK"));
}

void TestAboutBox::geometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("place");
    // A zero width or height: the control sizes itself, only its position is given.
    QTest::newRow("infoPanel") << "infoPanel"
                               << "AboutBox" << QRect(8, 8, 185, 129);
    QTest::newRow("programIcon") << "programIcon"
                                 << "infoPanel" << QRect(24, 16, 32, 32);
    QTest::newRow("productName") << "productName"
                                 << "infoPanel" << QRect(88, 16, 0, 0);
    QTest::newRow("version") << "version"
                             << "infoPanel" << QRect(88, 40, 0, 0);
    QTest::newRow("copyright") << "copyright"
                               << "infoPanel" << QRect(24, 72, 0, 0);
    QTest::newRow("comments") << "comments"
                              << "infoPanel" << QRect(24, 96, 0, 0);
    QTest::newRow("okButton") << "okButton"
                              << "AboutBox" << QRect(63, 148, 75, 25);
}

void TestAboutBox::geometry()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, place);
    AboutBox box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    QCOMPARE(box.size(), QSize(202, 183));
    QCOMPARE(box.minimumSize(), QSize(202, 183));
    QCOMPARE(box.maximumSize(), QSize(202, 183));

    const auto *widget = box.findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QCOMPARE(widget->pos(), place.topLeft());
    if (!place.size().isEmpty()) {
        QCOMPARE(widget->size(), place.size());
    } else {
        // Self-sized texts must fit inside the panel.
        QVERIFY(!widget->size().isEmpty());
        QVERIFY(widget->parentWidget()->rect().contains(widget->geometry()));
    }
}

void TestAboutBox::frameAndAppearance()
{
    AboutBox box;
    const Qt::WindowFlags flags = box.windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

    QCOMPARE(box.palette().color(QPalette::Window),
             QApplication::palette().color(QPalette::Button));
    // The layout's face, or the first metric-compatible one installed, and really that face.
    const QString family = box.font().family();
    QVERIFY2(QStringList({ "MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arimo",
                           "Arial", "DejaVu Sans" })
                 .contains(family),
             qPrintable(family));
    QCOMPARE(QFontInfo(box.font()).family(), family);
    QCOMPARE(box.font().pixelSize(), 11);

    const auto *panel = control<QFrame>(box, "infoPanel");
    QVERIFY(panel->autoFillBackground());
    QVERIFY(panel->frameWidth() > 0);
    QVERIFY(control<QLabel>(box, "comments")->wordWrap());
}

void TestAboutBox::programIcon()
{
    AboutBox box;
    const auto *icon = control<QLabel>(box, "programIcon");
    QVERIFY(icon->hasScaledContents());
    const QPixmap shown = icon->pixmap();
    QVERIFY(!shown.isNull());
    QCOMPARE(shown.size(), QSize(32, 32));

    // The picture is a 16-colour icon.
    const QImage picture(QStringLiteral(":/tintvane.png"));
    QCOMPARE(picture.size(), QSize(32, 32));
    QVERIFY(picture.format() == QImage::Format_Indexed8 || picture.format() == QImage::Format_Mono);
    QVERIFY(picture.colorCount() <= 16);
}

void TestAboutBox::centredOnScreen()
{
    AboutBox box;
    // A position of its own keeps Qt from centring the dialog; the box must do it itself.
    box.move(5, 5);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QRect available = box.screen()->availableGeometry();
    const QPoint offset = box.frameGeometry().center() - available.center();
    QVERIFY2(
        qAbs(offset.x()) <= 1 + (box.frameGeometry().width() - box.width())
            && qAbs(offset.y()) <= 1 + (box.frameGeometry().height() - box.height()),
        qPrintable(QStringLiteral("off the centre by %1, %2").arg(offset.x()).arg(offset.y())));
}

void TestAboutBox::okHasFocusAndIsDefault()
{
    AboutBox box;
    auto *ok = control<QPushButton>(box, "okButton");
    box.show();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    QCOMPARE(QApplication::focusWidget(), ok);
    QVERIFY(ok->isDefault());
}

void TestAboutBox::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Return") << int(Qt::Key_Return) << true;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << true;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
}

void TestAboutBox::keys()
{
    QFETCH(int, key);
    QFETCH(bool, closes);
    AboutBox box;
    bool openAfterKey = false;
    const int result = execWith(box, [&box, &openAfterKey, key] {
        // The key goes where the keyboard sends it: the focused control, then its parents.
        QWidget *target = QApplication::focusWidget();
        QVERIFY(target);
        QTest::keyClick(target, Qt::Key(key));
        openAfterKey = box.isVisible();
        if (openAfterKey)
            box.done(QDialog::Rejected);
    });
    QCOMPARE(openAfterKey, !closes);
    QCOMPARE(result, closes ? int(QDialog::Accepted) : int(QDialog::Rejected));
}

void TestAboutBox::clickingOkAccepts()
{
    AboutBox box;
    const int result = execWith(
        box, [&box] { QTest::mouseClick(control<QPushButton>(box, "okButton"), Qt::LeftButton); });
    QCOMPARE(result, int(QDialog::Accepted));
}

void TestAboutBox::closeEndsModalShowing()
{
    AboutBox box;
    // Twice: the box is shown again after being closed, as the menu command does.
    for (int showing = 0; showing < 2; ++showing) {
        const int result = execWith(box, [&box] { box.close(); });
        QCOMPARE(result, int(QDialog::Rejected));
        QVERIFY(!box.isVisible());
    }
}

QTEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
