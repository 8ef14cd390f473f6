/*
 * Watches for modal dialogs from a 5 ms timer and answers them from a queue, in the order the
 * answers were added. poll() finds the active modal widget, notes its title and texts, then runs
 * the next answer or dismisses the dialog. m_open holds the dialogs already dealt with, so one
 * that stays open is not answered again on the next tick. An event filter takes a dialog out of
 * m_open as it hides. The timer needs a running event loop, which a dialog's exec() provides.
 */
#include "modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>

namespace {

class VigiaOcultacao : public QObject
{
public:
    explicit VigiaOcultacao(std::function<void(QObject *)> ocultou) : m_ocultou(std::move(ocultou)) {}
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Hide)
            m_ocultou(objeto);
        // False lets the event go on to the dialog; the filter observes and never consumes.
        return false;
    }

private:
    std::function<void(QObject *)> m_ocultou;
};

} // namespace

ModalAnswerer::ModalAnswerer()
    : m_hideWatch(std::make_unique<VigiaOcultacao>([this](QObject *dialog) { forget(dialog); }))
{
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
    m_timer.start();
}

ModalAnswerer::~ModalAnswerer()
{
    m_timer.stop();
}

ModalAnswerer &ModalAnswerer::then(Answer answer)
{
    m_answers.append(std::move(answer));
    return *this;
}

ModalAnswerer &ModalAnswerer::click(const QString &button)
{
    return then([button](QWidget *dialog) { clickButton(dialog, button); });
}

void ModalAnswerer::clickButton(QWidget *dialog, const QString &button)
{
    const auto buttons = dialog->findChildren<QAbstractButton *>();
    for (QAbstractButton *b : buttons) {
        // A button labelled "&Sim" matches "Sim"; the first match wins.
        QString text = b->text();
        text.remove(QLatin1Char('&'));
        if (b->objectName() == button || text == button) {
            b->click();
            return;
        }
    }
    qWarning("ModalAnswerer: no button '%s'", qPrintable(button));
    if (auto *d = qobject_cast<QDialog *>(dialog))
        d->reject();
    else
        dialog->close();
}

QStringList ModalAnswerer::textsOf(QWidget *dialog)
{
    QStringList texts;
    if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
        texts << box->text();
        return texts;
    }
    for (QLabel *label : dialog->findChildren<QLabel *>())
        if (!label->text().isEmpty() && label->isVisibleTo(dialog))
            texts << label->text();
    for (QTextEdit *edit : dialog->findChildren<QTextEdit *>())
        texts << edit->toPlainText();
    for (QPlainTextEdit *edit : dialog->findChildren<QPlainTextEdit *>())
        texts << edit->toPlainText();
    return texts;
}

// Without this, a dialog hidden and shown again between two ticks would still be in m_open and get
// no answer. Entries of destroyed dialogs, now null, go too.
void ModalAnswerer::forget(QObject *dialog)
{
    m_open.erase(std::remove_if(m_open.begin(), m_open.end(),
                                [dialog](const QPointer<QWidget> &w) { return !w || w.data() == dialog; }),
                 m_open.end());
}

void ModalAnswerer::poll()
{
    // Forget dialogs that have closed, so a dialog shown again is answered again.
    m_open.erase(
        std::remove_if(m_open.begin(), m_open.end(), [](const QPointer<QWidget> &w) { return !w || !w->isVisible(); }),
        m_open.end());
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || m_open.contains(modal))
        return;
    m_open.append(modal);
    // Installing the same filter again on a dialog shown twice does not make it run twice.
    modal->installEventFilter(m_hideWatch.get());
    // Recorded before the answer runs, since the answer may close the dialog.
    titles << modal->windowTitle();
    shown << textsOf(modal);
    if (m_answers.isEmpty()) {
        ++unexpected;
        if (auto *d = qobject_cast<QDialog *>(modal))
            d->reject();
        else
            modal->close();
        return;
    }
    Answer answer = m_answers.takeFirst();
    answer(modal);
}
