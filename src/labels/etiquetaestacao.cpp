/*
 * Reads the lines of a record layout from the database and writes them to the station's port. The
 * layout's own SQL is run first for its column types, a second query is generated from those and
 * its fields, and the rows of that second query become the lines. ConsultasLayoutEstacao can keep
 * the generated text between labels, and linhasLayoutEstacao drops it when a run fails. Failures
 * leave as ErroImpressao, except a lost connection, which passes through unchanged.
 */
#include "labels/etiquetaestacao.h"

#include "labels/layoutetiqueta.h"
#include "labels/portaimpressao.h"
#include "plugin/utilities.h"

#include <QRegularExpression>

namespace {

Query consulta(Database &db, const QString &sql, const QVariantMap &parametros)
{
    Query q(db, sql);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        q.bind(it.key(), it.value());
    return q;
}

} // namespace

// A null ativo converts to 0, so a layout whose state is unknown is refused as inactive. The
// missing layout is tested first, as its ativo would mean nothing.
RecusaEtiqueta recusaEtiqueta(const EtiquetaEstacao &etiqueta)
{
    if (etiqueta.layout.isNull() || !etiqueta.layout.isValid())
        return RecusaEtiqueta::SemLayout;
    if (etiqueta.ativo.toInt() == 0)
        return RecusaEtiqueta::LayoutInativo;
    return RecusaEtiqueta::Nenhuma;
}

namespace {

// The layout's generated field query: its base query runs first, as its column types decide
// each field's expression.
QString gerarConsultaLayout(Database &db, double idLayoutExp, const QVariantMap &parametros)
{
    const QString sqlBase = buscarValor(QStringLiteral("vordo_ven.layout_exp"), QStringLiteral("sql"),
                                        QStringLiteral("id_layout_exp"), idLayoutExp, {}, db)
                                .toString();
    Query base = consulta(db, sqlBase, parametros);
    base.exec();
    // Only the column descriptions are taken from this run; its rows are not read.
    const QSqlRecord colunas = base.raw().record();
    const ConsultaGerada lista =
        gerarListaCampos(lerCamposLayout(db, idLayoutExp, VarianteCampos::Estacao), colunas, VarianteCampos::Estacao);
    return consultaGerada(lista, sqlBase);
}

} // namespace

// Parameter types are part of the key and their values are not, so labels that differ only in
// values share one query. Layout 12 with an int ":DIA" gives "12|:DIA:2". The map is sorted by
// name, which keeps the key stable, and the 'f' format keeps large ids out of exponent notation,
// where different ids could look alike.
QString ConsultasLayoutEstacao::chave(double idLayoutExp, const QVariantMap &parametros)
{
    QString k = QString::number(idLayoutExp, 'f', 0);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        k += u'|' + it.key() + u':' + QString::number(it.value().metaType().id());
    return k;
}

QString ConsultasLayoutEstacao::consulta(Database &db, double idLayoutExp, const QVariantMap &parametros)
{
    const QString k = chave(idLayoutExp, parametros);
    auto it = m_consultas.constFind(k);
    // The query is generated before the insert, so a failure there throws and leaves nothing kept.
    if (it == m_consultas.constEnd())
        it = m_consultas.insert(k, gerarConsultaLayout(db, idLayoutExp, parametros));
    return *it;
}

void ConsultasLayoutEstacao::esquecer(double idLayoutExp)
{
    // The bar ends the id: forgetting layout 12 removes "12" and "12|:DIA:2" but not "120|:DIA:2".
    const QString prefixo = QString::number(idLayoutExp, 'f', 0) + u'|';
    const QString sozinha = QString::number(idLayoutExp, 'f', 0);
    for (auto it = m_consultas.begin(); it != m_consultas.end();)
        it = it.key() == sozinha || it.key().startsWith(prefixo) ? m_consultas.erase(it) : std::next(it);
}

QStringList linhasLayoutEstacao(Database &db, double idLayoutExp, const QVariantMap &parametros,
                                ConsultasLayoutEstacao *consultas)
{
    QStringList linhas;
    try {
        const QString sql = consultas ? consultas->consulta(db, idLayoutExp, parametros)
                                      : gerarConsultaLayout(db, idLayoutExp, parametros);
        Query gerada = consulta(db, sql, parametros);
        try {
            gerada.exec();
        } catch (const DbError &) {
            // A layout changed under a kept query is built afresh next time.
            if (consultas)
                consultas->esquecer(idLayoutExp);
            // Rethrows the original exception, so the handlers below still tell a lost connection
            // from other failures.
            throw;
        }
        while (gerada.next())
            linhas << linhasDaLinha(gerada.raw().record());
    } catch (const ConexaoPerdida &) {
        // The caller must know the session is gone, not take it for a printer fault.
        throw;
    } catch (const DbError &e) {
        throw ErroImpressao(e.message());
    } catch (const std::exception &e) {
        throw ErroImpressao(QString::fromUtf8(e.what()));
    }
    return linhas;
}

QString codigoBarrasZpl(const QStringList &linhas)
{
    // The class after ^B leaves out Y, and the middle group steps over other commands up to ^FD:
    // "^BY2^BCN,100^FD123^FS" gives "123". The lines are joined without a separator, so a field
    // split across lines is still found.
    static const QRegularExpression campo(QStringLiteral("\\^B[0-9A-XZ][^\\^]*(?:\\^(?!FD)[^\\^]*)*\\^FD(.*?)\\^FS"),
                                          QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = campo.match(linhas.join(QString()));
    return m.hasMatch() ? m.captured(1) : QString();
}

QStringList imprimirLayoutEstacao(Database &db, double idLayoutExp, const QVariantMap &parametros, const QString &porta)
{
    // The database work comes first: a label is sent whole or not at all.
    const QStringList linhas = linhasLayoutEstacao(db, idLayoutExp, parametros);
    SaidaLinhasEstacao saida(porta);
    for (const QString &linha : linhas)
        saida.escreverLinha(linha);
    saida.fechar();
    return linhas;
}
