/*
 * Reads whole tables as sorted text rows and lists what differs between two such readings.
 * fotografar keeps one sorted list per table, and diferencas relies on that order when it compares
 * them. listar joins the result with line breaks into one string.
 */
#include "fotografia.h"

#include <algorithm>
#include <iterator>

Fotografia fotografar(const QStringList &tabelas, Database &db)
{
    Fotografia f;
    for (const QString &tabela : tabelas) {
        // Table names are the tests' own constants, never input.
        Query q(db, QStringLiteral("SELECT t::text AS linha FROM %1 t").arg(tabela));
        q.exec();
        QStringList linhas;
        while (q.next())
            linhas.append(q.text(QStringLiteral("linha")));
        // The query has no ORDER BY and set_difference needs sorted input, so the order is fixed
        // here.
        linhas.sort();
        f.insert(tabela, linhas);
    }
    return f;
}

QStringList diferencas(const Fotografia &antes, const Fotografia &depois)
{
    QStringList saida;
    for (auto it = antes.cbegin(); it != antes.cend(); ++it) {
        const QStringList &a = it.value();
        const QStringList d = depois.value(it.key());
        QStringList so;
        // Duplicates count: a row held three times before and once after gives two "- " lines.
        std::set_difference(a.cbegin(), a.cend(), d.cbegin(), d.cend(), std::back_inserter(so));
        for (const QString &linha : so)
            saida.append(QStringLiteral("- ") + it.key() + u' ' + linha);
        so.clear();
        std::set_difference(d.cbegin(), d.cend(), a.cbegin(), a.cend(), std::back_inserter(so));
        for (const QString &linha : so)
            saida.append(QStringLiteral("+ ") + it.key() + u' ' + linha);
    }
    return saida;
}

std::string listar(const QStringList &linhas)
{
    return linhas.join(u'\n').toStdString();
}
