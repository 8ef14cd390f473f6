/*
 * Turns a record layout into a SELECT that formats its own fields, and turns the rows that come
 * back into label lines or a filled template. lerCamposLayout reads the fields, gerarListaCampos
 * collects one expression per field from expressaoCampo, and consultaGerada sets that list over
 * the layout's own SQL. The base query's columns must be known before generation, because a
 * column's type decides its expression. The alias X<n> ties both ends together: linhasDaLinha
 * joins neighbouring columns of one name back into one line. The functions keep no state between
 * calls.
 */
#include "labels/layoutetiqueta.h"

#include "plugin/utilities.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QSqlField>

#include <cmath>

namespace {

enum class Tipo { Numero, Data, Texto, Outro };

// The type comes from the base query's column, not from the layout. Whatever is not listed here,
// such as a boolean, a time or a byte array, becomes Outro and gets no expression in
// expressaoCampo.
Tipo tipoDaColuna(const QSqlField &campo)
{
    switch (campo.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return Tipo::Numero;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return Tipo::Data;
    case QMetaType::QString:
    case QMetaType::QChar:
        return Tipo::Texto;
    default:
        return Tipo::Outro;
    }
}

// With the picture 999G990D00, the value 1234.5 is formatted as 1,234.50 and TRANSLATE turns it
// into 1.234,50, leading blanks aside. TRANSLATE maps both characters in one pass, so no temporary
// character is needed for the swap.
QString numeroComPicture(const QString &coluna, const QString &formato)
{
    bool trocar = false;
    const QString picture = pictureNumeroPg(formato, &trocar);
    const QString expr = QStringLiteral("TO_CHAR(") + coluna + QStringLiteral(", ") + literalSql(picture) + u')';
    return trocar ? QStringLiteral("TRANSLATE(") + expr + QStringLiteral(", ',.', '.,')") : expr;
}

// Only a converted whole number or the word NULL reaches the SQL text. A missing or non-numeric
// width gives NULL, and RPAD with a NULL length returns NULL, so such a field prints as nothing.
QString tamanhoSql(const QVariant &tamanho)
{
    bool ok = false;
    const qlonglong n = tamanho.isNull() ? 0 : tamanho.toLongLong(&ok);
    return ok ? QString::number(n) : QStringLiteral("NULL");
}

// RPAD also cuts: ABCDEF at width 4 becomes ABCD, so a fixed field that has a value takes exactly
// its width.
QString rpad(const QString &expr, const QVariant &tamanho)
{
    return QStringLiteral("RPAD(NULLIF(") + expr + QStringLiteral(", ''), ") + tamanhoSql(tamanho) + u')';
}

} // namespace

// Doubles each quote so that the text cannot end its literal early: D'OR becomes 'D''OR'.
QString literalSql(const QString &texto)
{
    QString t = texto;
    t.replace(u'\'', QStringLiteral("''"));
    return u'\'' + t + u'\'';
}

QString identificadorSql(const QString &nome)
{
    QString t = nome;
    t.replace(u'"', QStringLiteral("\"\""));
    return u'"' + t + u'"';
}

// A picture without G or D comes back unchanged with the flag false, so a plain 990.00 keeps its
// decimal point in the printed result. The flag's pointer may be null.
QString pictureNumeroPg(const QString &picture, bool *trocarSeparadores)
{
    QString pg;
    bool trocar = false;
    for (const QChar c : picture) {
        if (c == u'G' || c == u'g') {
            pg += u',';
            trocar = true;
        } else if (c == u'D' || c == u'd') {
            pg += u'.';
            trocar = true;
        } else {
            pg += c;
        }
    }
    if (trocarSeparadores)
        *trocarSeparadores = trocar;
    return pg;
}

QList<CampoLayout> lerCamposLayout(Database &db, double idLayoutExp, VarianteCampos variante)
{
    const bool tarefa = variante == VarianteCampos::Tarefa;
    QString sql = QStringLiteral("SELECT r.ordem AS ordem_registro, l.id_layout_exp_campo, l.id_layout_exp_registro, "
                                 "l.ordem, l.tipo, l.formato, l.tamanho, l.conteudo, l.nome, r.fixo");
    if (tarefa)
        sql = QStringLiteral("/*PRG #8214*/ ") + sql + QStringLiteral(", l.elimina_espaco_vazio");
    // Ordering by record first keeps a record's fields adjacent, which linhasDaLinha needs to join
    // them. Records that share an order number also share the alias and print as one line.
    sql += QStringLiteral("\n  FROM vordo_ven.layout_exp_registro r\n"
                          "  JOIN vordo_ven.layout_exp_campo l ON l.id_layout_exp_registro = r.id_layout_exp_registro\n"
                          " WHERE r.id_layout_exp = :id_layout_exp\n"
                          " ORDER BY r.ordem, l.ordem");
    Query q(db, sql);
    q.bind(QStringLiteral("id_layout_exp"), idLayoutExp).exec();
    QList<CampoLayout> campos;
    while (q.next()) {
        CampoLayout c;
        c.ordemRegistro = q.integer(QStringLiteral("ordem_registro"));
        c.tipo = q.text(QStringLiteral("tipo"));
        c.formato = q.text(QStringLiteral("formato"));
        c.tamanho = q.value(QStringLiteral("tamanho"));
        c.conteudo = q.text(QStringLiteral("conteudo"));
        c.nome = q.text(QStringLiteral("nome"));
        c.fixo = q.integer(QStringLiteral("fixo"));
        // The column is selected for the job variant only, so it may be read only there; for the
        // station the field stays 0 and never asks for trimming.
        if (tarefa)
            c.eliminaEspacoVazio = q.integer(QStringLiteral("elimina_espaco_vazio"));
        campos << c;
    }
    return campos;
}

// Trimming wins over fixed width when a field asks for both. In the station variant a "U" field is
// not a column: its conteudo is printed as a constant.
QString expressaoCampo(const CampoLayout &campo, const QSqlRecord &colunas, VarianteCampos variante, bool *unicode)
{
    const bool tarefa = variante == VarianteCampos::Tarefa;
    const bool ehUnicode = tarefa && campo.tipo == QLatin1String("U");
    const bool ehColuna = campo.tipo == QLatin1String("V") || ehUnicode;
    const bool aparar = tarefa && campo.eliminaEspacoVazio == 1;
    const bool fixo = campo.fixo == 1;

    QString expr;
    if (!ehColuna) {
        const QString constante = literalSql(campo.conteudo);
        expr = aparar ? QStringLiteral("TRIM(") + constante + u')' : fixo ? rpad(constante, campo.tamanho) : constante;
    } else {
        const int indice = colunas.indexOf(campo.conteudo.trimmed());
        if (indice < 0)
            throw DbError(QStringLiteral("Campo não encontrado: ") + campo.conteudo);
        // The lookup in the record ignores letter case, but a quoted identifier in PostgreSQL does
        // not, so the name is taken from the record and not from the layout.
        const QString coluna = identificadorSql(colunas.fieldName(indice));
        switch (tipoDaColuna(colunas.field(indice))) {
        case Tipo::Numero: {
            const QString numero = numeroComPicture(coluna, campo.formato);
            // TO_CHAR leaves room for the sign and unused digits, so the number is trimmed before
            // padding: 7 with the picture 990 and width 5 becomes 7 followed by four blanks.
            expr = aparar ? QStringLiteral("TRIM(") + numero + u')'
                   : fixo ? rpad(QStringLiteral("TRIM(") + numero + u')', campo.tamanho)
                          : numero;
            break;
        }
        case Tipo::Data: {
            const QString data =
                QStringLiteral("TO_CHAR(") + coluna + QStringLiteral(", ") + literalSql(campo.formato) + u')';
            expr = aparar ? QStringLiteral("TRIM(") + data + u')' : fixo ? rpad(data, campo.tamanho) : data;
            break;
        }
        case Tipo::Texto: {
            const QString texto = QStringLiteral("CAST(") + coluna + QStringLiteral(" AS text)");
            expr = aparar ? QStringLiteral("TRIM(") + texto + u')' : fixo ? rpad(texto, campo.tamanho) : coluna;
            break;
        }
        case Tipo::Outro:
            return {};
        }
    }
    // The flag is only ever raised, so one variable can serve a whole list of fields. A field left
    // out for its type has already returned and does not raise it.
    if (ehUnicode && unicode)
        *unicode = true;
    // The suffix gives Unicode fields a name of their own, so they never join the ordinary text of
    // the same record: X1, X1UNICODE, X1 in sequence make three lines.
    const QString nome = QStringLiteral("X") + QString::number(campo.ordemRegistro) +
                         (ehUnicode ? QStringLiteral("UNICODE") : QString());
    return expr + QStringLiteral(" AS ") + identificadorSql(nome);
}

ConsultaGerada gerarListaCampos(const QList<CampoLayout> &campos, const QSqlRecord &colunas, VarianteCampos variante)
{
    ConsultaGerada gerada;
    for (const CampoLayout &campo : campos) {
        const QString expr = expressaoCampo(campo, colunas, variante, &gerada.unicode);
        if (expr.isEmpty())
            continue;
        // The test is on the text gathered so far, not on the position, so the list still opens
        // with SELECT when the first fields were skipped.
        gerada.listaSelect += (gerada.listaSelect.isEmpty() ? QStringLiteral("SELECT ") : QStringLiteral(", ")) + expr;
    }
    return gerada;
}

QString consultaGerada(const ConsultaGerada &lista, const QString &sqlBase)
{
    // PostgreSQL 15 wants a name for a subquery in FROM; the line breaks keep a comment that
    // ends the layout's SQL from swallowing the closing parenthesis.
    const QString origem = QStringLiteral("FROM (\n") + sqlBase + QStringLiteral("\n) layout_base");
    // The single NULL column keeps one result row per base row, and linhasDaLinha makes one empty
    // line of each.
    if (lista.listaSelect.isEmpty())
        return QStringLiteral("SELECT NULL AS \"LINHA\" ") + origem;
    return lista.listaSelect + QStringLiteral("   ") + origem;
}

// Tabs and line breaks go too, while a non-breaking space stays. For a text of blanks only, the
// first loop reaches the end and the result is empty.
QString aparar(const QString &texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto[inicio].unicode() <= 0x20)
        ++inicio;
    while (fim > inicio && texto[fim - 1].unicode() <= 0x20)
        --fim;
    return texto.mid(inicio, fim - inicio);
}

// Columns X1, X1, X2 holding "AB ", "C" and " D" give the lines "AB C" and "D": trimming happens
// after joining, so padding between fields survives. A row of NULLs still gives its lines, empty;
// a row without columns gives none.
QStringList linhasDaLinha(const QSqlRecord &linha)
{
    QStringList linhas;
    QString grupo;
    QString texto;
    bool aberto = false;
    for (int i = 0; i < linha.count(); ++i) {
        const QString nome = linha.fieldName(i);
        if (aberto && nome != grupo) {
            linhas << aparar(texto);
            texto.clear();
        }
        grupo = nome;
        aberto = true;
        texto += valorComoTexto(linha.value(i));
    }
    if (aberto)
        linhas << aparar(texto);
    return linhas;
}

QString valorComoTexto(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return {};
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double v = valor.toDouble();
        // Finiteness is tested first and the size is bounded because converting NaN, infinity or
        // too large a value to qint64 is undefined.
        if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15)
            return QString::number(qint64(v));
        // Fifteen significant digits hide binary residue: 0.1 + 0.2 prints as 0.3.
        return QLocale::c().toString(v, 'g', 15);
    }
    case QMetaType::QDate:
        return valor.toDate().toString(QString::fromLatin1(kFormatoData));
    case QMetaType::QDateTime: {
        const QDateTime dt = valor.toDateTime();
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QString::fromLatin1(kFormatoData));
        return dt.toString(QString::fromLatin1(kFormatoData) + QStringLiteral(" hh:mm:ss"));
    }
    case QMetaType::QTime:
        return valor.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::Bool:
        return valor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return valor.toString();
    }
}

QStringList parametrosDoSql(const QString &sql)
{
    QStringList nomes;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        // A doubled quote inside a literal reads as two literals side by side, which skips the
        // same text. An unclosed literal or block comment ends the scan.
        if (c == u'\'' || c == u'"') {
            const qsizetype fim = sql.indexOf(c, i + 1);
            i = fim < 0 ? n : fim;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const qsizetype fim = sql.indexOf(u'\n', i);
            i = fim < 0 ? n : fim;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype fim = sql.indexOf(QLatin1String("*/"), i + 2);
            i = fim < 0 ? n : fim + 1;
        } else if (c == u':' && i + 1 < n && sql[i + 1] == u':') {
            // Steps over both colons of a cast, so that ::text does not yield a parameter TEXT.
            ++i;
        } else if (c == u':' && i + 1 < n && (sql[i + 1].isLetterOrNumber() || sql[i + 1] == u'_')) {
            qsizetype j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'_'))
                ++j;
            const QString nome = sql.mid(i + 1, j - i - 1).toUpper();
            if (!nomes.contains(nome))
                nomes << nome;
            // Stops on the name's last character because the loop advances once more.
            i = j - 1;
        }
    }
    return nomes;
}

QString preencherTemplate(const QString &modelo, const QSqlRecord &linha)
{
    QString texto = modelo;
    for (int i = 0; i < linha.count(); ++i) {
        const QString nome = linha.fieldName(i).toUpper();
        const QString valor = valorComoTexto(linha.value(i));
        const QString marca = QStringLiteral("<<") + nome + QStringLiteral(">>");
        // With <<LOTE>> in the template, a <<lote>> beside it is filled as well; alone, <<lote>>
        // stays as it is. A NULL value removes the placeholder.
        if (texto.contains(marca))
            texto.replace(marca, valor, Qt::CaseInsensitive);
        const QString marcaUnicode = QStringLiteral("<<UNICODE ") + nome + QStringLiteral(">>");
        if (texto.contains(marcaUnicode))
            texto.replace(marcaUnicode, hexParaTexto(valor), Qt::CaseInsensitive);
    }
    return texto;
}
