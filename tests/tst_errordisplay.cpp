/*
 * Checks what the user gets to see when something fails: the wording and title of the message,
 * what guarded code does with an exception, and the message boxes themselves. Tests of guarded
 * code read the requests back from a MessageRecorder. The last two tests create no recorder and
 * let a real modal box open, which a timer started beforehand inspects and closes.
 */
#include "platform/applicationsetup.h"
#include "platform/errordisplay.h"
#include "platform/guarded.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <stdexcept>

class TestErrorDisplay : public QObject
{
    Q_OBJECT

private slots:
    void fullStop_data();
    void fullStop();
    void title_data();
    void title();
    void guardedShowsAndGoesOn();
    void guardedSlotStopsTheHandler();
    void realBoxIsApplicationModal();
    void realQuestionHasGermanButtons();
};

// The last character decides: a full stop is added when its code lies above that of the full stop
// (46). Blank, !, ), comma, hyphen and apostrophe lie below and stay as they are.
void TestErrorDisplay::fullStop_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "Unable to write to /x/schema.ini"
                           << "Unable to write to /x/schema.ini.";
    // There is no last character to look at, so the text stays empty instead of turning into a
    // lone full stop.
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("full stop") << "Fertig."
                               << "Fertig.";
    QTest::newRow("blank") << "Ende "
                           << "Ende ";
    QTest::newRow("exclamation") << "Halt!"
                                 << "Halt!";
    QTest::newRow("parenthesis") << "(x)"
                                 << "(x)";
    QTest::newRow("comma") << "a,"
                           << "a,";
    QTest::newRow("minus") << "a-"
                           << "a-";
    QTest::newRow("apostrophe") << "'$'"
                                << "'$'";
    // The slash has code 47, the first one above the full stop, and marks the boundary of the
    // rule.
    QTest::newRow("slash is above the full stop") << "a/"
                                                  << "a/.";
    QTest::newRow("digit") << "a1"
                           << "a1.";
    QTest::newRow("colon") << "a:"
                           << "a:.";
    QTest::newRow("umlaut") << "Grün"
                            << "Grün.";
    QTest::newRow("conversion error") << "'$' is not a valid integer value"
                                      << "'$' is not a valid integer value.";
}

void TestErrorDisplay::fullStop()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ErrorDisplay::withFullStop(message), shown);
}

// The title is the file name up to its first dot. The first character keeps its case and the rest
// turns to lower case, so tintVane gives tintvane and TINTVANE.EXE gives Tintvane.
void TestErrorDisplay::title_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "/usr/bin/tintvane"
                           << "tintvane";
    QTest::newRow("upper case") << "/opt/TINTVANE.EXE"
                                << "Tintvane";
    QTest::newRow("mixed") << "/opt/tintVane"
                           << "tintvane";
    QTest::newRow("first dot") << "/opt/Tint.vane.bin"
                               << "Tint";
    // The directory has to be removed before the dot is searched for; otherwise this path would be
    // cut at "a".
    QTest::newRow("dot in directory") << "/home/a.b/Farben"
                                      << "Farben";
    QTest::newRow("umlauts") << "/opt/ÄÖÜ"
                             << "Äöü";
}

void TestErrorDisplay::title()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(ErrorDisplay::applicationTitleFor(path), title);
}

void TestErrorDisplay::guardedShowsAndGoesOn()
{
    MessageRecorder recorder;
    bool after = false;
    guarded([&] {
        throw std::runtime_error("'$' is not a valid integer value");
        // Must stay unreached: the exception ends the guarded function, and guarded() returns
        // normally afterwards.
        after = true;
    });
    guarded([] { throw std::runtime_error("plain failure"); });
    QVERIFY(!after);
    QCOMPARE(recorder.requests().size(), 2);
    const AppMessageBox::Request &first = recorder.requests().at(0);
    QCOMPARE(first.text, QStringLiteral("'$' is not a valid integer value."));
    QCOMPARE(first.title, ErrorDisplay::applicationTitle());
    // The title is expected to be this test program's own name, so renaming the executable means
    // changing this text.
    QCOMPARE(first.title, QStringLiteral("tst_errordisplay"));
    QCOMPARE(first.icon, AppMessageBox::Icon::Error);
    QCOMPARE(first.buttons, AppMessageBox::Buttons::Ok);
    QCOMPARE(recorder.requests().at(1).text, QStringLiteral("plain failure."));
}

void TestErrorDisplay::guardedSlotStopsTheHandler()
{
    // The struct needs no Q_OBJECT, as the connection uses a function pointer and declares no
    // signals or slots of its own.
    struct Handler : QObject
    {
        int steps = 0;
        void run()
        {
            ++steps;
            throw std::runtime_error("stop");
        }
    } handler;
    QObject sender;
    MessageRecorder recorder;
    // Exceptions must not pass through Qt's signal emission, so the wrapped slot has to stop them
    // itself.
    QObject::connect(&sender, &QObject::objectNameChanged, &handler,
                     guardedSlot(&handler, &Handler::run));
    sender.setObjectName(QStringLiteral("a"));
    // A different name is needed, since setting the same one again emits no signal. Two steps show
    // that the connection outlives the first exception.
    sender.setObjectName(QStringLiteral("b"));
    QCOMPARE(handler.steps, 2);
    QCOMPARE(recorder.requests().size(), 2);
}

void TestErrorDisplay::realBoxIsApplicationModal()
{
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Qt::WindowModality modality = Qt::NonModal;
    QString text;
    // The box blocks in its own event loop, so the timer must be set before show() is called; it
    // then fires while the box is open.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        // The values are copied out here because the box is gone once show() has returned.
        modality = box->windowModality();
        text = box->text();
        // The click ends the box's event loop and lets the test go on.
        box->button(QMessageBox::Ok)->click();
    });
    ErrorDisplay::show(QStringLiteral("Unable to write to /nowhere/schema.ini"));
    QCOMPARE(modality, Qt::ApplicationModal);
    QCOMPARE(text, QStringLiteral("Unable to write to /nowhere/schema.ini."));
}

void TestErrorDisplay::realQuestionHasGermanButtons()
{
    // Comes before the box is created, so that its buttons are built with the application already
    // set up.
    ApplicationSetup::prepare(*qobject_cast<QApplication *>(QCoreApplication::instance()));
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        icon = box->icon();
        for (QAbstractButton *button : box->buttons())
            buttons << button->text();
        box->button(QMessageBox::No)->click();
    });
    const auto answer
        = AppMessageBox::show(QStringLiteral("Überschreiben ?"), QStringLiteral("Warnung"),
                              AppMessageBox::Icon::Question, AppMessageBox::Buttons::YesNo);
    QCOMPARE(answer, AppMessageBox::Result::No);
    QCOMPARE(icon, QMessageBox::Question);
    // The order of the buttons depends on the platform's style, so the captions are compared
    // sorted. The ampersands mark the keyboard shortcuts and belong to the text.
    buttons.sort();
    QCOMPARE(buttons, QStringList({ "&Ja", "&Nein" }));
}

// The tests show widgets, so they need the QApplication that this main function creates.
QTEST_MAIN(TestErrorDisplay)
#include "tst_errordisplay.moc"
