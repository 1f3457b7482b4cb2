/*
 * Each request is logged before the lambda given to the ScopedMessageResponder picks its answer.
 */
#include "testsupport.h"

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

// m_scope is declared last, so it goes before the lists its lambda uses.
MessageRecorder::~MessageRecorder() = default;
