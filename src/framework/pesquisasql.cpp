/*
 * Builds and edits the text of the search statement. envolver wraps the caller's select as a
 * derived table and puts two marker lines under it; aplicarCondicao and ordenar later find those
 * lines and replace the part that belongs to each, so repeated searches and sorts don't pile up.
 * The line layout is therefore part of the contract: a marker has to stay on a line of its own.
 */
#include "framework/pesquisasql.h"

#include "plugin/database.h"

namespace pesquisasql {

namespace {

// Searches from the bottom because the caller's own text stands above the markers and could
// contain the same words.
qsizetype ultimaLinha(const QStringList &linhas, const char *marca)
{
    for (qsizetype i = linhas.size() - 1; i >= 0; --i)
        if (linhas[i].contains(QLatin1String(marca)))
            return i;
    return -1;
}

// A column name can't be a bound parameter, so only names from the list may go into the SQL text.
void exigirColuna(const QStringList &colunas, const QString &coluna)
{
    if (!colunas.contains(coluna))
        throw DbError(QStringLiteral("Coluna de pesquisa desconhecida: ") + coluna);
}

} // namespace

// An inner quote is doubled: a"b becomes "a""b".
QString identificador(const QString &coluna)
{
    QString nome = coluna;
    nome.replace(u'"', QStringLiteral("\"\""));
    return u'"' + nome + u'"';
}

QString envolver(const QString &sql, const QString &colunaOrdem)
{
    // The derived table needs a name of its own on the server.
    QStringList linhas{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(") pesquisa"), QLatin1String(kMarcaWhere),
                       QLatin1String(kMarcaOrdem)};
    if (!colunaOrdem.trimmed().isEmpty())
        linhas << QStringLiteral("ORDER BY ") + identificador(colunaOrdem.trimmed());
    return linhas.join(u'\n');
}

QString aplicarCondicao(const QString &sql, const QStringList &colunas, const QString &coluna, const QString &operador,
                        Caixa caixa, const QString &texto, QString &valor)
{
    exigirColuna(colunas, coluna);
    static const QStringList comparacoes{QStringLiteral("="), QStringLiteral("<"),  QStringLiteral("<="),
                                         QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};
    const bool parecido = operador == QLatin1String("Contendo") || operador == QLatin1String("Iniciado") ||
                          operador == QLatin1String("Finalizado");
    if (!parecido && !comparacoes.contains(operador))
        throw DbError(QStringLiteral("Operador de pesquisa desconhecido: ") + operador);

    QStringList linhas = sql.split(u'\n');
    qsizetype w = ultimaLinha(linhas, kMarcaWhere);
    const qsizetype o = ultimaLinha(linhas, kMarcaOrdem);
    if (w < 0)
        throw DbError(QStringLiteral("Consulta de pesquisa sem a marca da cláusula WHERE."));
    // Drops the old marker and condition. With a one-line select w is 3, and o is 4 at first and 5
    // once a condition is in; the lines from 3 up to the order marker go, and the ORDER BY stays.
    if (o > w)
        linhas.remove(w, o - w);

    // LIKE and the case functions compare texts, whatever the column's type.
    QString expressao = identificador(coluna);
    QString alvo = texto;
    // Word and column are folded alike. Only Identico with a comparison keeps the column's own
    // type, so 9 < 10 holds for numbers; as text, 10 sorts before 9.
    switch (caixa) {
    case Caixa::Maiusculas:
        expressao = QStringLiteral("Upper(CAST(%1 AS text))").arg(expressao);
        alvo = alvo.toUpper();
        break;
    case Caixa::Minusculas:
        expressao = QStringLiteral("Lower(CAST(%1 AS text))").arg(expressao);
        alvo = alvo.toLower();
        break;
    case Caixa::Identico:
        if (parecido)
            expressao = QStringLiteral("CAST(%1 AS text)").arg(expressao);
        break;
    }
    alvo = alvo.trimmed();
    QString condicao;
    if (operador == QLatin1String("Contendo"))
        valor = u'%' + alvo + u'%';
    else if (operador == QLatin1String("Iniciado"))
        valor = alvo + u'%';
    else if (operador == QLatin1String("Finalizado"))
        valor = u'%' + alvo;
    else
        valor = alvo;
    condicao = (parecido ? QStringLiteral("LIKE") : operador) + QStringLiteral(" :") + QLatin1String(kParametro);

    linhas.insert(w, QLatin1String(kMarcaWhere));
    linhas.insert(w + 1, QStringLiteral("WHERE ") + expressao + u' ' + condicao);
    // The old marker line at w moved down past the new pair: drop the duplicate.
    if (w + 2 < linhas.size() && linhas[w + 2].contains(QLatin1String(kMarcaWhere)))
        linhas.removeAt(w + 2);
    return linhas.join(u'\n');
}

QString ordenar(const QString &sql, const QStringList &colunas, const QString &coluna)
{
    exigirColuna(colunas, coluna);
    QStringList linhas = sql.split(u'\n');
    const qsizetype o = ultimaLinha(linhas, kMarcaOrdem);
    if (o >= 0)
        linhas = linhas.mid(0, o);
    linhas << QLatin1String(kMarcaOrdem) << QStringLiteral("ORDER BY ") + identificador(coluna);
    return linhas.join(u'\n');
}

QString descrever(const QString &sql)
{
    // The line breaks keep a trailing -- comment in sql from swallowing the closing parenthesis.
    return QStringLiteral("SELECT * FROM (\n") + sql + QStringLiteral("\n) pesquisa WHERE false");
}

} // namespace pesquisasql
