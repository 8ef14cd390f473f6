#pragma once

#include "qtprint.h"

#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Answers modal dialogs the way an operator would: each time a new modal widget becomes
// active, records the texts it shows and runs the next queued answer on it. Unanswered
// dialogs are rejected, so a test never hangs on an unexpected one; `unexpected` counts them.
// A dialog is forgotten the moment it hides, so the same dialog shown again is answered again.
class ModalAnswerer
{
public:
    using Answer = std::function<void(QWidget *)>;

    ModalAnswerer();
    ~ModalAnswerer();

    ModalAnswerer &then(Answer answer);
    // Clicks the button whose objectName or visible text (without '&') is `button`.
    ModalAnswerer &click(const QString &button);

    static void clickButton(QWidget *dialog, const QString &button);
    static QStringList textsOf(QWidget *dialog);

    QStringList shown;  // all texts of all dialogs, in order
    QStringList titles; // window titles, one per dialog
    int unexpected = 0; // dialogs that found no queued answer
    int pending() const { return int(m_answers.size()); }

private:
    void poll();
    void forget(QObject *dialog);
    QTimer m_timer;
    QList<Answer> m_answers;
    QList<QPointer<QWidget>> m_open;
    std::unique_ptr<QObject> m_hideWatch; // tells forget() of every answered dialog that hides
};
