/*
 * Lets tests answer message boxes without a user, and read or move a window's controls by their
 * object names. MessageRecorder holds a responder for as long as it lives; the responder notes
 * each request and then uses up the queued answers in order. The strip functions grab the painted
 * widget and look at single pixels, placed by markedColumn().
 */
#include "testsupport.h"

#include "platform/channelsliders.h"
#include "platform/gradientstrip.h"
#include "platform/trackbar.h"

#include <QImage>
#include <QLabel>

MessageRecorder::MessageRecorder()
{
    m_scope
        = std::make_unique<ScopedMessageResponder>([this](const AppMessageBox::Request &request) {
              m_requests.append(request);
              if (!m_answers.isEmpty())
                  return m_answers.takeFirst();
              return request.buttons == AppMessageBox::Buttons::Ok ? AppMessageBox::Result::Ok
                                                                   : AppMessageBox::Result::No;
          });
}

MessageRecorder::~MessageRecorder() = default;

QString statusHint(const QWidget *window)
{
    return namedChild<QLabel>(window, "hintPanel")->text();
}

QString statusCode(const QWidget *window)
{
    return namedChild<QLabel>(window, "codePanel")->text();
}

QColor slidersColour(const QWidget *window)
{
    return namedChild<ChannelSliders>(window, "channelSliders")->colour();
}

void moveSliders(QWidget *window, int first, int second, int third)
{
    namedChild<TrackBar>(window, "redSlider")->setValue(first);
    namedChild<TrackBar>(window, "greenSlider")->setValue(second);
    namedChild<TrackBar>(window, "blueSlider")->setValue(third);
}

namespace {
// Every fourth pixel of a hatched row is marked, starting further right in each row.
int markedColumn(int row)
{
    // Rows 0, 1, 2 and 3 give columns 0, 3, 2 and 1; the outer % 4 turns the 4 of row 0 into 0.
    return (4 - row % 4) % 4;
}
} // namespace

QColor paintedRowColour(GradientStrip *strip, int row)
{
    // The column after a marked one is unmarked and shows the row's own colour; in row 1 that is
    // (3 + 1) % 4 = 0.
    return QColor(strip->grab().toImage().pixel((markedColumn(row) + 1) % 4, row));
}

bool paintedRowInGamut(GradientStrip *strip, int row)
{
    const QImage painted = strip->grab().toImage();
    // Without hatching both pixels have the same colour, which relies on a row being of one colour
    // across its width.
    return painted.pixel(markedColumn(row), row) == painted.pixel((markedColumn(row) + 1) % 4, row);
}
