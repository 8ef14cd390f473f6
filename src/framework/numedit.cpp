/*
 * Connects the text rules of NumEditLogic to a Qt line edit. keyPressEvent turns a key into one
 * character, offers it to OnKeyPress and passes text, caret and selection to digitar, then puts
 * the result back. The number itself is not stored: Value() parses the text at each call. Gaining
 * focus rewrites the text in fixed format, losing it checks the range, and paintEvent draws
 * textoExibido() without changing the text.
 */
#include "framework/numedit.h"

#include "framework/numeditlogic.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

TNumEdit::TNumEdit(QWidget *parent) : QLineEdit(parent)
{
    QLineEdit::setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(NumEditLogic::formatoFixo(0, m_decimals, formatoNumerico().decimal));
}

double TNumEdit::Value() const
{
    return NumEditLogic::analisar(text(), formatoNumerico().decimal);
}

void TNumEdit::setValue(double value)
{
    // The number is rounded to the decimals shown: with two of them, setting 1.239 makes Value()
    // return 1.24.
    setText(NumEditLogic::formatoFixo(value, m_decimals, formatoNumerico().decimal));
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::setDecimals(int decimals)
{
    // Read before m_decimals changes. Fewer decimals lose digits for good: 1.26 set to one decimal
    // becomes 1.3, and going back to two gives 1.30.
    const double valor = Value();
    m_decimals = qBound(0, decimals, 255);
    setValue(valor);
}

void TNumEdit::setAlignmentHorizontal(Qt::Alignment alignment)
{
    // Only the horizontal part of the argument is used.
    QLineEdit::setAlignment((alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    if (hasFocus())
        selectAll();
}

void TNumEdit::setShowSeparator(bool show)
{
    if (show == m_showSeparator)
        return;
    m_showSeparator = show;
    update();
}

QString TNumEdit::textoExibido() const
{
    const FormatoNumerico f = formatoNumerico();
    // With a comma for decimals and a point for thousands, 1234.5 gives "1.234,50" grouped and
    // "1234,50" plain.
    return m_showSeparator ? NumEditLogic::formatoAgrupado(Value(), m_decimals, f.decimal, f.milhar)
                           : NumEditLogic::formatoFixo(Value(), m_decimals, f.decimal);
}

void TNumEdit::keyPressEvent(QKeyEvent *event)
{
    // Stays null only until one branch below picks a character; the last branch returns.
    QChar tecla;
    if (event->matches(QKeySequence::Copy))
        tecla = NumEditLogic::kCopiar;
    else if (event->matches(QKeySequence::Paste))
        tecla = NumEditLogic::kColar;
    else if (event->matches(QKeySequence::Cut))
        tecla = NumEditLogic::kRecortar;
    else if (event->key() == Qt::Key_Backspace)
        tecla = NumEditLogic::kBackspace;
    else if (!event->text().isEmpty() && event->text().at(0).isPrint() &&
             !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        tecla = event->text().at(0);
    else {
        // Navigation and editing keys that type nothing behave as in any edit.
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (OnKeyPress) {
        // The hook takes the character by reference. A replacement goes through the same rules as
        // a typed one, and a cleared one ends the key without a beep.
        OnKeyPress(this, tecla);
        if (tecla.isNull()) {
            event->accept();
            return;
        }
    }
    // The base class gets the original event, so copying still works while nothing is typed.
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }

    NumEditLogic::Estado estado;
    estado.texto = text();
    estado.cursor = cursorPosition();
    // Without a selection the start is the caret, as selectionStart() would give -1.
    estado.selInicio = hasSelectedText() ? selectionStart() : cursorPosition();
    estado.selTamanho = hasSelectedText() ? int(selectedText().size()) : 0;
    const QString antes = estado.texto;
    // digitar changes only this copy, so after a refusal the edit keeps its text and caret.
    if (NumEditLogic::digitar(estado, tecla, m_decimals, formatoNumerico().decimal) ==
        NumEditLogic::Resultado::Recusado) {
        QApplication::beep();
        event->accept();
        return;
    }
    // digitar leaves the text alone for the clipboard keys; the line edit does the work itself.
    if (tecla == NumEditLogic::kCopiar)
        copy();
    else if (tecla == NumEditLogic::kColar)
        paste();
    else if (tecla == NumEditLogic::kRecortar)
        cut();
    else {
        // setText() does not emit textEdited, so it is emitted by hand, and only for a real
        // change: a second separator that just moves the caret stays silent.
        if (estado.texto != antes) {
            setText(estado.texto);
            emit textEdited(estado.texto);
        }
        // Needed after setText(), which leaves the caret at the end.
        setCursorPosition(estado.cursor);
    }
    event->accept();
}

void TNumEdit::focusInEvent(QFocusEvent *event)
{
    setText(NumEditLogic::formatoFixo(Value(), m_decimals, formatoNumerico().decimal));
    // A slot may still call setValue() here; the selection made at the end then covers the new
    // text.
    emit entrou();
    QLineEdit::focusInEvent(event);
    selectAll();
}

void TNumEdit::mousePressEvent(QMouseEvent *event)
{
    const bool tinhaFoco = hasFocus();
    QLineEdit::mousePressEvent(event);
    // The click that brings the focus selects the whole text, like entering by Tab.
    if (!tinhaFoco && hasFocus())
        selectAll();
}

bool TNumEdit::foraDaFaixa() const
{
    // Both limits at zero switch the check off. With one of them set both apply, limits included:
    // a maximum of 100 and a minimum of 0 accept 100 and refuse 100.01.
    if (m_max == 0 && m_min == 0)
        return false;
    const double v = Value();
    return v < m_min || v > m_max;
}

void TNumEdit::focusOutEvent(QFocusEvent *event)
{
    // Another window or a popup taking the focus is not leaving the control.
    const bool saindo = event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
    QLineEdit::focusOutEvent(event);
    if (saindo && foraDaFaixa()) {
        if (OnOutOfRange)
            OnOutOfRange(this);
        else
            QApplication::beep();
        selectAll();
        // The focus is still on its way to another widget, so taking it back waits for the event
        // loop. By then the edit may be hidden or disabled, hence the test; if it is destroyed, Qt
        // drops the call.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (isVisible() && isEnabled())
                    setFocus(Qt::OtherFocusReason);
            },
            Qt::QueuedConnection);
        return;
    }
    // Repaints in the unfocused form.
    update();
    if (saindo)
        emit saiu();
}

void TNumEdit::paintEvent(QPaintEvent *event)
{
    // While focused, the base class draws the plain text with caret and selection.
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame opcao;
    initStyleOption(&opcao);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opcao, &painter, this);
    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &opcao, this).marginsRemoved(textMargins());
    // The plain edit keeps a small inner margin on each side; the painted number lines up with it.
    area.adjust(2, 0, -2, 0);
    painter.setFont(font());
    // An enabled edit uses the active colours even when its window is inactive.
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   isEnabled() ? QPalette::Text : QPalette::Mid));
    painter.drawText(area, int(alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, textoExibido());
}
