/*
 * Parses, formats and edits numbers as text, without touching a widget. formatoNumerico gives the
 * separators, from a value set by the program or else from the default locale, and callers pass
 * them in. formatoFixo writes the form that is edited, analisar reads it back, and formatoAgrupado
 * builds on formatoFixo for display. digitar applies the typing rules to an Estado in place and
 * leaves plain inserting and deleting to inserir.
 */
#include "framework/numeditlogic.h"

#include <QLocale>

#include <cmath>
#include <optional>

namespace {
// Empty means that the locale decides.
std::optional<FormatoNumerico> g_formato;
}

FormatoNumerico formatoNumerico()
{
    if (g_formato)
        return *g_formato;
    // Read at each call, so a new default locale counts at once. A locale without a separator
    // falls back to a point for decimals and a comma for thousands.
    const QLocale locale;
    const QString decimal = locale.decimalPoint();
    const QString milhar = locale.groupSeparator();
    return {decimal.isEmpty() ? QChar(u'.') : decimal.at(0), milhar.isEmpty() ? QChar(u',') : milhar.at(0)};
}

void definirFormatoNumerico(const FormatoNumerico &formato)
{
    g_formato = formato;
}

void restaurarFormatoNumerico()
{
    g_formato.reset();
}

double NumEditLogic::analisar(const QString &texto, QChar decimal)
{
    QString numero = QStringLiteral("0");
    bool separador = false;
    // Characters that fit nowhere are skipped, thousands separators among them: with a decimal
    // comma, "1.234,50" becomes "01234.50", or 1234.5.
    for (const QChar c : texto) {
        if (c.isDigit() && c.unicode() < 128) {
            numero += c;
        } else if (c == decimal && !separador) {
            numero += u'.';
            separador = true;
        }
    }
    double valor = numero.toDouble();
    // A minus counts only as the first character. A lone "-" gives plain 0, not negative zero.
    if (numero != QLatin1String("0") && texto.startsWith(u'-'))
        valor = -valor;
    return valor;
}

QString NumEditLogic::formatoFixo(double valor, int decimais, QChar decimal)
{
    // Up to 20 significant digits; beyond that a double has nothing more to say.
    QString texto = QString::number(valor, 'f', decimais);
    // Tested while the text still has its point, hence u'.' here. For example, -0.004 with two
    // decimals comes as "-0.00" and leaves as "0.00".
    if (texto.startsWith(u'-') && analisar(texto, u'.') == 0.0)
        texto.remove(0, 1); // no "-0,00"
    texto.replace(u'.', decimal);
    return texto;
}

QString NumEditLogic::formatoAgrupado(double valor, int decimais, QChar decimal, QChar milhar)
{
    const QString fixo = formatoFixo(valor, decimais, decimal);
    const bool negativo = fixo.startsWith(u'-');
    const qsizetype inicio = negativo ? 1 : 0;
    // Without decimals there is no separator, and the whole text is the integer part.
    qsizetype fim = fixo.indexOf(decimal);
    if (fim < 0)
        fim = fixo.size();
    QString inteiro = fixo.mid(inicio, fim - inicio);
    // Going from right to left keeps the positions still to come valid: "1234567" gets a separator
    // at 4, then at 1, giving "1.234.567".
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3)
        inteiro.insert(i, milhar);
    return (negativo ? QStringLiteral("-") : QString()) + inteiro + fixo.mid(fim);
}

void NumEditLogic::inserir(Estado &e, QChar tecla)
{
    if (tecla == kCopiar || tecla == kColar || tecla == kRecortar)
        return;
    if (tecla == kBackspace) {
        // Backspace removes the selection if there is one, else the character before the caret; at
        // the start of the text it does nothing.
        if (e.selTamanho > 0) {
            e.texto.remove(e.selInicio, e.selTamanho);
            e.cursor = e.selInicio;
        } else if (e.cursor > 0) {
            e.texto.remove(e.cursor - 1, 1);
            --e.cursor;
        }
    } else {
        // A typed character replaces the selection.
        if (e.selTamanho > 0) {
            e.texto.remove(e.selInicio, e.selTamanho);
            e.cursor = e.selInicio;
        }
        e.texto.insert(e.cursor, tecla);
        ++e.cursor;
    }
    e.selInicio = e.cursor;
    e.selTamanho = 0;
}

NumEditLogic::Resultado NumEditLogic::digitar(Estado &e, QChar tecla, int decimais, QChar decimal)
{
    // Caret and selection length are cut to the text, so the steps below can index it freely.
    e.cursor = qBound(0, e.cursor, int(e.texto.size()));
    if (e.selTamanho > 0)
        e.selTamanho = qMin(e.selTamanho, int(e.texto.size()) - e.selInicio);
    // Empty text counts as fully selected, 0 >= 0, so a minus typed there is inserted instead of
    // toggling a sign.
    const bool tudoSelecionado = e.selTamanho >= e.texto.size();
    const bool nadaSelecionado = e.selTamanho <= 0;
    const bool controle = tecla == kBackspace || tecla == kCopiar || tecla == kColar || tecla == kRecortar;

    // 1. Only what can form a number.
    if (tecla == u',' || tecla == u'.')
        tecla = decimal;
    const bool digito = tecla >= u'0' && tecla <= u'9';
    if (!digito && tecla != u'-' && tecla != decimal && !controle)
        return Resultado::Recusado;
    const double valor = analisar(e.texto, decimal);
    // Nothing may be typed in front of the minus sign.
    if (valor < 0 && e.cursor == 0 && nadaSelecionado && tecla != u'-')
        return Resultado::Recusado;
    if (tecla == decimal && decimais == 0)
        return Resultado::Recusado;

    // 2. The minus sign toggles the sign unless it replaces the whole text.
    if (tecla == u'-' && !tudoSelecionado) {
        // For a value of zero neither branch below applies: the key is accepted and the text stays
        // as it is.
        const int antes = int(e.texto.size());
        if (valor > 0)
            e.texto.prepend(u'-');
        else if (valor < 0)
            e.texto.remove(0, 1);
        // The caret keeps its place among the digits: "12,00" with caret 1 becomes "-12,00" with
        // caret 2.
        e.cursor = qMax(0, e.cursor + int(e.texto.size()) - antes);
        e.selInicio = e.cursor;
        e.selTamanho = 0;
        return Resultado::Aceito;
    }

    // 3. A second separator only moves the caret behind the first.
    const qsizetype separador = e.texto.indexOf(decimal);
    if (tecla == decimal) {
        if (separador >= 0 && !tudoSelecionado) {
            // In "12,50" with the caret at 1, a comma moves it to 3, in front of the 5.
            e.cursor = int(separador) + 1;
            e.selInicio = e.cursor;
            e.selTamanho = 0;
            return Resultado::Aceito;
        }
        // A first separator typed inside an integer keeps only as many digits behind it as there
        // are decimals: "12345" with caret 2 and two decimals is cut to "1234" and becomes
        // "12,34".
        if (!tudoSelecionado && e.texto.size() - e.cursor > decimais)
            e.texto.truncate(e.cursor + decimais);
    }

    // 4. The count of decimals stays fixed: a digit typed among full decimals pushes the last
    // one out; at the end it is refused. Clipboard keys and Backspace are not typing.
    if (separador >= 0 && e.cursor > separador && nadaSelecionado && e.texto.size() - separador - 1 >= decimais &&
        tecla != kBackspace && !controle) {
        // In "12,34" with the caret at 3, typing 9 drops the 4 and gives "12,93"; with the caret
        // at 5 the key is refused.
        if (e.cursor < e.texto.size())
            e.texto.chop(1);
        else
            return Resultado::Recusado;
    }

    // Reached by what the steps above let through, including Backspace, the clipboard keys and a
    // minus that replaces the whole text.
    inserir(e, tecla);
    return Resultado::Aceito;
}
